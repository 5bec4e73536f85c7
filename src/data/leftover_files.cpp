/*
 * Removes the files that killed runs left behind, telling them apart by the process id in their
 * names. processRunning() probes the id with kill and signal 0. removeLeftovers() skips names that
 * do not match or whose first capture is not a number.
 */
#include "data/leftover_files.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>

namespace fc::data {

bool processRunning(qint64 pid) {
  // With kill, 0 and negative ids address process groups, so they count as not running.
  if (pid <= 0) return false;
  // Signal 0 checks without sending: EPERM means it runs under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int removeLeftovers(const QString& folder, const QRegularExpression& pattern) {
  int removed = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch()) continue;
    bool ok = false;
    const qint64 pid = m.captured(1).toLongLong(&ok);
    // A file whose process still runs, or which cannot be removed, stays and is not counted.
    if (ok && !processRunning(pid) && QFile::remove(dir.filePath(name))) ++removed;
  }
  return removed;
}

}  // namespace fc::data
