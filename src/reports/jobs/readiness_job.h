#pragma once
// The bank-readiness check of a company as the screen, the report forms, the
// complete CMA and fincaster-cli run it: its statements read in one read
// transaction, then checked against a bank profile.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/checks/readiness_check.h"
#include "reports/jobs/report_job.h"

namespace fc::reports {

struct ReadinessResult {
  bool ran = false;  // false: refused or failed, the messages say why
  std::vector<JobMessage> messages;
  QString company;
  int fromYear = 0;
  int toYear = 0;
  core::checks::CheckProfile profile;
  std::vector<core::checks::Finding> findings;
};

// Checks the company over the years; `profile` names a stored bank profile,
// none takes the default one. An unknown company or profile, or a range with
// the first year after the last, is refused with a message.
ReadinessResult runReadinessCheck(const QSqlDatabase& db, int cmpno, int fromYear, int toYear,
                                  const std::optional<QString>& profile = std::nullopt);

// One company's outcome in a check of the whole file.
struct CompanyVerdict {
  int cmpno = 0;
  QString name;
  int fromYear = 0;  // 0: the company has no operating statement
  int toYear = 0;
  int failures = 0;
  int warnings = 0;
};

// Every company over the years of its own operating statement, in company
// order, read in one read transaction with a query per table. Throws DbError.
std::vector<CompanyVerdict> checkEveryCompany(const QSqlDatabase& db, const core::checks::CheckProfile& profile);

}  // namespace fc::reports
