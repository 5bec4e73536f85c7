#pragma once
// Files a report may never be written over: everything in the Data folder (the
// main database, the templates, a report database an earlier version left) and
// the template database.
#include <QString>

namespace fc::data {

// Whether writing `path` would write one of the application folder's own files.
// Symbolic links are followed, also a link to a file not yet there, and names
// compare without regard to case, as the program finds its files that way.
// A relative path is taken from the current folder.
bool isProtectedPath(const QString& home, const QString& path);

// The refusal to show for such a path.
QString protectedPathMessage(const QString& path);

}  // namespace fc::data
