/*
 * Reads every row of a report-database table with a forward-only SELECT *, turning each column
 * into a core::Value under its field name. toValue picks the kind of each cell from the QVariant's
 * type.
 */
#include "reports/engine/table_records.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "core/numbers.h"
#include "data/schema.h"

namespace fc::reports {

namespace {

core::Value toValue(const QVariant& v) {
  // NULL and invalid variants both become an empty Value.
  if (v.isNull() || !v.isValid()) return {};
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return v.toDouble();
    default: {
      std::string text = v.toString().toStdString();
      // "-Infinity" stored where a figure belongs is no figure, not a 0 or a caption.
      if (const std::optional<double> spelled = core::nonFiniteSpelling(text)) return *spelled;
      return text;
    }
  }
}

}  // namespace

std::vector<core::Record> readTableRecords(QSqlDatabase& db, const QString& table, const QString& remedy,
                                           QString* error) {
  std::vector<core::Record> rows;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The table name goes through data::sqlName before it is put into the statement text.
  if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(data::sqlName(table)))) {
    *error = QStringLiteral("The report database has no readable table \"%1\" (%2). %3")
                 .arg(table, q.lastError().text(), remedy);
    return rows;
  }
  const QSqlRecord rec = q.record();
  // Field names are converted once, not per row; each record is filled in column order under these
  // names.
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(rec.count()));
  for (int i = 0; i < rec.count(); ++i) names.push_back(rec.fieldName(i).toStdString());
  // A table with no rows returns empty with `error` untouched, so an empty result alone does not
  // mean failure.
  while (q.next()) {
    core::Record r;
    for (int i = 0; i < rec.count(); ++i) r.set(names[static_cast<std::size_t>(i)], toValue(q.value(i)));
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace fc::reports
