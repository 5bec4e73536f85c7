/*
 * Finds out whether Fincaster can write in a folder by writing a byte there, and turns any failure
 * into a sentence. A folder not yet made is judged by its nearest existing ancestor, since that is
 * where it would be made. writeError probes that folder, and messageFor turns the error number
 * into a message that is empty when the write worked.
 */
#include "data/folder_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#include "data/app_home.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fc::data {

namespace {

QString existingFolderOf(const QString& folder) {
  QFileInfo fi(QDir::cleanPath(QDir(folder).absolutePath()));
  while (!fi.exists() && !fi.isRoot() && fi.absolutePath() != fi.absoluteFilePath()) fi = QFileInfo(fi.absolutePath());
  return fi.absoluteFilePath();
}

QString messageFor(int error, const QString& folder) {
  const QString shown = QDir::toNativeSeparators(folder);
  switch (error) {
    // Zero means the write worked: there is nothing to say.
    case 0:
      return {};
    // A quota that is used up reads to the user as a full disk. EDQUOT is not defined on every
    // platform.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral(
                 "The disk holding %1 is full: Fincaster cannot save anything there. Free some space on it "
                 "and try again.")
          .arg(shown);
    case EROFS:
    case EACCES:
    case EPERM:
      return QStringLiteral(
                 "The folder %1 is read-only: Fincaster cannot save anything there. Make it writable or "
                 "choose another application folder.")
          .arg(shown);
    default:
      return QStringLiteral("Fincaster cannot write in the folder %1: %2.")
          .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
  }
}

// The error number of writing one byte into a new file in `folder`, or 0.
int writeError(const QString& folder) {
#ifdef Q_OS_UNIX
  // The process id in the name keeps two running copies from probing the same file.
  const QByteArray probe =
      QFile::encodeName(folder + QStringLiteral("/.fincaster-write-test.%1").arg(QCoreApplication::applicationPid()));
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = 0;
  // fsync pushes the byte to the disk, so an error that shows only when data is written out is
  // caught too. A short write that leaves errno at 0 counts as EIO.
  if (::write(fd, "x", 1) != 1 || ::fsync(fd) != 0) error = errno == 0 ? EIO : errno;
  ::close(fd);
  ::unlink(probe.constData());
  return error;
#else
  QFile f(folder + QStringLiteral("/.fincaster-write-test"));
  const bool ok = f.open(QIODevice::WriteOnly) && f.write("x", 1) == 1 && f.flush();
  f.remove();
  if (ok) return 0;
  // With no error number here, the cause is inferred: no free bytes reads as ENOSPC, and anything
  // else as EACCES.
  return QStorageInfo(folder).bytesAvailable() == 0 ? ENOSPC : EACCES;
#endif
}

}  // namespace

QString cannotWriteMessage(const QString& folder) {
  const QString existing = existingFolderOf(folder);
  return messageFor(writeError(existing), existing);
}

QString writeFailureMessage(const QString& folder) {
  QString why = cannotWriteMessage(folder);
  if (!why.isEmpty()) return why;
  // If the probe now succeeds, the earlier failure has passed, so the user is asked to try again.
  return QStringLiteral("Fincaster could not write in the folder %1; try again.").arg(QDir::toNativeSeparators(folder));
}

QString unwritableDataMessage(const QString& home) {
  // Probes the data folder inside the application folder `home`.
  return writeFailureMessage(resolvePath(home, QLatin1String(kDataFolder)));
}

}  // namespace fc::data
