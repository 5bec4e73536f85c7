#include "data/instance_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <algorithm>

#include "data/app_home.h"

namespace fc::data {

namespace {

constexpr int kRetryMs = 100;

LockState stateOf(const QLockFile& lock) {
  return lock.error() == QLockFile::LockFailedError ? LockState::Held : LockState::ReadOnly;
}

}  // namespace

LockAttempt lockInDataFolder(const QString& home, const QString& name, int waitMs,
                             const std::function<void()>& waiting) {
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  if (!QDir().mkpath(dataDir)) return {nullptr, LockState::ReadOnly};
  auto lock = std::make_unique<QLockFile>(dataDir + QLatin1Char('/') + name);
  // A lock left by a crashed run is taken over (QLockFile checks the process).
  lock->setStaleLockTime(0);
  const QDeadlineTimer deadline(waitMs);
  while (!lock->tryLock(0)) {
    const LockState state = stateOf(*lock);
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
