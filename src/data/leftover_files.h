#pragma once
// Files a run writes under a temporary name carry its process id, so that a
// later run can tell a file still being written from one a killed run left.
#include <QRegularExpression>
#include <QString>

namespace fc::data {

// Whether a process of this id runs on this machine.
bool processRunning(qint64 pid);

// Removes the files of `folder` whose names match `pattern` and whose first
// capture, a process id, names a process that no longer runs. Returns how
// many went.
int removeLeftovers(const QString& folder, const QRegularExpression& pattern);

}  // namespace fc::data
