#pragma once
// The figures a template prints: the records of its tables that pass the
// selection formula, one column per row of the driving table (ordered by
// year), the other tables joined on company and year.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/record.h"
#include "reports/engine/report_records.h"
#include "reports/engine/report_template.h"

namespace fc::reports {

struct ReportColumn {
  std::map<QString, core::Record> records;  // by lower-case table name; absent: no row that year
};

struct ReportData {
  core::Record company;  // the CMPINFO row of the first column's company
  std::vector<ReportColumn> columns;
};

struct DataLoad {
  std::optional<ReportData> data;
  QString error;  // a message fit to show
};

// The records of the template's tables that pass the selection formula.
DataLoad loadReportData(const ReportTemplate& t, const ReportRecords& records, const QString& selectionFormula);

// The value a template's field name stands for in one column: "TABLE.column",
// or a bare column found in the template's tables in their order, then CMPINFO.
core::Value fieldValue(const ReportTemplate& t, const ReportData& d, const ReportColumn& c, std::string_view name);

}  // namespace fc::reports
