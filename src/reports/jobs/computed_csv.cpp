/*
 * Turns one table of a job's computed records into CSV text and writes each computed table to its
 * own file. computedCsv takes the header from the schema's column list, sorts a copy of the rows
 * by the year column, and renders each value through cell and field. writeComputedCsv makes the
 * folder, then saves one table after another through QSaveFile, stopping at the first that fails.
 */
#include "reports/jobs/computed_csv.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "data/schema.h"

namespace fc::reports {

namespace {

// Quotes only when the text holds a comma, a double quote or a line break, doubling any inner
// quote: say "hi", ok becomes "say ""hi"", ok".
QString field(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A figure that is not a number prints empty, as it does on the page.
QString cell(const core::Value& v) {
  // Infinities print empty as well as NaN; a value holding neither a double nor a string gives an
  // empty cell.
  if (const double* d = std::get_if<double>(&v))
    return std::isfinite(*d) ? QString::fromStdString(core::numberToText(*d)) : QString();
  if (const std::string* s = std::get_if<std::string>(&v)) return field(QString::fromStdString(*s));
  return {};
}

// The table's year column: year1, or year where the table keeps it so.
std::string yearColumn(const data::TableDef& def) {
  return data::findColumn(def, QStringLiteral("year1")) ? "year1" : "year";
}

}  // namespace

QString computedCsv(const ReportRecords& records, const QString& table) {
  const data::TableDef* def = data::findTable(table);
  const ReportRecords::Rows* rows = records.table(table);
  // A table the schema does not know, or one the records do not hold, yields empty text rather
  // than a header-only file.
  if (!def || !rows) return {};
  QStringList header;
  for (const data::ColumnDef& c : def->columns) header << field(QLatin1String(c.name));
  QString out = header.join(QLatin1Char(',')) + QLatin1Char('\n');
  // Sorted on a copy so the job's records keep their order; stable_sort leaves rows of the same
  // year in their stored order.
  ReportRecords::Rows ordered = *rows;
  const std::string year = yearColumn(*def);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const core::Record& a, const core::Record& b) { return a.number(year) < b.number(year); });
  for (const core::Record& r : ordered) {
    QStringList line;
    for (const data::ColumnDef& c : def->columns) line << cell(r.value(c.name));
    out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
  }
  return out;
}

QStringList writeComputedCsv(const JobResult& result, const QString& dir, QString* error) {
  if (!result.computed || result.computedTables.isEmpty()) {
    *error = QStringLiteral("This report computes no table to write.");
    return {};
  }
  // mkpath also succeeds when the folder already exists, so writing again into the same folder is
  // allowed.
  if (!QDir().mkpath(dir)) {
    *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(dir));
    return {};
  }
  QStringList written;
  for (const QString& table : result.computedTables) {
    const QString path = QDir(dir).filePath(QLatin1String(data::findTable(table)->name) + QStringLiteral(".csv"));
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed table leaves any earlier file of
    // that name untouched; files written before the failure stay, yet the returned list is empty.
    if (!file.open(QIODevice::WriteOnly) || file.write(computedCsv(*result.computed, table).toUtf8()) < 0 ||
        !file.commit()) {
      *error = QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
      return {};
    }
    written << path;
  }
  return written;
}

}  // namespace fc::reports
