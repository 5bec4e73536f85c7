/*
 * Checks a selection formula against the schema, filters the CMPINFO records and each template
 * table's records by it, then builds one column per driving-table row in year order. The other
 * tables' rows are joined to each column on company number and year. An unreadable formula, an
 * unknown table or field, or a missing table yields a message and no data. fieldValue then
 * resolves a template's field name against one such column.
 */
#include "reports/engine/report_data.h"

#include <algorithm>

#include "core/report/selection_formula.h"
#include "data/schema.h"

namespace fc::reports {

namespace {

bool isStatementTable(const QString& name) {
  for (const char* t : statementTables())
    if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// error must not be null; only the first missing table's message is kept, as later lookups find it
// already set.
const std::vector<core::Record>* tableOf(const ReportRecords& records, const QString& name, QString* error) {
  const std::vector<core::Record>* rows = records.table(name);
  if (!rows && error->isEmpty())
    *error =
        QStringLiteral("The report has no figures of the table \"%1\" to print. Run the report again from its form.")
            .arg(name);
  return rows;
}

double yearKey(const core::Record& r, const QString& column) {
  return r.number(column.toStdString());
}

}  // namespace

DataLoad loadReportData(const ReportTemplate& t, const ReportRecords& records, const QString& selectionFormula) {
  std::string why;
  const std::optional<core::SelectionFormula> formula =
      core::parseSelectionFormula(selectionFormula.toStdString(), &why);
  if (!formula)
    return {std::nullopt, QStringLiteral("The record selection formula cannot be read: %1.\n%2")
                              .arg(QString::fromStdString(why), selectionFormula)};
  // Each term must name a statement table known to the schema and a field that table defines; the
  // first term that fails ends the load.
  for (const core::Comparison& c : formula->terms) {
    const QString table = QString::fromStdString(c.table);
    const data::TableDef* def = data::findTable(table);
    if (!def || !isStatementTable(table))
      return {std::nullopt,
              QStringLiteral("The record selection formula names the table \"%1\", which a statement's print does not "
                             "hold.")
                  .arg(table)};
    if (!data::findColumn(*def, QString::fromStdString(c.column)))
      return {std::nullopt,
              QStringLiteral("The record selection formula names the field \"%1.%2\", which does not exist.")
                  .arg(table, QString::fromStdString(c.column))};
  }
  DataLoad out;
  QString error;
  std::vector<core::Record> companies;
  if (const std::vector<core::Record>* rows = tableOf(records, QStringLiteral("CMPINFO"), &error))
    for (const core::Record& r : *rows)
      if (core::passes(*formula, "CMPINFO", r)) companies.push_back(r);
  std::vector<std::vector<core::Record>> tables;
  for (const TemplateTable& tt : t.tables) {
    std::vector<core::Record> kept;
    const std::string table = tt.name.toStdString();
    if (const std::vector<core::Record>* rows = tableOf(records, tt.name, &error))
      for (const core::Record& r : *rows)
        if (core::passes(*formula, table, r)) kept.push_back(r);
    tables.push_back(std::move(kept));
  }
  if (!error.isEmpty()) {
    out.error = error;
    return out;
  }
  auto companyOf = [&](double cmpno) -> const core::Record* {
    for (const core::Record& c : companies)
      if (c.number("cmpno") == cmpno) return &c;
    return nullptr;
  };
  ReportData data;
  // tables[0] and t.tables[0] need a template with at least one table.
  std::vector<core::Record>& driving = tables[0];
  const QString drivingYear = t.tables[0].yearColumn;
  // A stable sort keeps rows of equal year in record order; rows of 2007, 2005 and 2006 become the
  // columns 2005, 2006, 2007.
  std::stable_sort(driving.begin(), driving.end(), [&](const core::Record& a, const core::Record& b) {
    return yearKey(a, drivingYear) < yearKey(b, drivingYear);
  });
  for (const core::Record& row : driving) {
    const core::Record* company = companyOf(row.number("cmpno"));
    if (!company) continue;  // the company row did not pass the selection
    // With no passing row, data.company stays an empty record and there are no columns, yet the
    // data is still returned.
    if (data.columns.empty()) data.company = *company;
    ReportColumn column;
    column.records[t.tables[0].name.toLower()] = row;
    for (std::size_t i = 1; i < t.tables.size(); ++i) {
      // The first row of another table with the same company number and year is joined; with none,
      // that table has no entry in the column.
      for (const core::Record& other : tables[i]) {
        if (other.number("cmpno") == row.number("cmpno") &&
            yearKey(other, t.tables[i].yearColumn) == yearKey(row, drivingYear)) {
          column.records[t.tables[i].name.toLower()] = other;
          break;
        }
      }
    }
    // Set last, so this key holds the company row even when a template table is named CMPINFO.
    column.records[QStringLiteral("cmpinfo")] = *company;
    data.columns.push_back(std::move(column));
  }
  out.data = std::move(data);
  return out;
}

core::Value fieldValue(const ReportTemplate& t, const ReportData& d, const ReportColumn& c, std::string_view name) {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  const int dot = static_cast<int>(n.indexOf(QLatin1Char('.')));
  // A leading dot does not count, so such a name is looked up as a bare one.
  if (dot > 0) {
    const auto it = c.records.find(n.left(dot).toLower());
    if (it == c.records.end()) return {};
    return it->second.value(n.mid(dot + 1).toStdString());
  }
  // The first template table whose schema has the column decides; if it has no row this year the
  // value is empty and later tables are not tried.
  for (const TemplateTable& tt : t.tables) {
    const data::TableDef* def = data::findTable(tt.name);
    if (def && data::findColumn(*def, n)) {
      const auto it = c.records.find(tt.name.toLower());
      return it == c.records.end() ? core::Value{} : it->second.value(name);
    }
  }
  // Otherwise the value comes from the first column's company, not this column's.
  return d.company.value(name);
}

}  // namespace fc::reports
