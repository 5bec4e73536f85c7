#include "data/backup.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <filesystem>
#include <memory>

#include "data/app_home.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/leftover_files.h"
#include "data/schema.h"
#include "data/schema_check.h"
#include "data/writers_lock.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fc::data {

namespace {

QString shown(const QString& p) {
  return QDir::toNativeSeparators(p);
}

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// The last error on `db` in words a user can act on.
QString problemOf(sqlite3* db) {
  const QString said = sqliteProblem(sqlite3_errcode(db));
  return said.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : said;
}

// A handle on `path` of SQLite itself: the copy works page by page and reports
// its progress, which the Qt driver cannot.
Handle openFile(const QString& path, int flags, QString* error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
  Handle h(raw);
  if (rc != SQLITE_OK) {
    *error = raw ? problemOf(raw) : QStringLiteral("out of memory");
    return nullptr;
  }
  sqlite3_busy_timeout(raw, 5000);
  return h;
}

// The first column of the first row of `sql`; false when it fails.
bool pragmaText(sqlite3* db, const char* sql, QString* value) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    *value = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return false;
  }
  const int rc = sqlite3_step(st);
  const bool ok = rc == SQLITE_ROW;
  *value = ok ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
              : QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return ok;
}

// Why the file at `path` cannot be taken for a database, or empty.
QString headerRefusal(const QString& path, const QString& name) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("%1 cannot be read: %2.").arg(name, f.errorString());
  const QByteArray head = f.read(16);
  if (f.error() != QFileDevice::NoError) return QStringLiteral("%1 cannot be read: %2.").arg(name, f.errorString());
  if (head != QByteArray("SQLite format 3\0", 16)) return QStringLiteral("%1 is not a database file.").arg(name);
  return {};
}

// The first finding of an integrity check, without the schema name SQLite heads it with.
QString firstFinding(const QString& check) {
  for (const QString& line : check.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (!line.startsWith(QLatin1String("*** in database"))) return line.trimmed();
  return check.trimmed();
}

// Why a statement on `db`, the file `name`, failed: busy, unreadable or damaged.
QString readRefusal(sqlite3* db, const QString& name) {
  const int code = sqlite3_errcode(db);
  const QString problem = sqliteProblem(code);
  if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB || problem.isEmpty())
    return QStringLiteral("%1 is damaged and cannot be restored.").arg(name);
  return QStringLiteral("%1 cannot be read: %2.").arg(name, problem);
}

// Removes every file of `folder` matching `pattern`, with its journal: for
// leftovers that only a run holding the database alone could have left.
void removeAllOf(const QString& folder, const QString& pattern) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList({pattern, pattern + QStringLiteral("-journal")}, QDir::Files | QDir::Hidden))
    QFile::remove(dir.filePath(name));
}

// Flushes a file, or a folder's entries after a rename, to the medium.
bool syncPath(const QString& path) {
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#else
  QFile f(path);
  if (QFileInfo(path).isDir()) return true;  // folders cannot be flushed here; the rename itself is atomic
  return f.open(QIODevice::ReadWrite) && f.flush();
#endif
}

void removeCopy(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// Copies the database `from` into the new file `to` with SQLite's backup, then
// checks and flushes the copy. `sourceFlags` opens the source read-only when it
// is the user's file, read-write for our own (so a left-over journal is rolled back).
void copyChecked(const QString& from, const QString& to, int sourceFlags, const CopyProgress& progress, int low,
                 int high) {
  removeCopy(to);
  QString error;
  Handle src = openFile(from, sourceFlags, &error);
  if (!src) throw DbError(QStringLiteral("Cannot read %1: %2").arg(shown(from), error));
  Handle dst = openFile(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error);
  if (!dst) throw DbError(QStringLiteral("Cannot write %1: %2").arg(shown(to), error));
  sqlite3_backup* b = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
  if (!b) throw DbError(QStringLiteral("Cannot copy to %1: %2").arg(shown(to), problemOf(dst.get())));
  int rc = SQLITE_OK;
  for (int busy = 0; busy < 200;) {
    rc = sqlite3_backup_step(b, 256);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      ++busy;
      QThread::msleep(25);
      continue;
    }
    if (rc != SQLITE_OK) break;
    const int total = sqlite3_backup_pagecount(b);
    if (progress && total > 0) progress(low + (high - low) * (total - sqlite3_backup_remaining(b)) / total);
  }
  sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) {
    const QString said = sqliteProblem(rc);
    const QString why = said.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : said;
    dst.reset();
    removeCopy(to);
    throw DbError(QStringLiteral("Cannot copy %1 to %2: %3").arg(shown(from), shown(to), why));
  }
  src.reset();
  QString check;
  const bool checked = pragmaText(dst.get(), "PRAGMA integrity_check", &check) && check == QLatin1String("ok");
  dst.reset();
  if (!checked || !syncPath(to)) {
    removeCopy(to);
    throw DbError(QStringLiteral("The copy %1 could not be verified: %2")
                      .arg(shown(to), checked ? QStringLiteral("cannot flush it") : check));
  }
  if (progress) progress(high);
}

