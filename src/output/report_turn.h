#pragma once
// What a report form does around a run: waits its turn at the report lock,
// saying so, and shows the messages a job gives back.
#include "entry/messages.h"
#include "reports/jobs/report_job.h"
#include "reports/jobs/report_lock.h"

class QWidget;

namespace fc::output {

// Another run (fincaster-cli on the same folder) holds the lock: says so
// while waiting, keeps the window painted, takes no input meanwhile. False,
// once the user has heard why, when the lock could not be had.
bool waitForReportLock(reports::ReportRunLock& lock, QWidget* form, entry::Messages* messages);

entry::MsgIcon messageIcon(reports::MessageIcon icon);

}  // namespace fc::output
