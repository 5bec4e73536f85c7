/*
 * Reads every row of a schema table for all companies, or only the rows of one AMTPER kind, as
 * Records. Rows are ordered by company and then by year as a number. An unknown table or a failed
 * query throws DbError.
 */
#include "data/all_rows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/db_error.h"
#include "data/schema.h"

namespace fc::data {

std::vector<core::Record> allCompanyRows(const QSqlDatabase& db, const QString& table, const QString& amtper) {
  const TableDef* def = findTable(table);
  if (!def) throw DbError(QStringLiteral("Unknown table %1").arg(table));
  // Filters only when a kind is given and the table has an AMTPER column; otherwise every row is
  // read.
  const bool hasKind = !amtper.isEmpty() && findColumn(*def, QStringLiteral("AMTPER"));
  // Orders by year1 where the table has it, otherwise by year.
  const QString year = findColumn(*def, QStringLiteral("year1")) ? QStringLiteral("year1") : QStringLiteral("year");
  QString sql = QStringLiteral("SELECT * FROM %1").arg(sqlName(QLatin1String(def->name)));
  if (hasKind) sql += QStringLiteral(" WHERE AMTPER = ?");
  // Years are compared as numbers even where an old file holds them as text.
  sql += QStringLiteral(" ORDER BY cmpno, CAST(%1 AS INTEGER)").arg(year);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  // The kind is bound as a parameter, not written into the SQL text.
  if (hasKind) q.addBindValue(amtper);
  if (!q.exec()) throw DbError(QStringLiteral("Cannot read %1: %2").arg(table, q.lastError().text()));
  std::vector<std::string> names;
  std::vector<core::Record> out;
  while (q.next()) {
    // The column names are taken once, from the first row; an empty result returns an empty
    // vector.
    if (names.empty()) {
      const QSqlRecord rec = q.record();
      for (int i = 0; i < rec.count(); ++i) names.push_back(rec.fieldName(i).toStdString());
    }
    core::Record r;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const QVariant v = q.value(static_cast<int>(i));
      // A name the row lacks reads as NULL does; leaving NULLs out spares the look-ups.
      if (v.isNull()) continue;
      // Strings and byte arrays are kept as text, and every other value as a number.
      if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        r.set(names[i], v.toString().toStdString());
      else
        r.set(names[i], v.toDouble());
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace fc::data
