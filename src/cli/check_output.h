#pragma once
// What `fincaster-cli check` prints: the findings as lines or as JSON, and
// the one-line verdict of each company of `check --all`.
#include <QString>

#include "reports/jobs/readiness_job.h"

namespace fc::cli {

// A heading line, one line a finding (level, year, statement, line, sentence)
// and the counts.
QString findingsText(const reports::ReadinessResult& result, int cmpno);
QString findingsJson(const reports::ReadinessResult& result, int cmpno);
QString verdictLine(const reports::CompanyVerdict& verdict);

}  // namespace fc::cli
