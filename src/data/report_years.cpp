/*
 * Reads, for one company, which years a report table holds and how many of its rows fall in a
 * span. Each function first checks the table name against the schema through tableName, since a
 * name cannot be bound as a parameter, then binds the company and bounds and reduces the result
 * with column or count. Amount tables key years by year1 and take only AMTPER 'A' rows; the others
 * use the year column, with bounds passed as text.
 */
#include "data/report_years.h"

#include <QSqlQuery>
#include <QVariantList>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/schema.h"

namespace fc::data {

namespace {

// Who a failed statement is told about.
constexpr const char* kSubject = "The report";

const QString kAmounts = QStringLiteral("A");

// The table's name as the schema spells it; a name from anywhere else is refused.
QString tableName(const QString& table) {
  // Only the schema's own spelling reaches the SQL text; any other name throws before a statement
  // is built.
  const TableDef* def = findTable(table);
  if (!def) throw DbError(QStringLiteral("Unknown table %1").arg(table));
  return QLatin1String(def->name);
}

// The first value of every row as text, in the query's order; an empty list when no row matches.
QStringList column(QSqlQuery q) {
  QStringList out;
  while (q.next()) out << q.value(0).toString();
  return out;
}

// The first value of the first row, or 0 when the query yields no row.
int count(QSqlQuery q) {
  return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

QStringList amountYears(const QSqlDatabase& db, const QString& table, int cmpno) {
  return column(runBound(db,
                         QStringLiteral("SELECT DISTINCT year1 FROM %1 WHERE cmpno = ? AND AMTPER = ? ORDER BY year1")
                             .arg(tableName(table)),
                         {cmpno, kAmounts}, kSubject, "read its figures"));
}

QStringList textYears(const QSqlDatabase& db, const QString& table, int cmpno) {
  return column(
      runBound(db, QStringLiteral("SELECT DISTINCT year FROM %1 WHERE cmpno = ? ORDER BY year").arg(tableName(table)),
               {cmpno}, kSubject, "read its figures"));
}

// Both bounds inclusive: from 2019 to 2021 counts the amount rows of 2019, 2020 and 2021.
int amountRowsWithin(const QSqlDatabase& db, const QString& table, int cmpno, int from, int to) {
  return count(
      runBound(db,
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cmpno = ? AND year1 >= ? AND year1 <= ? AND AMTPER = ?")
                   .arg(tableName(table)),
               {cmpno, from, to, kAmounts}, kSubject, "read its figures"));
}

// Both bounds inclusive as in amountRowsWithin, but bound as text.
int textYearRowsWithin(const QSqlDatabase& db, const QString& table, int cmpno, const QString& from,
                       const QString& to) {
  return count(runBound(
      db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cmpno = ? AND year >= ? AND year <= ?").arg(tableName(table)),
      {cmpno, from, to}, kSubject, "read its figures"));
}

int companyRows(const QSqlDatabase& db, const QString& table, int cmpno) {
  return count(runBound(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cmpno = ?").arg(tableName(table)), {cmpno},
                        kSubject, "read its figures"));
}

}  // namespace fc::data