// Puts the flushed file `from` in place of `to` in one step.
void replaceWith(const QString& from, const QString& to) {
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
  if (ec) {
    removeCopy(from);
    throw DbError(QStringLiteral("Cannot replace %1: %2").arg(shown(to), QString::fromLocal8Bit(ec.message().c_str())));
  }
  syncPath(QFileInfo(to).absolutePath());
}

QString partialName(const QString& target, const QString& tag) {
  const QFileInfo fi(target);
  return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') + tag + QStringLiteral(".partial");
}

}  // namespace

void backupDatabase(const QString& source, const QString& target, const CopyProgress& progress) {
  if (target.trimmed().isEmpty()) throw DbError(QStringLiteral("No file to back up to was given."));
  const QFileInfo fi(target);
  if (!fi.absoluteDir().exists())
    throw DbError(QStringLiteral("The folder %1 does not exist.").arg(shown(fi.absolutePath())));
  if (fi.exists() && QFileInfo(source).canonicalFilePath() == fi.canonicalFilePath())
    throw DbError(QStringLiteral("The backup cannot be written over the database it copies."));
  if (fi.isDir()) throw DbError(QStringLiteral("%1 is a folder.").arg(shown(target)));
  // ".VAVOR.mdb.<pid>.partial": a backup killed before it finished left it.
  removeLeftovers(fi.absolutePath(),
                  QRegularExpression(QStringLiteral("^\\.") + QRegularExpression::escape(fi.fileName()) +
                                     QStringLiteral("\\.(\\d+)\\.partial(?:-journal)?$")));
  const QString partial = partialName(fi.absoluteFilePath(), QString::number(QCoreApplication::applicationPid()));
  copyChecked(source, partial, SQLITE_OPEN_READONLY, progress, 0, 100);
  replaceWith(partial, fi.absoluteFilePath());
}

QString restoreRefusal(const QString& source) {
  const QString name = shown(source);
  const QFileInfo fi(source);
  if (source.trimmed().isEmpty() || !fi.exists()) return QStringLiteral("The file %1 does not exist.").arg(name);
  if (!fi.isFile()) return QStringLiteral("%1 is not a file.").arg(name);
  if (QString refusal = headerRefusal(source, name); !refusal.isEmpty()) return refusal;
  QString error;
  Handle db = openFile(source, SQLITE_OPEN_READONLY, &error);
  if (!db) return QStringLiteral("%1 cannot be read: %2.").arg(name, error);
  QString appId, version;
  if (!pragmaText(db.get(), "PRAGMA application_id", &appId) || !pragmaText(db.get(), "PRAGMA user_version", &version))
    return readRefusal(db.get(), name);
  if (appId.toInt() != kApplicationId)
    return QStringLiteral("%1 is the database of another program, not a Fincaster database.").arg(name);
  if (version.toInt() > kSchemaVersion)
    return QStringLiteral("%1 was made by a newer version of Fincaster; update this program first.").arg(name);
  QString check;
  if (!pragmaText(db.get(), "PRAGMA integrity_check", &check)) return readRefusal(db.get(), name);
  if (check != QLatin1String("ok")) return QStringLiteral("%1 is damaged: %2").arg(name, firstFinding(check));
  return foreignSchemaObject(db.get(), name);
}

QString safetyCopyPath(const QString& home, const QString& stamp) {
  return resolvePath(home, QLatin1String(kDataFolder)) + QStringLiteral("/VAVOR.before-restore-") + stamp +
         QStringLiteral(".mdb");
}

