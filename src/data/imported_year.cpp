/*
 * Writes an imported year and can take it back. writeImportedYear() saves each table's existing
 * "A" row of the year as JSON in IMPORTUNDO, clearing the company's earlier undo first, and then
 * writes the new row. undoLastImport() removes the year's "A" row from each table named in
 * IMPORTUNDO, writes back the kept row where there was one, and clears the undo. A NULL ROWDATA
 * marks a table that had no row before the import.
 */
#include "data/imported_year.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "data/db_error.h"
#include "data/row_versions.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "data/yearly_table.h"

namespace fc::data {

namespace {

const QString kA = QStringLiteral("A");

void run(QSqlQuery& q, const char* doing) {
  if (!q.exec())
    throw DbError(
        QStringLiteral("Cannot %1 the import's undo: %2").arg(QLatin1String(doing), sqlProblem(q.lastError())));
}

// Each column is stored as a JSON value through QJsonValue::fromVariant, and fromJson() turns it
// back into a Row column by column.
QString toJson(const Row& r) {
  QJsonObject o;
  for (const auto& [column, value] : r.columns()) o.insert(column, QJsonValue::fromVariant(value));
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Row fromJson(const QString& text) {
  Row r;
  // Text that is not a JSON object gives an empty object here, and so a Row with no columns.
  const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
  // A NULL goes back as NULL, not as a null pointer the driver cannot bind.
  for (auto it = o.begin(); it != o.end(); ++it)
    r.set(it.key(), it.value().isNull() ? QVariant() : it.value().toVariant());
  return r;
}

}  // namespace

const QStringList& importedTables() {
  static const QStringList tables = {QStringLiteral("OPRSTAT"), QStringLiteral("LIABILITIES"),
                                     QStringLiteral("ASSETS")};
  return tables;
}

QStringList tablesWithFiguresOf(const QSqlDatabase& db, int cmpno, int year) {
  QStringList out;
  for (const QString& t : importedTables())
    if (YearlyTable(db, t).row(cmpno, year, kA)) out << t;
  return out;
}

void writeImportedYear(const QSqlDatabase& db, int cmpno, int year, const std::vector<Row>& rows,
                       const std::function<void()>& alsoWrite, SaveGuard* guard) {
  // There must be exactly one row for each table, e.g. three rows for the three tables, given in
  // importedTables() order.
  if (rows.size() != size_t(importedTables().size()))
    throw DbError(QStringLiteral("An import writes one row of each statement."));
  Transaction tx(db);
  std::vector<RowGroup> groups;
  for (const QString& table : importedTables()) groups.push_back({table, cmpno, year, kA});
  const VersionedSave stamp = SaveGuard::check(db, guard, groups);
  QSqlQuery clear(db);
  // Clearing first means the undo holds only this import's replaced rows, so undoing goes back one
  // import, not further.
  clear.prepare(QStringLiteral("DELETE FROM IMPORTUNDO WHERE cmpno = ?"));
  clear.addBindValue(cmpno);
  run(clear, "clear");
  for (qsizetype i = 0; i < importedTables().size(); ++i) {
    const QString& table = importedTables()[i];
    const YearlyTable t(db, table);
    const std::optional<Row> before = t.row(cmpno, year, kA);
    QSqlQuery keep(db);
    keep.prepare(QStringLiteral("INSERT INTO IMPORTUNDO (cmpno, year1, TABNAME, ROWDATA) VALUES (?, ?, ?, ?)"));
    keep.addBindValue(cmpno);
    keep.addBindValue(year);
    keep.addBindValue(table);
    // A NULL of string type records that the table had no row; the undo then only removes the
    // year.
    keep.addBindValue(before ? QVariant(toJson(*before)) : QVariant(QMetaType(QMetaType::QString)));
    run(keep, "keep");
    // The old row is kept before the new one is written, because the write replaces it.
    t.write({rows[size_t(i)]}, &stamp);
  }
  // alsoWrite runs before the commit, on the same connection, so its writes go into the same
  // transaction as the rows.
  if (alsoWrite) alsoWrite();
  tx.commit();
  if (guard) guard->saved(stamp);
}

std::optional<int> lastImportedYear(const QSqlDatabase& db, int cmpno) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT year1 FROM IMPORTUNDO WHERE cmpno = ?"));
  q.addBindValue(cmpno);
  run(q, "read");
  // All rows of one import carry the same year, so the first row is enough.
  if (!q.next()) return std::nullopt;
  return q.value(0).toInt();
}

std::optional<int> undoLastImport(const QSqlDatabase& db, int cmpno) {
  Transaction tx(db);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT year1, TABNAME, ROWDATA FROM IMPORTUNDO WHERE cmpno = ?"));
  q.addBindValue(cmpno);
  run(q, "read");
  std::optional<int> year;
  while (q.next()) {
    year = q.value(0).toInt();
    const YearlyTable t(db, q.value(1).toString());
    t.removeYear(cmpno, *year, kA);
    // The year is removed first; when no row was kept, the table is left without it.
    if (!q.value(2).isNull()) t.write({fromJson(q.value(2).toString())});
  }
  // With no undo rows the function returns before commit(), having changed nothing.
  if (!year) return std::nullopt;
  QSqlQuery clear(db);
  clear.prepare(QStringLiteral("DELETE FROM IMPORTUNDO WHERE cmpno = ?"));
  clear.addBindValue(cmpno);
  run(clear, "clear");
  tx.commit();
  return year;
}

}  // namespace fc::data
