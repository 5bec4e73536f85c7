/*
 * Holds each table's rows behind a shared pointer to const rows, keyed by the lower-cased name, so
 * setTable and shareTable fill one map and a lookup in any case finds the same entry.
 */
#include "reports/engine/report_records.h"

namespace fc::reports {

void ReportRecords::setTable(const QString& name, Rows rows) {
  shareTable(name, std::make_shared<const Rows>(std::move(rows)));
}

void ReportRecords::shareTable(const QString& name, std::shared_ptr<const Rows> rows) {
  tables_[name.toLower()] = std::move(rows);
}

// A null result means no table was set under that name; an empty table set on purpose returns a
// pointer to an empty vector instead.
const ReportRecords::Rows* ReportRecords::table(const QString& name) const {
  const auto it = tables_.find(name.toLower());
  return it == tables_.end() ? nullptr : it->second.get();
}

const std::vector<const char*>& statementTables() {
  static const std::vector<const char*> tables = {
      "CMPINFO",   "OPRSTAT",   "LIABILITIES", "ASSETS",        "ExtraInfo",  "BALSHEET",
      "ACRatios",  "BreakEven", "FUNDSFLOW",   "PROFITABILITY", "REPCASSETS", "REPCURLIA",
      "SACalArea", "SenAna",    "NormPeak",    "DSCR",          "ASSESS",
  };
  return tables;
}

const std::vector<const char*>& listTables() {
  static const std::vector<const char*> tables = {"LOAN", "SCHEDULE", "CMPINFO", "FORMIPRINT"};
  return tables;
}

}  // namespace fc::reports
