#include "cli/cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

#include "data/app_home.h"
#include "data/database.h"
#include "data/db_error.h"

namespace fc::cli {

namespace {

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

int usage() {
  err() << "usage: fincaster-cli [--home DIR] init\n";
  err().flush();
  return 2;
}

// Arguments after the options that every command shares.
QStringList commandWords(const QStringList& arguments) {
  QStringList words;
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--home")) {
      ++i;
      continue;
    }
    if (arguments[i].startsWith(QLatin1String("--home="))) continue;
    words << arguments[i];
  }
  return words;
}

int init(const data::HomeChoice& home) {
  try {
    const data::MainDatabase main = data::ensureMainDatabase(home.folder);
    data::ConnectionSettings s;
    s.path = main.path;
    s.connectionName = QStringLiteral("cli");
    { data::openDatabase(s); }
    data::closeDatabase(s.connectionName);
    out() << "Application folder: " << QDir::toNativeSeparators(home.folder) << "\n"
          << "Main database: " << QDir::toNativeSeparators(main.path)
          << (main.copiedTemplate ? " (created from the template)" : " (already present)") << "\n";
    out().flush();
    return 0;
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
    err().flush();
    return 1;
  }
}

}  // namespace

int run(const QStringList& arguments) {
  const data::HomeChoice home =
      data::chooseHome(arguments, qEnvironmentVariable("FINCASTER_HOME"),
                       QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  data::seedHome(home);
  const QStringList words = commandWords(arguments);
  if (words.isEmpty()) return usage();
  if (words.first() == QLatin1String("init")) return init(home);
  return usage();
}

}  // namespace fc::cli
