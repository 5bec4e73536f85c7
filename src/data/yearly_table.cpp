/*
 * Maps one schema table onto queries by company, year and row kind. The constructor resolves the
 * table's definition, picks its year column ("year1", else "year") and notes whether it has
 * AMTPER. Every query then compares years through CAST AS INTEGER and filters by AMTPER only where
 * the table has that column. Writes update each row in place and insert it when nothing matched;
 * the versioned path skips rows whose stored copy already matches and stamps the others with their
 * group's version, user and time. save wraps write in its own transaction, while write and
 * removeYear rely on the caller's.
 */
#include "data/yearly_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <utility>

#include "data/db_error.h"
#include "data/row_versions.h"
#include "data/schema.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

Row readRow(const QSqlQuery& q) {
  Row r;
  const QSqlRecord rec = q.record();
  // Keys are the field names the query reports, so the Row carries the stored column names.
  for (int i = 0; i < rec.count(); ++i) r.set(rec.fieldName(i), q.value(i));
  return r;
}

void run(QSqlQuery& q, const QString& table) {
  // Any failed exec, read or write, becomes a DbError naming the table and the driver's message.
  if (!q.exec()) throw DbError(QStringLiteral("Cannot read or write %1: %2").arg(table, q.lastError().text()));
}

bool sameValue(const QVariant& stored, const QVariant& given) {
  // Null equals only null. Values that both convert to numbers compare as doubles, so stored text
  // "12" equals a given 12.0; otherwise their texts are compared.
  if (stored.isNull() || given.isNull()) return stored.isNull() == given.isNull();
  bool storedNumber = false, givenNumber = false;
  const double a = stored.toDouble(&storedNumber), b = given.toDouble(&givenNumber);
  if (storedNumber && givenNumber) return a == b;
  return stored.toString() == given.toString();
}

}  // namespace

YearlyTable::YearlyTable(const QSqlDatabase& db, const QString& table) : db_(db), def_(findTable(table)) {
  if (!def_) throw DbError(QStringLiteral("Unknown table %1").arg(table));
  name_ = QLatin1String(def_->name);
  yearColumn_ = QStringLiteral("year1");
  bool hasYear1 = false;
  for (const ColumnDef& c : def_->columns) {
    if (QLatin1String(c.name).compare(QLatin1String("AMTPER"), Qt::CaseInsensitive) == 0) hasAmtper_ = true;
    // Column names match in any case; a table with columns cmpno, year and AMTPER gets yearColumn_
    // "year" and hasAmtper_ true.
    if (QLatin1String(c.name).compare(QLatin1String("year1"), Qt::CaseInsensitive) == 0) hasYear1 = true;
  }
  if (!hasYear1) yearColumn_ = QStringLiteral("year");
}

const QString& YearlyTable::name() const {
  return name_;
}

QString YearlyTable::canonicalColumn(const QString& column) const {
  for (const ColumnDef& c : def_->columns)
    if (QLatin1String(c.name).compare(column, Qt::CaseInsensitive) == 0) return QLatin1String(c.name);
  throw DbError(QStringLiteral("Table %1 has no column %2").arg(name_, column));
}

std::vector<Row> YearlyTable::rows(int cmpno, const QString& amtper) const {
  QString sql = QStringLiteral("SELECT * FROM %1 WHERE cmpno = ?").arg(sqlName(name_));
  // On a table without AMTPER the kind is ignored and every row of the company is returned.
  if (!amtper.isEmpty() && hasAmtper_) sql += QStringLiteral(" AND AMTPER = ?");
  // Years are compared as numbers even where an old file holds them as text.
  sql += QStringLiteral(" ORDER BY CAST(%1 AS INTEGER)").arg(sqlName(yearColumn_));
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(cmpno);
  if (!amtper.isEmpty() && hasAmtper_) q.addBindValue(amtper);
  run(q, name_);
  std::vector<Row> out;
  while (q.next()) out.push_back(readRow(q));
  return out;
}

// `kind` is applied as given; the public readers pass one only when the table has AMTPER.
std::vector<Row> YearlyTable::yearRows(int cmpno, int year, const std::optional<QString>& kind) const {
  QString sql = QStringLiteral("SELECT * FROM %1 WHERE cmpno = ? AND CAST(%2 AS INTEGER) = ?")
                    .arg(sqlName(name_), sqlName(yearColumn_));
  if (kind) sql += QStringLiteral(" AND AMTPER = ?");
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(cmpno);
  q.addBindValue(year);
  if (kind) q.addBindValue(*kind);
  run(q, name_);
  std::vector<Row> out;
  while (q.next()) out.push_back(readRow(q));
  return out;
}

std::optional<Row> YearlyTable::row(int cmpno, int year, const QString& amtper) const {
  std::vector<Row> found =
      yearRows(cmpno, year, !amtper.isEmpty() && hasAmtper_ ? std::optional<QString>(amtper) : std::nullopt);
  if (found.empty()) return std::nullopt;
  // When several rows share the year and kind, the first the query returns is taken, as the query
  // has no ORDER BY.
  return std::move(found.front());
}

std::vector<int> YearlyTable::years(int cmpno, int from, int to, const QString& amtper) const {
  const QString year = QStringLiteral("CAST(%1 AS INTEGER)").arg(sqlName(yearColumn_));
  QString sql =
      QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE cmpno = ? AND %1 >= ? AND %1 <= ?").arg(year, sqlName(name_));
  const bool byKind = !amtper.isEmpty() && hasAmtper_;
  if (byKind) sql += QStringLiteral(" AND AMTPER = ?");
  sql += QStringLiteral(" ORDER BY 1");
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(cmpno);
  q.addBindValue(from);
  q.addBindValue(to);
  if (byKind) q.addBindValue(amtper);
  run(q, name_);
  std::vector<int> out;
  while (q.next()) out.push_back(q.value(0).toInt());
  return out;
}

