#include "data/instance_lock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "data/app_home.h"

namespace fc::data {

namespace {

constexpr int kRetryMs = 100;
// Writing a lock file's few lines takes microseconds; an unreadable lock file
// older than this was left by a run killed between creating and writing it.
constexpr qint64 kHalfWrittenMs = 250;

// QLockFile never takes such a file for stale: it names no process to ask, and
// a stale time would also expire the lock of a long-running holder. The same
// goes for the ".rmlock" QLockFile takes while it removes a stale lock: left
// half-written, it keeps every stale lock in place for half a minute.
// Returns true when such a file was removed and the lock can be tried again.
bool removedHalfWritten(const QString& path) {
  QLockFile file(path);
  qint64 pid = 0;
  QString host, app;
  const QFileInfo info(path);
  if (!info.exists() || file.getLockInfo(&pid, &host, &app)) return false;
  const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
  if (age < kHalfWrittenMs) QThread::msleep(static_cast<unsigned long>(kHalfWrittenMs - std::max<qint64>(age, 0)));
  if (file.getLockInfo(&pid, &host, &app)) return false;  // its writer was only slow
  return file.removeStaleLockFile() || !QFileInfo::exists(path);
}

LockState stateOf(const QLockFile& lock) {
  return lock.error() == QLockFile::LockFailedError ? LockState::Held : LockState::ReadOnly;
}

}  // namespace

LockAttempt lockInDataFolder(const QString& home, const QString& name, int waitMs,
                             const std::function<void()>& waiting) {
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  if (!QDir().mkpath(dataDir)) return {nullptr, LockState::ReadOnly};
  const QString path = dataDir + QLatin1Char('/') + name;
  auto lock = std::make_unique<QLockFile>(path);
  // A lock left by a crashed run is taken over (QLockFile checks the process).
  lock->setStaleLockTime(0);
  const QDeadlineTimer deadline(waitMs);
  while (!lock->tryLock(0)) {
    const LockState state = stateOf(*lock);
    if (state == LockState::Held && (removedHalfWritten(path) || removedHalfWritten(path + QStringLiteral(".rmlock"))))
      continue;
    if (state != LockState::Held || deadline.hasExpired()) return {nullptr, state};
    if (waiting) waiting();
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, kRetryMs)));
  }
  return {std::move(lock), LockState::Taken};
}

LockAttempt lockHome(const QString& home) {
  return lockInDataFolder(home, QStringLiteral(".fincaster.lock"), 0);
}

QString readOnlyDataMessage(const QString& home) {
  return QStringLiteral(
             "The Data folder %1 is read-only: Fincaster cannot save anything there. Make it writable "
             "or choose another application folder.")
      .arg(QDir::toNativeSeparators(resolvePath(home, QLatin1String(kDataFolder))));
}

}  // namespace fc::data
