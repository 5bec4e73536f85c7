/*
 * Copies every company from the desk's own database file to the remembered firm server. The flow
 * checks for a remembered server, opens the local file, counts its companies and asks before any
 * server connection is made. It then checks for names already on the server, asks whether to
 * rename them or stop, copies, and lists where each company went. Both connections are scoped
 * objects that close when the function returns, and any DbError thrown inside the try ends in one
 * "Nothing was copied" message.
 */
#include "utilities/desk_to_firm.h"

#include <QApplication>
#include <optional>

#include "data/app_home.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/firm_copy.h"
#include "data/firm_setting.h"
#include "data/scoped_connection.h"
#include "entry/messages.h"

namespace fc::utilities {

namespace {

const QString kTitle = QStringLiteral("Firm database");
const QString kAlertTitle = QStringLiteral("Velmora's Alert..");

// The server, asking for its password when it wants one; nothing when not given.
std::optional<data::ScopedConnection> openServer(entry::AppContext& ctx, const data::ServerAddress& server) {
  // The first attempt carries no password. Only a PasswordNeeded exception leads to a prompt and
  // one retry, and any error from that retry is not caught here.
  data::ConnectionSettings s = data::connectionSettings(server, {}, data::uniqueConnectionName("firm-copy-"));
  try {
    return std::optional<data::ScopedConnection>(std::in_place, s);
  } catch (const data::PasswordNeeded&) {
    const std::optional<QString> typed = ctx.messages->password(
        QStringLiteral("Password of %1 on the database server %2:").arg(server.user, server.shown()), kTitle);
    // A cancelled prompt gives nullopt, and the caller then stops without a message.
    if (!typed) return std::nullopt;
    s.serverPassword = *typed;
    return std::optional<data::ScopedConnection>(std::in_place, s);
  }
}

}  // namespace

void copyDeskToFirm(entry::AppContext& ctx) {
  const data::DatabaseChoice firm = data::rememberedDatabase(ctx.home);
  // With no server, the refusal text is shown if one was given; otherwise the user is told to name
  // a firm database first.
  if (!firm.server) {
    ctx.messages->ok(
        firm.refusal.isEmpty()
            ? QStringLiteral("No firm database is remembered. Name it first under Begin > Firm Database...")
            : firm.refusal,
        kAlertTitle, entry::MsgIcon::Exclamation);
    return;
  }
  try {
    data::ConnectionSettings deskSettings;
    deskSettings.path = data::resolvePath(ctx.home, QLatin1String(data::kMainDatabase));
    deskSettings.connectionName = data::uniqueConnectionName("desk-copy-");
    const data::ScopedConnection desk(deskSettings);
    const int count = static_cast<int>(data::CompanyTable(desk.db()).names().size());
    if (count == 0) {
      ctx.messages->ok(QStringLiteral("This desk's database holds no company to copy."), kTitle,
                       entry::MsgIcon::Information);
      return;
    }
    // One company gives "the company", while 3 give "the 3 companies".
    const QString what = count == 1 ? QStringLiteral("the company") : QStringLiteral("the %1 companies").arg(count);
    if (!ctx.messages->yes(
            QStringLiteral("Copy %1 of this desk to the firm database %2?").arg(what, firm.server->shown()), kTitle))
      return;
    // The server is opened only after the yes, so a declined copy never asks for a password.
    std::optional<data::ScopedConnection> server = openServer(ctx, *firm.server);
    if (!server) return;
    const QStringList duplicates = data::duplicateCompanyNames(desk.db(), server->db());
    bool rename = false;
    if (!duplicates.isEmpty()) {
      // Yes renames, No copies nothing: the two answers of the question.
      rename = ctx.messages->yes(
          QStringLiteral("The firm database already has companies named:\n%1\n\nYes copies them under new names, "
                         "such as \"%2\"; No copies nothing.")
              .arg(duplicates.join(QLatin1Char('\n')), data::renamedForCopy(duplicates.first(), duplicates)),
          kTitle);
      if (!rename) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    data::DeskCopy copied;
    try {
      copied = data::copyDeskToServer(desk.db(), server->db(), rename);
    } catch (...) {
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
    QStringList lines;
    for (const data::CopiedCompany& c : copied.companies)
      lines << QStringLiteral("%1 (%2) is company %3 there%4")
                   .arg(c.name)
                   .arg(c.from)
                   .arg(c.to)
                   .arg(c.newName.isEmpty() ? QString() : QStringLiteral(", named \"%1\"").arg(c.newName));
    // Added only when the copy reports that firm-wide rows were copied.
    if (copied.firmWideCopied) lines << QStringLiteral("and the EMI loans or bank profiles the server had none of.");
    ctx.messages->ok(QStringLiteral("Copied to %1:\n%2").arg(firm.server->shown(), lines.join(QLatin1Char('\n'))),
                     kTitle, entry::MsgIcon::Information);
  } catch (const data::DbError& e) {
    ctx.messages->ok(QStringLiteral("Nothing was copied: ") + e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
}

}  // namespace fc::utilities
