#pragma once
// The figures a template prints: the rows of its tables in the report
// database that pass the selection formula, one column per row of the
// driving table (ordered by year), the other tables joined on company and year.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/record.h"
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

DataLoad loadReportData(const ReportTemplate& t, const QString& reportDatabasePath, const QString& selectionFormula);

// While one lives, the reports loaded from its report database share one
// connection and read each table once: a document of many reports reads the
// same statements again and again. Only for a database that does not change
// meanwhile (the report lock is held). Sessions nest; the newest serves.
class ReportReadSession {
 public:
  explicit ReportReadSession(QString reportDatabasePath);
  ~ReportReadSession();
  ReportReadSession(const ReportReadSession&) = delete;
  ReportReadSession& operator=(const ReportReadSession&) = delete;

  // The session serving the path on this thread, or nullptr.
  static ReportReadSession* serving(const QString& reportDatabasePath);
  // Every row of a table; nullptr with `error` set when it cannot be read.
  const std::vector<core::Record>* table(const QString& name, QString* error);

 private:
  QString path_;
  QString connection_;
  bool opened_ = false;
  std::map<QString, std::vector<core::Record>> tables_;
  ReportReadSession* previous_;
};

// The value a template's field name stands for in one column: "TABLE.column",
// or a bare column found in the template's tables in their order, then CMPINFO.
core::Value fieldValue(const ReportTemplate& t, const ReportData& d, const ReportColumn& c, std::string_view name);

}  // namespace fc::reports