void YearlyTable::insert(const Row& r) const {
  std::optional<QSqlQuery> q;
  insert(r, q);
}

// Rows of one computation share their columns: the statement is prepared
// once for a run of them and made again only when the columns change.
void YearlyTable::insert(const Row& r, std::optional<QSqlQuery>& q) const {
  QStringList cols, marks;
  for (const auto& c : r.columns()) {
    cols << sqlName(canonicalColumn(c.first));
    marks << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(sqlName(name_), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  // Reuse depends on identical SQL text, so only a row with the same columns in the same order
  // reuses the statement. The one-argument insert passes a fresh optional each time and always
  // prepares.
  if (!q || q->lastQuery() != sql) {
    q.emplace(db_);
    q->prepare(sql);
  }
  for (const auto& c : r.columns()) q->addBindValue(c.second);
  run(*q, name_);
}

void YearlyTable::save(const std::vector<Row>& rows) const {
  Transaction tx(db_);
  write(rows);
  tx.commit();
}

void YearlyTable::save(const std::vector<Row>& rows, SaveGuard& guard) const {
  Transaction tx(db_);
  // The versions are checked inside the transaction before anything is written, and guard.saved
  // runs only after the commit, so a failed write leaves the guard holding its old versions.
  const VersionedSave stamp = SaveGuard::check(db_, &guard, groupsOf(name_, rows));
  write(rows, &stamp);
  tx.commit();
  guard.saved(stamp);
}

void YearlyTable::write(const std::vector<Row>& rows, const VersionedSave* stamp) const {
  for (const Row& given : rows) {
    Row r = given;
    if (stamp && hasRowVersions(*def_)) {
      // A row its stored copy already holds is not written; its group goes to stamp->keep instead.
      // Every other row is stamped with its group's new version, the user and the time.
      if (holdsAlready(r)) {
        stamp->keep(groupOf(*def_, r));
        continue;
      }
      r.set(QLatin1String(kRowVersion), stamp->versionOf(groupOf(*def_, r)));
      r.set(QLatin1String(kChangedBy), stamp->by());
      r.set(QLatin1String(kChangedAt), stamp->at());
    }
    if (!r.has(QStringLiteral("cmpno")) || !r.has(yearColumn_))
      throw DbError(QStringLiteral("A row of %1 lacks its company or year").arg(name_));
    QStringList sets;
    for (const auto& c : r.columns()) sets << sqlName(canonicalColumn(c.first)) + QStringLiteral(" = ?");
    // The row's own cmpno, year and AMTPER pick the stored row, and the cast lets a given 2019
    // match a stored "2019". Those columns also appear in SET, rewritten with the same values.
    QString where = QStringLiteral("cmpno = ? AND CAST(%1 AS INTEGER) = ?").arg(sqlName(yearColumn_));
    if (hasAmtper_) where += QStringLiteral(" AND AMTPER = ?");
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(sqlName(name_), sets.join(QLatin1Char(',')), where));
    for (const auto& c : r.columns()) q.addBindValue(c.second);
    q.addBindValue(static_cast<int>(r.number(QStringLiteral("cmpno"))));
    q.addBindValue(static_cast<int>(r.number(yearColumn_)));
    if (hasAmtper_) q.addBindValue(r.text(QStringLiteral("AMTPER")));
    run(q, name_);
    // When no stored row matched, the row is added as new.
    if (q.numRowsAffected() == 0) insert(r);
  }
}

bool YearlyTable::holdsAlready(const Row& r) const {
  // Only where a version stands for one year's row; duplicate rows of an old
  // file are written whatever they hold.
  if (yearColumn_ != QLatin1String("year1")) return false;
  const std::vector<Row> stored =
      yearRows(static_cast<int>(r.number(QStringLiteral("cmpno"))), static_cast<int>(r.number(yearColumn_)),
               hasAmtper_ ? std::optional<QString>(r.text(QStringLiteral("AMTPER"))) : std::nullopt);
  // No stored row, or more than one, means the row is written. Only the given row's own columns
  // are compared, so columns it leaves out do not count.
  if (stored.size() != 1) return false;
  for (const auto& [column, value] : r.columns())
    if (!sameValue(stored.front().value(column), value)) return false;
  return true;
}

void YearlyTable::removeYear(int cmpno, int year, const QString& amtper) const {
  // Runs inside the caller's transaction; removing a year that has no rows does nothing.
  QString sql = QStringLiteral("DELETE FROM %1 WHERE cmpno = ? AND CAST(%2 AS INTEGER) = ?")
                    .arg(sqlName(name_), sqlName(yearColumn_));
  const bool byKind = !amtper.isEmpty() && hasAmtper_;
  if (byKind) sql += QStringLiteral(" AND AMTPER = ?");
  QSqlQuery q(db_);
  q.prepare(sql);
  q.addBindValue(cmpno);
  q.addBindValue(year);
  if (byKind) q.addBindValue(amtper);
  run(q, name_);
}

void YearlyTable::removeCompany(int cmpno) const {
  // Unlike removeYear, this holds its own transaction.
  Transaction tx(db_);
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("DELETE FROM %1 WHERE cmpno = ?").arg(sqlName(name_)));
  q.addBindValue(cmpno);
  run(q, name_);
  tx.commit();
}

}  // namespace fc::data
