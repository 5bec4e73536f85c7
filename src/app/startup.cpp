#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/app_home.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/firm_setting.h"
#include "data/folder_access.h"
#include "data/instance_lock.h"
#include "entry/qt_messages.h"

namespace fc::app {

namespace {

// Start-up failures are told on standard error, and in a message box unless the
// run is unattended.
int fail(entry::Messages& messages, const QString& text, bool unattended) {
  std::fprintf(stderr, "fincaster: %s\n", qPrintable(text));
  if (!unattended) messages.ok(text, QStringLiteral("Velmora's Alert.."), entry::MsgIcon::Critical);
  return 1;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  data::setApplicationNames();
  // Lets the desktop match the window to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("fincaster"));
  entry::QtMessages messages;
  const QStringList args = QApplication::arguments();
  // --quit-when-shown: start, show the main window and quit (benchmarks, smoke tests).
  const bool unattended = args.contains(QStringLiteral("--quit-when-shown"));

  data::HomeChoice home =
      data::chooseHome(args, qEnvironmentVariable("FINCASTER_HOME"), QApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (!home.refusal.isEmpty()) return fail(messages, home.refusal, unattended);
  if (const QString bad = data::unexpectedArgument(args, {QStringLiteral("--quit-when-shown")}); !bad.isEmpty())
    return fail(messages, bad, unattended);
  data::DatabaseChoice database = data::chooseDatabase(args, qEnvironmentVariable("FINCASTER_DATABASE"));
  if (!database.refusal.isEmpty()) return fail(messages, database.refusal, unattended);
  // The firm database remembered by Begin > Firm Database...; --database and
  // FINCASTER_DATABASE win over it.
  const bool remembered = !database.server;
  if (remembered) database = data::rememberedDatabase(home.folder);
  if (!database.refusal.isEmpty()) return fail(messages, database.refusal, unattended);
  data::seedHome(home);
  if (!QDir(home.folder).exists() && !QDir().mkpath(home.folder))
    return fail(
        messages,
        QStringLiteral("The application folder %1 cannot be created.").arg(QDir::toNativeSeparators(home.folder)),
        unattended);

  const data::LockAttempt lock = data::lockHome(home.folder);
  if (lock.state == data::LockState::Unwritable)
    return fail(messages, data::unwritableDataMessage(home.folder), unattended);
  if (!lock.lock)
    return fail(messages,
                QStringLiteral("Fincaster is already running on %1. Close it first: two copies must "
                               "not write the same database. %2")
                    .arg(QDir::toNativeSeparators(home.folder), data::lockHolderNote(lock)),
                unattended);

  entry::AppState state;
  entry::AppContext ctx;
  ctx.messages = &messages;
  ctx.state = &state;
  ctx.home = home.folder;
  try {
    if (database.server) {
      try {
        data::ConnectionSettings settings = data::connectionSettings(database.server, {}, QStringLiteral("main"));
        try {
          ctx.db = data::openDatabase(settings);
        } catch (const data::PasswordNeeded& e) {
          const std::optional<QString> typed =
              unattended ? std::nullopt
                         : messages.password(QStringLiteral("Password of %1 on the database server %2:")
                                                 .arg(database.server->user, database.server->shown()),
                                             QStringLiteral("Firm database"));
          if (!typed) throw;
          settings.serverPassword = *typed;
          ctx.db = data::openDatabase(settings);
        }
      } catch (const data::DbError& e) {
        // A remembered server out of reach need not keep the desk from its own file.
        if (!remembered || unattended ||
            !messages.yes(e.message() + QStringLiteral("\n\nOpen this desk's own database instead? Begin > Firm "
                                                       "Database... connects again or forgets the server."),
                          QStringLiteral("Firm database")))
          throw;
        database.server.reset();
      }
    }
    if (!database.server) {
      const data::MainDatabase main = data::ensureMainDatabase(home.folder);
      data::ConnectionSettings settings;
      settings.path = main.path;
      ctx.db = data::openDatabase(settings);
    }
  } catch (const data::DbError& e) {
    return fail(messages, e.message(), unattended);
  }

  MainForm window(ctx);
  // The window holds the connection from here on, so that closing it closes the file.
  ctx.db = QSqlDatabase();
  messages.setParent(&window);
  registerScreens(window);
  window.showFillingTheScreen();
  // Asked once the window stands, so the question sits over it.
  if (!unattended) QTimer::singleShot(0, &window, [&window] { window.offerSampleCompany(); });
  if (unattended)
    QTimer::singleShot(0, &window, [&window] {
      std::fputs("shown\n", stdout);
      std::fflush(stdout);
      window.close();
    });
  return QApplication::exec();
}

}  // namespace fc::app
