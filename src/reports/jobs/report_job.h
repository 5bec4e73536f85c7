#pragma once
// A report job: what a report form's Show Report does, without any widget.
// The forms and fincaster-cli call the same function; the messages a form
// would show come back in the result for the caller to show or print.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/statements/statement_input.h"
#include "reports/engine/report_records.h"
#include "reports/jobs/report_settings.h"

namespace fc::reports {

enum class MessageIcon { None, Exclamation, Critical };

struct JobMessage {
  QString text;
  QString title;  // empty: the application's own title
  MessageIcon icon = MessageIcon::None;
};

struct JobRequest {
  int cmpno = 0;
  QString fromYear;  // the texts of the year lists as chosen
  QString toYear;
};

struct JobResult {
  bool ran = false;      // false: refused or failed, the messages say why
  int rowCount = 0;      // rows of the check query, or computed rows where there is none
  QString templateName;  // "CurAssetsP.rpt"; empty when no engine call
  QString templatePath;  // the template in the Data folder
  QString selectionFormula;
  QString title;
  QString resultScreen;  // "FrmBEReport" for the break-even analysis
  std::vector<JobMessage> messages;
  // What the print reads: the company master row, the statements' amount rows,
  // NormPeak and the computed rows, each as its table's columns hold them.
  RecordSource records;
  // The report tables as computed, every row: what --csv writes. The print
  // leaves out of them what would only show zeros (years without a balance sheet).
  RecordSource computed;
  QStringList computedTables;  // the report tables computed, in the order they ran
};

struct ReportEnvironment {
  QSqlDatabase db;                     // the main database
  QString home;                        // the application folder
  core::SensitivityCases sensitivity;  // the stress cases' percentages (10 and 10)
  core::LendingSettings lending;       // the coverage's stress and the assessment's methods
  // Called when a run has read and computed its figures, before anything is
  // printed from them: a test holds a run there to let another one overlap.
  std::function<void()> afterRead;
};

// The environment of the program's own runs: the lending settings of the
// default bank profile.
ReportEnvironment reportEnvironment(const QSqlDatabase& db, const QString& home);

// The years a form offers for the company, ascending, after its year filter;
// empty when the form hides its years or the company is unknown.
QStringList yearList(const ReportEnvironment& env, const ReportSettings& report, int cmpno);

// Selection check, company, check query, the computations, then the records,
// template, formula and title. Everything is read in one read transaction and
// nothing is written, so runs of any number of programs may overlap.
JobResult runReport(const ReportEnvironment& env, const ReportSettings& report, const JobRequest& request);

// Several reports' jobs in turn, as one document of them all needs: the
// statements are read once, in one read transaction, and a computation of the
// same years is made once; the results share the tables they have in common.
// `carryOn` is asked before each job; false stops and returns nothing. A
// failure gives every result its message.
struct PlannedReport {
  const ReportSettings* report = nullptr;
  JobRequest request;
};
std::vector<JobResult> runReports(const ReportEnvironment& env, const std::vector<PlannedReport>& plan,
                                  const std::function<bool(std::size_t done)>& carryOn = {});

// Exact message texts the jobs use.
inline constexpr const char* kSelectMessage = "Please select the Company name, From Year & To Year from the List.";
inline constexpr const char* kNoRecordMessage = "No Record Found........";
inline constexpr const char* kNoCompanyMessage = "No Record Found ...";

}  // namespace fc::reports
