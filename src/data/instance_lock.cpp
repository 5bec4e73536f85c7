#include "data/instance_lock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <algorithm>

#include "data/app_home.h"

namespace fc::data {

namespace {

constexpr int kRetryMs = 100;
// Writing a lock file's few lines takes microseconds; an unreadable lock file
// older than this was left by a run killed between creating and writing it.
constexpr qint64 kHalfWrittenMs = 250;

qint64 ageMs(const QString& path) {
  return QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
}

// QLockFile never takes such a file for stale: it names no process to ask, and
// a stale time would also expire the lock of a long-running holder. The same
// goes for the ".rmlock" QLockFile takes while it removes a stale lock: left
// half-written, it keeps every stale lock in place for half a minute.
// Returns true when such a file was removed and the lock can be tried again.
bool removedHalfWritten(const QString& path) {
  QLockFile file(path);
  qint64 pid = 0;
  QString host, app;
  if (!QFileInfo::exists(path) || file.getLockInfo(&pid, &host, &app)) return false;
  const qint64 age = ageMs(path);
  if (age < kHalfWrittenMs) QThread::msleep(static_cast<unsigned long>(kHalfWrittenMs - std::max<qint64>(age, 0)));
  if (file.getLockInfo(&pid, &host, &app)) return false;  // its writer was only slow
  return file.removeStaleLockFile() || !QFileInfo::exists(path);
}

// QLockFile asks a holder on this machine whether it still runs, but cannot ask
// one on another machine: its lock would stand for good. Such a lock is taken
// over once it is older than the wait limit, the longest any run waits anyway.
bool removedUncheckable(const QString& path) {
  QLockFile file(path);
  qint64 pid = 0;
  QString host, app;
  if (!file.getLockInfo(&pid, &host, &app) || host.isEmpty() || host == QSysInfo::machineHostName()) return false;
  if (ageMs(path) < qint64(lockWaitSeconds()) * 1000) return false;
  return file.removeStaleLockFile() || !QFileInfo::exists(path);
}

LockState stateOf(const QLockFile& lock) {
  return lock.error() == QLockFile::LockFailedError ? LockState::Held : LockState::Unwritable;
}

}  // namespace

int lockWaitSeconds() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("FINCASTER_REPORT_WAIT_SECONDS", &ok);
  return ok && seconds >= 0 ? seconds : 120;
}

LockAttempt lockInDataFolder(const QString& home, const QString& name, int waitMs,
                             const std::function<void()>& waiting) {
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  const QString path = dataDir + QLatin1Char('/') + name;
  if (!QDir().mkpath(dataDir)) return {nullptr, LockState::Unwritable, path};
  auto lock = std::make_unique<QLockFile>(path);
  // A lock left by a crashed run is taken over (QLockFile checks the process).
  lock->setStaleLockTime(0);
  const QDeadlineTimer deadline(waitMs);
  while (!lock->tryLock(0)) {
    const LockState state = stateOf(*lock);
    if (state == LockState::Held &&
        (removedHalfWritten(path) || removedHalfWritten(path + QStringLiteral(".rmlock")) || removedUncheckable(path)))
      continue;
    if (state != LockState::Held || deadline.hasExpired()) return {nullptr, state, path};
    if (waiting) waiting();
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, kRetryMs)));
  }
  return {std::move(lock), LockState::Taken, path};
}

LockAttempt lockHome(const QString& home) {
  return lockInDataFolder(home, QStringLiteral(".fincaster.lock"), 0);
}

QString lockHolderNote(const LockAttempt& attempt) {
  const QString file = QDir::toNativeSeparators(attempt.path);
  QLockFile lock(attempt.path);
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app))
    return QStringLiteral("(The lock file is %1. If no Fincaster is running on this folder, delete that file.)")
        .arg(file);
  const QString since = QFileInfo(attempt.path).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  return QStringLiteral(
             "(The lock file %1 was written by process %2 on the computer \"%3\" at %4. If that program no "
             "longer runs, delete that file; a lock from another computer is taken over by itself once it is "
             "%5 seconds old.)")
      .arg(file, QString::number(pid), host, since, QString::number(lockWaitSeconds()));
}

}  // namespace fc::data
