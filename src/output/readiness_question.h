#pragma once
// Before a print: the count of the bank-readiness check's failures in the
// chosen statements, with the choice to print all the same.
#include "entry/app_context.h"
#include "reports/jobs/report_job.h"

namespace fc::output {

// True when there is no failure, when the check cannot run (the report's own
// checks tell why), or when the user goes on.
bool goOnDespiteFailures(entry::AppContext& ctx, const reports::JobRequest& request);

}  // namespace fc::output
