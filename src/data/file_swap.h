#pragma once
// A report database is built as a new file beside the old one and only then put
// in its place, so a report never reads a half-built or stale file.
#include <QString>
#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace fc::data {

using BuildFailure = std::function<QString(const QString& what, const QString& detail)>;

// Removes a leftover "<target>.new", has `build` write that file, then replaces
// `target` with it. On any failure the new file is removed and DbError is thrown
// with a text made by `failure(what, detail)`; an exception of `build` passes on.
void buildThenReplace(const QString& target, const std::function<void(const QString& fresh)>& build,
                      const BuildFailure& failure);

// A statement of such a build: when it fails, DbError with `failure(what, the driver's message)`.
void execBuilding(QSqlQuery& q, const QString& what, const BuildFailure& failure);
void execBuilding(QSqlDatabase& db, const QString& sql, const QString& what, const BuildFailure& failure);

}  // namespace fc::data
