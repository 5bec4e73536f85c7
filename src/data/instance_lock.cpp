#include "data/instance_lock.h"

#include <QDir>

#include "data/app_home.h"

namespace fc::data {

std::unique_ptr<QLockFile> lockHome(const QString& home) {
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  QDir().mkpath(dataDir);
  auto lock = std::make_unique<QLockFile>(dataDir + QStringLiteral("/.fincaster.lock"));
  // A lock left by a crashed run is taken over (QLockFile checks the process).
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace fc::data
