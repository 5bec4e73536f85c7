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
};

struct ReportEnvironment {
  QSqlDatabase db;                     // the main database
  QString home;                        // the application folder
  core::SensitivityCases sensitivity;  // the stress cases' percentages (10 and 10)
};

// The years a form offers for the company, ascending, after its year filter;
// empty when the form hides its years or the company is unknown.
QStringList yearList(const ReportEnvironment& env, const ReportSettings& report, int cmpno);

// Selection check, company, check query, computations (each its table in one
// transaction), report database rebuild, then template, formula and title.
// The caller holds a ReportRunLock from before this call until the report has
// been rendered (report_lock.h).
JobResult runReport(const ReportEnvironment& env, const ReportSettings& report, const JobRequest& request);

// Several reports' jobs in turn, as one document of them all needs: a
// computation of the same years is made once and the report database is
// rebuilt once, after the last job (when one of them ran). `carryOn` is asked
// before each job; false stops and returns nothing. The computed tables are
// written at one commit; a cancel or a failure (every result then carries its
// message) leaves them as they were. The caller holds a ReportRunLock, as for runReport.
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