void makeRestorableCopy(const QString& source, const QString& copy, const CopyProgress& progress, int low, int high) {
  copyChecked(source, copy, SQLITE_OPEN_READONLY, progress, low, high);
  // The copy is what goes in: checked again, in case the file changed since.
  QString error;
  Handle opened = openFile(copy, SQLITE_OPEN_READONLY, &error);
  const QString changed = opened ? foreignSchemaObject(opened.get(), shown(source)) : error;
  opened.reset();
  if (!changed.isEmpty()) {
    removeCopy(copy);
    throw DbError(changed);
  }
  // An older file takes the numbered steps since its version, as at start-up.
  try {
    ConnectionSettings s;
    s.path = copy;
    s.connectionName = QStringLiteral("restore-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    { openDatabase(s); }
    closeDatabase(s.connectionName);
  } catch (const DbError& e) {
    removeCopy(copy);
    throw DbError(QStringLiteral("%1 could not be brought up to date, so nothing was restored: %2")
                      .arg(shown(source), e.message()));
  }
  if (!syncPath(copy)) {
    removeCopy(copy);
    throw DbError(QStringLiteral("Cannot flush %1 to the disk.").arg(shown(copy)));
  }
}

void writeDatabaseFile(const QString& target, const std::function<void(const QString& path)>& fill) {
  if (target.trimmed().isEmpty()) throw DbError(QStringLiteral("No file to back up to was given."));
  const QFileInfo fi(target);
  if (!fi.absoluteDir().exists())
    throw DbError(QStringLiteral("The folder %1 does not exist.").arg(shown(fi.absolutePath())));
  if (fi.isDir()) throw DbError(QStringLiteral("%1 is a folder.").arg(shown(target)));
  removeLeftovers(fi.absolutePath(),
                  QRegularExpression(QStringLiteral("^\\.") + QRegularExpression::escape(fi.fileName()) +
                                     QStringLiteral("\\.(\\d+)\\.partial(?:-journal)?$")));
  const QString partial = partialName(fi.absoluteFilePath(), QString::number(QCoreApplication::applicationPid()));
  removeCopy(partial);
  try {
    createEmptyDatabase(partial);
  } catch (const DbError& e) {
    removeCopy(partial);
    throw DbError(QStringLiteral("Cannot write %1: %2").arg(shown(target), e.message()));
  }
  try {
    fill(partial);
    QString error;
    Handle made = openFile(partial, SQLITE_OPEN_READONLY, &error);
    QString check;
    const bool checked =
        made && pragmaText(made.get(), "PRAGMA integrity_check", &check) && check == QLatin1String("ok");
    made.reset();
    if (!checked || !syncPath(partial))
      throw DbError(QStringLiteral("The copy %1 could not be verified: %2")
                        .arg(shown(target), checked ? QStringLiteral("cannot flush it") : check + error));
  } catch (const DbError&) {
    removeCopy(partial);
    throw;
  }
  replaceWith(partial, fi.absoluteFilePath());
}

RestoreResult restoreDatabase(const QString& home, const QString& source, const CopyProgress& progress,
                              const std::function<void()>& waiting) {
  // Everything that can refuse the file runs before anything is written.
  if (const QString refusal = restoreRefusal(source); !refusal.isEmpty()) throw DbError(refusal);
  const QString main = resolvePath(home, QLatin1String(kMainDatabase));
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  // Writers finish first, and none starts until the new file is in place.
  const DatabaseTurn turn(main, Turn::Restore, waiting);
  // No other restore can run now: what one left is a leftover.
  removeAllOf(dataDir, QStringLiteral(".VAVOR.before-restore-*.copying.partial"));
  const QString incoming = partialName(main, QStringLiteral("restoring"));
  makeRestorableCopy(source, incoming, progress, 0, 45);
  RestoreResult result;
  if (QFileInfo::exists(main)) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    result.safetyCopy = safetyCopyPath(home, stamp);
    // Two restores in one second keep both earlier databases.
    for (int n = 2; QFileInfo::exists(result.safetyCopy); ++n)
      result.safetyCopy = safetyCopyPath(home, stamp + QStringLiteral("-%1").arg(n));
    const QString partial = partialName(result.safetyCopy, QStringLiteral("copying"));
    try {
      copyChecked(main, partial, SQLITE_OPEN_READWRITE, progress, 45, 90);
      replaceWith(partial, result.safetyCopy);
    } catch (const DbError&) {
      removeCopy(incoming);
      throw;
    }
  }
  replaceWith(incoming, main);
  if (progress) progress(100);
  return result;
}

}  // namespace fc::data
