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

// Writes a new database file of ours at `target`: `fill` is given a new empty
// one beside it, made as the template is, to write its rows in; the file is
// then checked, flushed and put in place of `target` in one step, so an earlier
// file there stays as it was when anything fails. Throws DbError.
void writeDatabaseFile(const QString& target, const std::function<void(const QString& path)>& fill);

// Why `source` cannot be restored, or an empty string when it can: missing,
// unreadable, not a database, damaged, another program's, made by a newer
// version, or holding something that no version of this program makes
// (schema_check.h). An older file of ours with tables or columns missing can be
// restored: it is brought up to date on the way in.
QString restoreRefusal(const QString& source);

// Where the data of the application folder `home` is kept before a restore
// replaces it, for the time `stamp` ("yyyyMMdd-HHmmss").
QString safetyCopyPath(const QString& home, const QString& stamp);

// Copies `source`, which restoreRefusal() accepted, to the new file `copy`:
// checked again there and brought up to date, the user's file only read.
// Throws DbError, and leaves nothing at `copy` then.
void makeRestorableCopy(const QString& source, const QString& copy, const CopyProgress& progress = {}, int low = 0,
                        int high = 100);

struct RestoreResult {
  QString safetyCopy;  // the previous main database, kept in the Data folder
};

// Puts a checked copy of `source` in place of the main database of `home`, whose
// connections must all be closed. It takes the restore's turn (writers_lock.h),
// waiting for running writers as long as a writer would wait for it and calling
// `waiting` meanwhile. The new file is checked and brought up to date first;
// then the current database is kept as a safety copy, and the new one goes in
// by renaming a flushed temporary file, so the main database is at every moment
// either the old one or the new one, whole. Throws DbError naming the reason;
// nothing is replaced and nothing is left behind then.
RestoreResult restoreDatabase(const QString& home, const QString& source, const CopyProgress& progress = {},
                              const std::function<void()>& waiting = {});

}  // namespace fc::data
