/*
 * Builds a file under a side name "<target>.new" and then swaps it in for the target. Every
 * failure becomes a DbError whose wording comes from the caller's BuildFailure callback. Each
 * error path removes the side file first. execBuilding runs one statement of such a build and
 * raises the same kind of error with the driver's text.
 */
#include "data/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "data/db_error.h"

namespace fc::data {

void buildThenReplace(const QString& target, const std::function<void(const QString& fresh)>& build,
                      const BuildFailure& failure) {
  const QString fresh = target + QStringLiteral(".new");
  // A leftover from an earlier broken build is removed first, so `build` always starts with no
  // file there.
  if (QFileInfo::exists(fresh) && !QFile::remove(fresh))
    throw DbError(failure(QDir::toNativeSeparators(fresh), QStringLiteral("the file cannot be deleted")));
  try {
    build(fresh);
  } catch (...) {
    QFile::remove(fresh);
    throw;
  }
  // The old target is deleted before the rename because QFile::rename does not overwrite an
  // existing file; between these two steps no file stands at `target`.
  if (QFileInfo::exists(target) && !QFile::remove(target)) {
    QFile::remove(fresh);
    throw DbError(failure(QDir::toNativeSeparators(target),
                          QStringLiteral("the previous report database cannot be deleted; it may be open elsewhere")));
  }
  if (!QFile::rename(fresh, target)) {
    QFile::remove(fresh);
    throw DbError(failure(QDir::toNativeSeparators(target), QStringLiteral("the new file cannot be put in place")));
  }
}

void execBuilding(QSqlQuery& q, const QString& what, const BuildFailure& failure) {
  // The detail is the driver's raw text, not sqlProblem(), so the caller's `failure` gets the
  // statement's own error.
  if (!q.exec()) throw DbError(failure(what, q.lastError().text()));
}

void execBuilding(QSqlDatabase& db, const QString& sql, const QString& what, const BuildFailure& failure) {
  QSqlQuery q(db);
  q.prepare(sql);
  execBuilding(q, what, failure);
}

}  // namespace fc::data
