/*
 * Provides the per-user runtime folder on Unix before a rendering run starts its GUI application.
 * On other systems it does nothing.
 */
#include "cli/runtime_folder.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#endif

namespace fc::cli {

void provideRuntimeFolder() {
#ifdef Q_OS_UNIX
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const uid_t uid = geteuid();
  const passwd* account = getpwuid(uid);
  // Falls back to the numeric user id when the account has no entry, so uid 1000 gives
  // "<temp>/runtime-1000".
  const QString user = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(uid);
  const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + user;
  if (!QFileInfo::exists(folder) && !QDir().mkdir(folder)) return;
  const QFileInfo info(folder);
  // A path that is not a folder, or is owned by another user, is left alone and the variable stays
  // unset.
  if (!info.isDir() || info.ownerId() != uid) return;
  // Owner-only read, write and search, which is 0700. If this fails, the variable is not set.
  if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
#endif
}

}  // namespace fc::cli
