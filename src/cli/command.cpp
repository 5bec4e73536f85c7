/*
 * Holds what every command shares: the option table and parser that turn words into a Command, the
 * output and error streams, usage, the remembered database server, and helpers that run a command
 * body against the main database and read common options. Handlers read options by name and do
 * their work inside withMainDatabase, which uses the server when one was set and otherwise the
 * local file under a write turn.
 */
#include "cli/command.h"

#include <cstdio>

#include "cli/loan_command.h"
#include "cli/password_prompt.h"
#include "data/db_error.h"
#include "data/protected_path.h"
#include "data/writers_lock.h"
#include "reports/jobs/report_settings.h"

namespace fc::cli {

namespace {

// Set by setServerDatabase before a handler runs and read by withMainDatabase; empty means the
// local main database file.
std::optional<data::ServerAddress> server;

// The options each command accepts; any other name is refused by parse, as is every option of a
// command not listed, such as init or sample.
QStringList optionsOf(const QString& command) {
  if (command == QLatin1String("report"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--pdf"),     QStringLiteral("--xlsx"), QStringLiteral("--csv")};
  if (command == QLatin1String("pack"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--pdf"),     QStringLiteral("--xlsx"), QStringLiteral("--no-check")};
  if (command == QLatin1String("check"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--profile"), QStringLiteral("--json"), QStringLiteral("--all")};
  if (command == QLatin1String("import"))
    return {QStringLiteral("--company"),
            QStringLiteral("--year"),
            QStringLiteral("--map"),
            QStringLiteral("--closing-stock"),
            QStringLiteral("--instalments-due"),
            QStringLiteral("--dry-run"),
            QStringLiteral("--replace"),
            QStringLiteral("--overwrite")};
  if (command == QLatin1String("undo-import") || command == QLatin1String("backup"))
    return {QStringLiteral("--company")};
  if (command == QLatin1String("restore"))
    return {QStringLiteral("--company"), QStringLiteral("--replace"), QStringLiteral("--rename")};
  if (command == QLatin1String("migrate")) return {QStringLiteral("--to"), QStringLiteral("--rename")};
  if (command == QLatin1String("emi"))
    return {QStringLiteral("--amount"), QStringLiteral("--rate"), QStringLiteral("--tenure"),
            QStringLiteral("--start"),  QStringLiteral("--name"), QStringLiteral("--pdf")};
  if (command == QLatin1String("loan")) return loanOptions();
  return {};
}

// Options that take no value: present or not. migrate's --rename makes up
// the new names; restore's takes the one to use.
bool isFlag(const QString& command, const QString& option) {
  if (option == QLatin1String("--rename")) return command == QLatin1String("migrate");
  return option == QLatin1String("--json") || option == QLatin1String("--all") ||
         option == QLatin1String("--no-check") || option == QLatin1String("--dry-run") ||
         option == QLatin1String("--replace") || option == QLatin1String("--overwrite");
}

// How many bare words a command takes before further ones are refused: one for report, backup,
// restore, loan and import (report name, target, source, loan subcommand, file), none for the
// rest.
int argumentsOf(const QString& command) {
  return command == QLatin1String("report") || command == QLatin1String("backup") ||
                 command == QLatin1String("restore") || command == QLatin1String("loan") ||
                 command == QLatin1String("import")
             ? 1
             : 0;
}

}  // namespace

// Function-local statics, so every command writes through the same two streams; they buffer, which
// is why usage and withMainDatabase flush them.
QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

// Returns 2 so callers can return it straight as the exit status for misuse.
int usage() {
  err() << "usage: fincaster-cli [--home DIR] [--database postgresql://USER@HOST[:PORT]/DB] COMMAND ...\n"
        << "       fincaster-cli [--home DIR] init\n"
        << "       fincaster-cli [--home DIR] sample\n"
        << "       fincaster-cli [--home DIR] report NAME --company N --from Y --to Y [--pdf FILE] [--xlsx FILE]\n"
        << "                                              [--csv DIR]\n"
        << "       fincaster-cli [--home DIR] pack --company N --from Y --to Y --pdf FILE [--xlsx FILE]\n"
        << "                                            [--no-check]\n"
        << "       fincaster-cli [--home DIR] check --company N --from Y --to Y [--profile NAME] [--json]\n"
        << "       fincaster-cli [--home DIR] check --all [--profile NAME]\n"
        << "       fincaster-cli [--home DIR] import --company N --year Y FILE [--map FILE] [--closing-stock RUPEES]\n"
        << "                                              [--instalments-due RUPEES] [--dry-run] [--replace]\n"
        << "                                              [--overwrite]\n"
        << "       fincaster-cli [--home DIR] undo-import --company N\n"
        << "       fincaster-cli [--home DIR] backup TARGET [--company N]   (a file, or a folder to hold VAVOR.mdb)\n"
        << "       fincaster-cli [--home DIR] restore SOURCE [--company N [--replace | --rename NAME]]\n"
        << "       fincaster-cli [--home DIR] migrate --to postgresql://USER@HOST[:PORT]/DB [--rename]\n"
        << "       fincaster-cli [--home DIR] loan add --company N --lender TEXT --amount RUPEES --rate PERCENT\n"
        << "                 --start DD/MM/YYYY --tenure INSTALMENTS [--moratorium MONTHS] [--purpose TEXT]\n"
        << "                 [--method emi|equal-principal] [--frequency monthly|quarterly]\n"
        << "       fincaster-cli [--home DIR] loan list --company N\n"
        << "       fincaster-cli [--home DIR] loan remove --company N --loan ID\n"
        << "       fincaster-cli emi --amount A --rate R --tenure N --start DD/MM/YYYY [--name TEXT] [--pdf FILE]\n"
        << "NAME: " << reports::reportNames().join(QStringLiteral(", ")) << "\n";
  err().flush();
  return 2;
}

Command parse(const QStringList& words) {
  Command c;
  // No words leave the name empty with no error; run then finds no handler and prints usage.
  if (words.isEmpty()) return c;
  c.name = words.first();
  // An option where the command name belongs is an error, and the non-empty error stops the loop
  // before it starts.
  if (c.name.startsWith(QLatin1Char('-'))) c.error = QStringLiteral("Unknown option %1").arg(c.name);
  const QStringList known = optionsOf(c.name);
  for (int i = 1; i < words.size() && c.error.isEmpty(); ++i) {
    const QString& w = words[i];
    // Words not starting with -- are arguments up to argumentsOf's count; a negative number such
    // as -5 counts as one.
    if (!w.startsWith(QLatin1String("--"))) {
      if (c.arguments.size() < argumentsOf(c.name))
        c.arguments << w;
      else
        c.error = QStringLiteral("Unexpected argument %1").arg(w);
      continue;
    }
    // Split at the first =, so --name=a=b gives --name the value a=b.
    const qsizetype eq = w.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? w : w.left(eq);
    if (!known.contains(name)) {
      c.error = QStringLiteral("Unknown option %1").arg(name);
    } else if (c.given.contains(name)) {
      c.error = QStringLiteral("The option %1 is given twice").arg(name);
    } else if (isFlag(c.name, name)) {
      // Flags store 1 so their option is not null; a flag given with =value is refused, even =1.
      if (eq >= 0)
        c.error = QStringLiteral("The option %1 takes no value").arg(name);
      else
        c.given.insert(name, QStringLiteral("1"));
    } else if (eq >= 0) {
      c.given.insert(name, w.mid(eq + 1));
    } else if (i + 1 < words.size()) {
      // The next word becomes the value whatever it looks like. Example: check --company 3 --json
      // gives --company 3 and --json 1.
      c.given.insert(name, words[++i]);
    } else {
      c.error = QStringLiteral("The option %1 needs a value").arg(name);
    }
  }
  return c;
}

QTextStream& operator<<(QTextStream& s, const reports::JobMessage& m) {
  if (!m.title.isEmpty()) s << m.title << ": ";
  return s << m.text << "\n";
}

const std::optional<data::ServerAddress>& serverDatabase() {
  return server;
}

void setServerDatabase(const std::optional<data::ServerAddress>& address) {
  server = address;
}

// Tries first with the stored settings; only a PasswordNeeded failure leads to a prompt, and a
// failure after the password is typed propagates as it comes.
QSqlDatabase openServer(const data::ServerAddress& address, const QString& connection) {
  data::ConnectionSettings s = data::connectionSettings(address, {}, connection);
  try {
    return data::openDatabase(s);
  } catch (const data::PasswordNeeded& e) {
    const std::optional<QString> typed = askPassword(QStringLiteral("Password for %1: ").arg(address.shown()));
    // No typed password becomes a DbError pointing to the password file or PGPASSWORD, so callers
    // report it like any other database failure.
    if (!typed)
      throw data::DbError(e.message() + QStringLiteral(" Put it in the password file (~/.pgpass) or in PGPASSWORD."));
    s.serverPassword = *typed;
    return data::openDatabase(s);
  }
}

int withMainDatabase(const data::HomeChoice& home,
                     const std::function<int(const QSqlDatabase&, const data::MainDatabase&)>& body,
                     int failureStatus) {
  const QString connection = QStringLiteral("cli");
  // Starts at failureStatus, so a DbError from opening or from the body leaves the command with
  // that status.
  int status = failureStatus;
  try {
    if (server) {
      // Held in an optional so the handle is released before the connection is closed; the body
      // gets a MainDatabase built from the server's shown address.
      std::optional<QSqlDatabase> db = openServer(*server, connection);
      status = body(*db, {server->shown(), false});
      db.reset();
      out().flush();
      err().flush();
      data::closeDatabase(connection);
      return status;
    }
    // Held for the whole command, so that a restore waits for all of it and no
    // write of it can be lost under a restore (writers_lock.h).
    const data::DatabaseTurn turn(data::resolvePath(home.folder, QLatin1String(data::kMainDatabase)),
                                  data::Turn::Write);
    // The main database is ensured and opened only once the write turn on its path is held, and
    // the turn lasts until this try block ends, after the body.
    const data::MainDatabase main = data::ensureMainDatabase(home.folder);
    data::ConnectionSettings s;
    s.path = main.path;
    s.connectionName = connection;
    {
      // Scoped to the inner block so this handle is gone before closeDatabase runs below.
      const QSqlDatabase db = data::openDatabase(s);
      status = body(db, main);
    }
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
  }
  out().flush();
  err().flush();
  data::closeDatabase(connection);
  return status;
}

int withReportRun(const data::HomeChoice& home, const std::function<int(const reports::ReportEnvironment&)>& body) {
  return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
    // The body sees the database only through the report environment built from it and the home
    // folder.
    return body(reports::reportEnvironment(db, home.folder));
  });
}

reports::JobRequest requestOf(const Command& command) {
  reports::JobRequest request;
  bool numeric = false;
  // A missing or non-numeric --company leaves cmpno 0; the years stay as the text given.
  request.cmpno = command.option("--company").toInt(&numeric);
  if (!numeric) request.cmpno = 0;
  request.fromYear = command.option("--from");
  request.toYear = command.option("--to");
  return request;
}

std::optional<int> wholeNumber(const Command& command, const char* option) {
  bool ok = false;
  // Surrounding spaces are trimmed: " 12 " gives 12, while 12x or a missing option gives nullopt.
  const int v = command.option(option).trimmed().toInt(&ok);
  return ok ? std::optional(v) : std::nullopt;
}

bool outputsAllowed(const QString& home, const Command& command) {
  // Checks the --pdf and --xlsx paths; an empty or missing path is skipped, and the first
  // protected one is reported and refused.
  for (const char* name : {"--pdf", "--xlsx"}) {
    const QString path = command.option(name);
    if (!path.isEmpty() && data::isProtectedPath(home, path)) {
      err() << data::protectedPathMessage(path) << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace fc::cli
