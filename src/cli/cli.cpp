/*
 * Runs the headless tool. It settles the application folder and the database choice from the
 * arguments and environment, strips the shared options, parses what is left into a Command and
 * hands it to the handler registered under its name. Refusals of the folder or database end with
 * exit status 2 before any command is parsed.
 */
#include "cli/cli.h"

#include <QCoreApplication>
#include <QMap>
#include <QStandardPaths>

#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/desk_commands.h"
#include "cli/emi_command.h"
#include "cli/firm_commands.h"
#include "cli/import_command.h"
#include "cli/loan_command.h"
#include "cli/report_command.h"
#include "data/app_home.h"
#include "data/database_url.h"

namespace fc::cli {

namespace {

using Handler = int (*)(const data::HomeChoice&, const Command&);

// A command name missing here makes value() return a null handler, which run turns into usage.
const QMap<QString, Handler>& handlers() {
  static const QMap<QString, Handler> table = {
      {QStringLiteral("init"), initCommand},       {QStringLiteral("sample"), sampleCommand},
      {QStringLiteral("report"), reportCommand},   {QStringLiteral("pack"), packCommand},
      {QStringLiteral("check"), checkCommand},     {QStringLiteral("emi"), emiCommand},
      {QStringLiteral("backup"), backupCommand},   {QStringLiteral("restore"), restoreCommand},
      {QStringLiteral("migrate"), migrateCommand}, {QStringLiteral("loan"), loanCommand},
      {QStringLiteral("import"), importCommand},   {QStringLiteral("undo-import"), undoImportCommand}};
  return table;
}

// Arguments after the options that every command shares.
QStringList commandWords(const QStringList& arguments) {
  QStringList words;
  // Starts at 1 to skip the program's own path.
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--home")) {
      // --home takes the next word as its value, so both words are skipped.
      ++i;
      continue;
    }
    if (arguments[i].startsWith(QLatin1String("--home="))) continue;
    // databaseOptionWords reports how many words a database option at i spans; the loop's own ++i
    // covers one of them. Example: prog --home /x report bs gives the words report bs.
    if (const int taken = data::databaseOptionWords(arguments, i); taken > 0) {
      i += taken - 1;
      continue;
    }
    words << arguments[i];
  }
  return words;
}

}  // namespace

int run(const QStringList& arguments) {
  data::setApplicationNames();
  const data::HomeChoice home =
      data::chooseHome(arguments, qEnvironmentVariable("FINCASTER_HOME"), QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (!home.refusal.isEmpty()) {
    err() << home.refusal << "\n";
    err().flush();
    return 2;
  }
  const data::DatabaseChoice database = data::chooseDatabase(arguments, qEnvironmentVariable("FINCASTER_DATABASE"));
  if (!database.refusal.isEmpty()) {
    err() << database.refusal << "\n";
    err().flush();
    return 2;
  }
  // Stored before any handler runs, so withMainDatabase sees the server choice.
  setServerDatabase(database.server);
  const Command command = parse(commandWords(arguments));
  if (!command.error.isEmpty()) {
    err() << command.error << "\n";
    return usage();
  }
  const Handler handler = handlers().value(command.name);
  if (!handler) return usage();
  // emi without --pdf needs no application folder; its print reads the template there.
  if (command.name == QLatin1String("emi") && command.option("--pdf").isNull()) return handler(home, command);
  data::seedHome(home);
  return handler(home, command);
}

}  // namespace fc::cli
