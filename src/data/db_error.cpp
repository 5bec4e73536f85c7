#include "data/db_error.h"

#include <sqlite3.h>

#include <QSqlError>

namespace fc::data {

QString sqliteProblem(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("the database is busy: another program is writing to it. Try again when it has finished");
    case SQLITE_FULL:
      return QStringLiteral("the disk is full. Free some space and try again");
    case SQLITE_READONLY:
      return QStringLiteral("the database file or its folder is read-only");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return QStringLiteral("the file cannot be opened: it is missing, or you may not read or write it");
    case SQLITE_IOERR:
      return QStringLiteral("the disk could not be read or written");
    case SQLITE_CORRUPT:
      return QStringLiteral("the database is damaged");
    case SQLITE_NOTADB:
      return QStringLiteral("it is not a database file");
    case SQLITE_NOMEM:
      return QStringLiteral("the computer ran out of memory");
    default:
      return {};
  }
}

QString sqlProblem(const QSqlError& error) {
  bool numeric = false;
  const int code = error.nativeErrorCode().toInt(&numeric);
  QString problem = numeric ? sqliteProblem(code) : QString();
  if (!problem.isEmpty()) return problem;
  QString text = error.text();
  // SQLite heads some texts with the name of the schema; it means nothing to a user.
  text.remove(QStringLiteral("*** in database main ***"));
  return text.simplified();
}

}  // namespace fc::data
