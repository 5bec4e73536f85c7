// One user saving a company's year from a process of its own, for the tests
// of saves that meet: reads the year's rows, says "loaded", waits until the
// go-file appears, changes a figure and saves, then prints "saved" or
// "conflict: <the message>".
//
//   year_saver DATABASE CMPNO YEAR FIGURE GOFILE
//
// DATABASE is the SQLite file or a postgresql:// address.
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "data/database.h"
#include "data/database_url.h"
#include "data/row_versions.h"
#include "data/transaction.h"
#include "data/yearly_table.h"

using namespace fc;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 6) {
    std::fprintf(stderr, "usage: year_saver DATABASE CMPNO YEAR FIGURE GOFILE\n");
    return 2;
  }
  const int cmpno = args[2].toInt(), year = args[3].toInt();
  const double figure = args[4].toDouble();
  try {
    std::optional<data::ServerAddress> server;
    if (args[1].startsWith(QLatin1String("postgresql:"))) server = data::parseDatabaseAddress(args[1]).server;
    const QSqlDatabase db = data::openDatabase(data::connectionSettings(server, args[1], QStringLiteral("saver")));
    const data::YearlyTable table(db, QStringLiteral("OPRSTAT"));
    std::optional<data::Row> row = table.row(cmpno, year, QStringLiteral("A"));
    if (!row) {
      std::fprintf(stderr, "no row\n");
      return 3;
    }
    const data::LoadedVersions loaded = data::versionsOfRows(table.name(), {*row});
    std::printf("loaded\n");
    std::fflush(stdout);
    for (int waited = 0; !QFileInfo::exists(args[5]); ++waited) {
      if (waited > 6000) return 4;
      QThread::msleep(10);
    }
    row->set(QStringLiteral("dom_sales"), figure);
    try {
      data::Transaction tx(db);
      const data::VersionedSave stamp(db, loaded, data::groupsOf(table.name(), {*row}), false);
      table.write({*row}, &stamp);
      tx.commit();
      std::printf("saved\n");
    } catch (const data::SaveConflict& c) {
      std::printf("conflict: %s\n", qPrintable(c.message()));
    }
  } catch (const data::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
