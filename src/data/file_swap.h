#pragma once
// A report database is built as a new file beside the old one and only then put
// in its place, so a report never reads a half-built or stale file.
#include <QString>
#include <functional>

namespace fc::data {

// Removes a leftover "<target>.new", has `build` write that file, then replaces
// `target` with it. On any failure the new file is removed and DbError is thrown
// with a text made by `failure(what, detail)`; an exception of `build` passes on.
void buildThenReplace(const QString& target, const std::function<void(const QString& fresh)>& build,
                      const std::function<QString(const QString& what, const QString& detail)>& failure);

}  // namespace fc::data
