#pragma once
// The "Bank-Readiness Check" page of the complete CMA: the verdict, every
// finding with its year and statement, and the checks made, so the bank sees
// what the preparer saw before it reads a statement.
#include <QString>
#include <vector>

#include "reports/engine/report_document.h"
#include "reports/jobs/readiness_job.h"

namespace fc::reports {

// One page or more, as many as the findings need; `unit` as the cover shows it.
std::vector<Page> readinessPages(const ReadinessResult& result, const QString& unit);

// "1 failure", "2 failures": the contents page's mark of a statement.
QString failureMark(int failures);

}  // namespace fc::reports
