#include "data/report_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "data/app_home.h"
#include "data/db_error.h"
#include "data/file_swap.h"
#include "data/schema.h"

namespace fc::data {

namespace {

const QString kSource = QStringLiteral("src");

QString failure(const QString& what, const QString& detail) {
  return QStringLiteral("The report database could not be rebuilt (%1): %2").arg(what, detail);
}

QString columnList(const TableDef& t) {
  QStringList cols;
  for (const ColumnDef& c : t.columns) cols << sqlName(QLatin1String(c.name));
  return cols.join(QLatin1Char(','));
}

// SQLite cannot add a constraint to a table afterwards, so each table is made
// with its named key from the start.
QString keyOf(const ReportCopy& copy) {
  const QString name = QLatin1String(copy.constraint);
  if (QLatin1String(copy.table) == QLatin1String("CMPINFO"))
    return QStringLiteral("CONSTRAINT %1 PRIMARY KEY (cmpno)").arg(name);
  return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (cmpno) REFERENCES CMPINFO (cmpno)").arg(name);
}

// Only the chosen company's rows travel: every print selects one company, and
// a firm may keep thousands in its main database. The company master is read
// by number as the company list reads it (old files may hold it as text); the
// other tables go through their index on the company.
void copyRows(QSqlDatabase& db, const TableDef& t, const ReportCopy& copy, int cmpno) {
  const QString table = sqlName(QLatin1String(t.name));
  const QString cols = columnList(t);
  const bool master = QLatin1String(copy.table) == QLatin1String("CMPINFO");
  QString sql = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 WHERE ").arg(table, cols, kSource) +
                (master ? QStringLiteral("CAST(cmpno AS INTEGER) = ?") : QStringLiteral("cmpno = ?"));
  if (copy.amountRowsOnly) sql += QStringLiteral(" AND AMTPER = ?");
  QSqlQuery q(db);
  q.prepare(sql);
  q.addBindValue(cmpno);
  if (copy.amountRowsOnly) q.addBindValue(QStringLiteral("A"));
  execBuilding(q, QLatin1String(copy.table), failure);
}

void buildSnapshot(const QString& file, const QString& mainDatabasePath, int cmpno) {
  const QString connection = QStringLiteral("report-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    if (!db.open()) throw DbError(failure(QDir::toNativeSeparators(file), db.lastError().text()));
    // A scratch file, rebuilt before every report and put in place only when
    // complete: no journal is needed.
    execBuilding(db, QStringLiteral("PRAGMA journal_mode = OFF"), QStringLiteral("settings"), failure);
    execBuilding(db, QStringLiteral("PRAGMA synchronous = OFF"), QStringLiteral("settings"), failure);
    {
      QSqlQuery attach(db);
      attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kSource));
      attach.addBindValue(mainDatabasePath);
      execBuilding(attach, QStringLiteral("main database"), failure);
    }
    if (!db.transaction()) throw DbError(failure(QStringLiteral("transaction"), db.lastError().text()));
    for (const ReportCopy& copy : reportDatabaseTables()) {
      const TableDef* t = findTable(QLatin1String(copy.table));
      const QString table = QLatin1String(copy.table);
      execBuilding(db, createCopySql(*t, keyOf(copy)), table, failure);
      copyRows(db, *t, copy, cmpno);
    }
    if (!db.commit()) throw DbError(failure(QStringLiteral("commit"), db.lastError().text()));
    execBuilding(db, QStringLiteral("DETACH DATABASE %1").arg(kSource), QStringLiteral("main database"), failure);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace

const std::vector<ReportCopy>& reportDatabaseTables() {
  static const std::vector<ReportCopy> tables = {
      {"CMPINFO", false, "sscon"},
      {"OPRSTAT", true, "sscon1"},
      {"LIABILITIES", true, "sscon2"},
      {"ASSETS", true, "sscon3"},
      {"ExtraInfo", false, "sscon4"},
      {"BALSHEET", false, "sscon5"},
      {"ACRatios", false, "sscon6"},
      {"BreakEven", false, "sscon7"},
      {"FUNDSFLOW", false, "sscon8"},
      {"PROFITABILITY", false, "sscon9"},
      {"REPCASSETS", false, "sscon10"},
      {"REPCURLIA", false, "sscon11"},
      {"SACalArea", false, "sscon12"},
      {"SenAna", false, "sscon13"},
      // The norms and peak levels print selects on NormPeak, so its rows travel too.
      {"NormPeak", false, "sscon14"},
  };
  return tables;
}

void rebuildReportDatabase(const QString& home, const QString& mainDatabasePath, int cmpno) {
  buildThenReplace(
      resolvePath(home, QLatin1String(kReportDatabase)),
      [&](const QString& fresh) { buildSnapshot(fresh, mainDatabasePath, cmpno); }, failure);
}

}  // namespace fc::data
