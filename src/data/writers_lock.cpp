#include "data/writers_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <map>
#include <mutex>

#include "data/db_error.h"
#include "data/folder_access.h"
#include "data/instance_lock.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#error "The writers' lock needs flock(); give this platform its own (LockFileEx on Windows)."
#endif

namespace fc::data {

struct DatabaseTurn::Held {
  int fd = -1;
  Turn turn = Turn::Write;
  ~Held() {
    if (fd >= 0) ::close(fd);  // closing the last descriptor frees the lock
  }
};

namespace {

constexpr int kRetryMs = 50;

// Turns this process holds, by lock file, so that a write inside a command
// that already holds its turn shares it instead of queueing behind itself.
std::mutex registryMutex;
std::map<QString, std::weak_ptr<DatabaseTurn::Held>>& registry() {
  static std::map<QString, std::weak_ptr<DatabaseTurn::Held>> held;
  return held;
}

bool sameFile(int fd, const QByteArray& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

QString refusal(Turn turn, const QString& lockPath) {
  const QString folder = QDir::toNativeSeparators(QFileInfo(lockPath).absolutePath());
  const QString file = QDir::toNativeSeparators(lockPath);
  if (turn == Turn::Write)
    return QStringLiteral(
               "A restore of the database in %1 is running and has not finished after %2 seconds; nothing was "
               "written. Try again when it has finished. (The restore holds the lock file %3. That lock ends "
               "by itself with the program that holds it, so it is never left behind: \"fuser -v %3\" names "
               "that program, and ending it clears the lock.)")
        .arg(folder, QString::number(lockWaitSeconds()), file);
  return QStringLiteral(
             "Programs writing to the database in %1 have not finished after %2 seconds; nothing was restored. "
             "Try again when they have finished. (They hold the lock file %3. That lock ends by itself with "
             "the programs that hold it, so it is never left behind: \"fuser -v %3\" names them, and ending "
             "them clears the lock.)")
      .arg(folder, QString::number(lockWaitSeconds()), file);
}

// Locks the file at `path` shared or alone, waiting until `deadline`. A lock
// file deleted and made anew while we waited is locked again at its new self,
// so deleting it never lets two kinds in at once.
std::shared_ptr<DatabaseTurn::Held> lockFile(const QString& path, Turn turn, const QDeadlineTimer& deadline,
                                             const std::function<void()>& waiting) {
  const QByteArray name = QFile::encodeName(path);
  const int operation = (turn == Turn::Write ? LOCK_SH : LOCK_EX) | LOCK_NB;
  for (;;) {
    auto held = std::make_shared<DatabaseTurn::Held>();
    held->turn = turn;
    held->fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock() needs no write access: a lock file made by another user still serves.
    if (held->fd < 0) held->fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (held->fd < 0) throw DbError(writeFailureMessage(QFileInfo(path).absolutePath()));
    int rc;
    do {
      rc = ::flock(held->fd, operation);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
      if (sameFile(held->fd, name)) return held;
      continue;
    }
    // A file system without locks (some network shares) cannot take turns; the
    // program's own instance lock still keeps a restore from the open program.
    if (errno != EWOULDBLOCK) return held;
    if (deadline.hasExpired()) throw DbError(refusal(turn, path));
    if (waiting) waiting();
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 1, kRetryMs)));
  }
}

}  // namespace

QString writersLockPath(const QString& databasePath) {
  return QDir::cleanPath(QFileInfo(databasePath).absolutePath() + QStringLiteral("/.writers.lock"));
}

DatabaseTurn::DatabaseTurn(const QString& databasePath, Turn turn, const std::function<void()>& waiting) {
  const QString path = writersLockPath(databasePath);
  {
    const std::lock_guard guard(registryMutex);
    if (std::shared_ptr<Held> mine = registry()[path].lock()) {
      if (turn == Turn::Write || mine->turn == Turn::Restore) {
        held_ = std::move(mine);
        return;
      }
      throw DbError(QStringLiteral("A restore cannot start while this program is writing to the database "
                                   "(lock file %1); try again when the save has finished.")
                        .arg(QDir::toNativeSeparators(path)));
    }
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw DbError(writeFailureMessage(QFileInfo(path).absolutePath()));
  std::shared_ptr<Held> held = lockFile(path, turn, QDeadlineTimer(qint64(lockWaitSeconds()) * 1000), waiting);
  const std::lock_guard guard(registryMutex);
  registry()[path] = held;
  held_ = std::move(held);
}

DatabaseTurn::~DatabaseTurn() {
  const std::lock_guard guard(registryMutex);
  held_.reset();
}

}  // namespace fc::data
