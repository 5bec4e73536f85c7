#pragma once
// Backing up the main database and restoring a copy over it, so that no step can
// leave a half-written database behind or take in a file that is not ours.
#include <QString>
#include <functional>

namespace fc::data {

// Called while copying with the share done, 0 to 100.
using CopyProgress = std::function<void(int percent)>;

// Copies the database `source` to `target` through a temporary file beside the
// target: a consistent copy even while the program has the file open, checked
// for damage and flushed to the medium before it replaces the target. Throws
// DbError; on failure an existing file at `target` is left as it was.
void backupDatabase(const QString& source, const QString& target, const CopyProgress& progress = {});

// Why `source` cannot be restored, or an empty string when it can: missing, not
// a database, damaged, another program's, or made by a newer version.
QString restoreRefusal(const QString& source);

// Where the data of the application folder `home` is kept before a restore
// replaces it, for the time `stamp` ("yyyyMMdd-HHmmss").
QString safetyCopyPath(const QString& home, const QString& stamp);

struct RestoreResult {
  QString safetyCopy;  // the previous main database, kept in the Data folder
};

// Puts a checked copy of `source` in place of the main database of `home`, whose
// connections must all be closed. The current database is first kept as a
// safety copy; the new one goes in by renaming a flushed temporary file, so the
// main database is at every moment either the old one or the new one, whole.
// Throws DbError naming the reason; nothing is replaced then.
RestoreResult restoreDatabase(const QString& home, const QString& source, const CopyProgress& progress = {});

}  // namespace fc::data
