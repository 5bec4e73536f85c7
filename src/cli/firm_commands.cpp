/*
 * Row-level backup and restore of a server or one company, and migration of a desk's companies to
 * a server. Each command checks its options first, returning 2 on an option error before any
 * database is opened. Each then works inside withMainDatabase, which reports database failures.
 * The copying itself is done by data::backupToFile, restoreToServer and copyDeskToServer.
 * tellCompanies and where() shape the report of what was copied and where.
 */
#include "cli/firm_commands.h"

#include <QDir>
#include <QFileInfo>

#include "data/db_error.h"
#include "data/firm_copy.h"
#include "data/protected_path.h"
#include "data/scoped_connection.h"

namespace fc::cli {

namespace {

// --company N when given: nothing when absent; false when it is no number.
bool companyOption(const Command& command, std::optional<int>* cmpno) {
  // An absent --company leaves cmpno as the caller set it and succeeds. "--company 0", a negative
  // number or "--company x" is refused.
  if (command.option("--company").isNull()) return true;
  *cmpno = wholeNumber(command, "--company");
  if (*cmpno && **cmpno > 0) return true;
  err() << "--company takes a company number, not \"" << command.option("--company") << "\".\n";
  err().flush();
  return false;
}

QString where() {
  return serverDatabase() ? QStringLiteral("the server %1").arg(serverDatabase()->shown())
                          : QStringLiteral("the desk database");
}

void tellCompanies(const std::vector<data::CopiedCompany>& companies) {
  for (const data::CopiedCompany& c : companies) {
    // A company loaded as 7 from company 3 of the file prints "Company 7: NAME  (company 3 "NAME"
    // of the file)". The note appears only when the number or the name changed.
    out() << "Company " << c.to << ": " << (c.newName.isEmpty() ? c.name : c.newName);
    if (c.from != c.to || !c.newName.isEmpty())
      out() << "  (company " << c.from << " \"" << c.name << "\" of the file)";
    out() << "\n";
  }
}

}  // namespace

int rowBackupCommand(const data::HomeChoice& home, const Command& command, const QString& target) {
  std::optional<int> cmpno;
  if (!companyOption(command, &cmpno)) return 2;
  // The target is checked before withMainDatabase, so a refused target does not make a missing
  // database.
  if (data::isProtectedPath(home.folder, target)) {
    err() << data::protectedPathMessage(target) << "\n";
    err().flush();
    return 1;
  }
  return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
    const std::vector<data::CopiedCompany> written = data::backupToFile(db, target, cmpno);
    out() << "Backup of " << where() << ": " << QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()) << "\n";
    tellCompanies(written);
    return 0;
  });
}

int rowRestoreCommand(const data::HomeChoice& home, const Command& command) {
  data::RestoreChoice choice;
  if (!companyOption(command, &choice.cmpno)) return 2;
  // --replace counts by its presence alone; its value, even an empty one, is ignored.
  choice.replace = !command.option("--replace").isNull();
  choice.rename = command.option("--rename").trimmed();
  // --rename given but blank after trimming is refused; an absent --rename leaves the name empty.
  if (!command.option("--rename").isNull() && choice.rename.isEmpty()) {
    err() << "--rename takes the name the company is to have.\n";
    err().flush();
    return 2;
  }
  if ((choice.replace || !choice.rename.isEmpty()) && !choice.cmpno) {
    err() << "--replace and --rename go with --company N: a whole restore replaces every company.\n";
    err().flush();
    return 2;
  }
  if (choice.replace && !choice.rename.isEmpty()) {
    err() << "Give --replace or --rename, not both.\n";
    err().flush();
    return 2;
  }
  // The source is taken from the first argument, which restoreCommand has already checked is
  // present.
  const QString source = command.arguments.first();
  return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
    const std::vector<data::CopiedCompany> loaded = data::restoreToServer(db, source, choice);
    out() << "Restore of Database Completed on " << where() << "\n";
    tellCompanies(loaded);
    return 0;
  });
}

int migrateCommand(const data::HomeChoice& home, const Command& command) {
  // migrate runs only on the desk; the server is named with --to.
  if (serverDatabase()) {
    err() << "migrate copies the companies of a desk's own database file to a server; it runs on the desk, without "
             "--database or FINCASTER_DATABASE (now "
          << serverDatabase()->shown() << "). Name the server with --to.\n";
    err().flush();
    return 2;
  }
  if (command.option("--to").isNull()) return usage();
  // parseDatabaseAddress gives either a server or a refusal; an empty refusal gets the generic
  // postgresql message.
  const data::DatabaseChoice to = data::parseDatabaseAddress(command.option("--to"));
  if (!to.server) {
    err() << "--to: " << (to.refusal.isEmpty() ? QStringLiteral("a postgresql:// address is needed.") : to.refusal)
          << "\n";
    err().flush();
    return 2;
  }
  const bool rename = !command.option("--rename").isNull();
  return withMainDatabase(home, [&](const QSqlDatabase& desk, const data::MainDatabase&) {
    const QString name = QStringLiteral("migrate-target");
    // openServer may ask for a password or throw DbError. That error, like any other except
    // DuplicateNames, is left to withMainDatabase to report.
    const data::ScopedConnection server(name, openServer(*to.server, name));
    data::DeskCopy copied;
    try {
      copied = data::copyDeskToServer(desk, server.db(), rename);
    } catch (const data::DuplicateNames& e) {
      err() << e.message() << "\nGive --rename to copy them as \"NAME (desk)\".\n";
      err().flush();
      return 1;
    }
    out() << "Copied to " << to.server->shown() << ":\n";
    for (const data::CopiedCompany& c : copied.companies) {
      out() << "  company " << c.from << " \"" << c.name << "\" is now company " << c.to;
      if (!c.newName.isEmpty()) out() << " named \"" << c.newName << "\"";
      out() << "\n";
    }
    if (copied.companies.empty()) out() << "  no company: the desk holds none.\n";
    // firmWideCopied reports that the loans or bank profiles went along as well.
    if (copied.firmWideCopied)
      out() << "  and the EMI calculator's loans or bank profiles, which the server had none of.\n";
    return 0;
  });
}

}  // namespace fc::cli
