#pragma once
// What a report form shows of a job's messages.
#include "entry/messages.h"
#include "reports/jobs/report_job.h"

namespace fc::output {

entry::MsgIcon messageIcon(reports::MessageIcon icon);

}  // namespace fc::output
