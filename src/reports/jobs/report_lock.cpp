/*
 * Takes a report lock for one application folder through the data layer's lock file in the data
 * folder, waiting up to waitSeconds() and turning an unwritable folder or a lock still held into a
 * refusal text. holdReportForTest() is a separate pause point that a run calls when a test asks
 * for it.
 */
#include "reports/jobs/report_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include "data/folder_access.h"
#include "data/instance_lock.h"

namespace fc::reports {

ReportRunLock::ReportRunLock(QString home) : home_(std::move(home)) {}

ReportRunLock::~ReportRunLock() = default;

int ReportRunLock::waitSeconds() {
  return data::lockWaitSeconds();
}

bool ReportRunLock::acquire(const std::function<void(const QString&)>& waiting) {
  // A second call on a lock already taken returns true at once, with no new wait and no callback.
  if (lock_) return true;
  const QString message = QString::fromUtf8(kReportWaitMessage);
  data::LockAttempt attempt =
      data::lockInDataFolder(home_, QStringLiteral(".report.lock"), waitSeconds() * 1000, [&waiting, &message] {
        if (waiting) waiting(message);
      });
  switch (attempt.state) {
    case data::LockState::Taken:
      lock_ = std::move(attempt.lock);
      refusal_.clear();
      return true;
    case data::LockState::Unwritable:
      refusal_ = data::unwritableDataMessage(home_);
      return false;
    case data::LockState::Held:
      break;
  }
  // Only the Held state reaches here. With a 30-second wait the text reads "...still being
  // prepared after 30 seconds..." and then the data layer's note about the holder.
  refusal_ = QStringLiteral(
                 "Another report on this application folder is still being prepared after %1 seconds. "
                 "No report was made; try again when it has finished. %2")
                 .arg(waitSeconds())
                 .arg(data::lockHolderNote(attempt));
  return false;
}

// Returns at once unless the variable names a file that exists and the ".held" marker can be
// created. After that it checks every 5 ms, so the run goes on within a few milliseconds of the
// gate's removal, or after 60 seconds.
void holdReportForTest() {
  const QString gate = qEnvironmentVariable("FINCASTER_TEST_HOLD_REPORT");
  if (gate.isEmpty() || !QFileInfo::exists(gate)) return;
  QFile held(gate + QStringLiteral(".held"));
  if (!held.open(QIODevice::WriteOnly)) return;
  held.close();
  const QDeadlineTimer limit(60000);
  while (QFileInfo::exists(gate) && !limit.hasExpired()) QThread::msleep(5);
}

}  // namespace fc::reports
