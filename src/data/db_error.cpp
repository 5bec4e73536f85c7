/*
 * Turns driver errors into sentences a user can act on. sqlProblem tells a server's five-character
 * SQLSTATE from SQLite's numeric code by its length. It routes the code to serverProblem or
 * sqliteProblem, and falls back to the driver's own text, squeezed to single spaces, when neither
 * gives a sentence.
 */
#include "data/db_error.h"

#include <sqlite3.h>

#include <QSqlError>

namespace fc::data {

QString sqliteProblem(int resultCode) {
  // SQLite's extended result codes keep the primary code in their low byte, so every variant of,
  // say, SQLITE_IOERR lands on its case.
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
    // Any other code gives an empty string, so the caller keeps the driver's text.
    default:
      return {};
  }
}

QString serverProblem(const QString& state) {
  if (state == QLatin1String("53100")) return QStringLiteral("the database server's disk is full");
  if (state == QLatin1String("40001") || state == QLatin1String("40P01"))
    return QStringLiteral("another user was changing the same figures at the same moment. Try again");
  if (state == QLatin1String("28P01") || state == QLatin1String("28000"))
    return QStringLiteral("the server refused the user name or password");
  if (state == QLatin1String("3D000")) return QStringLiteral("the server has no database of that name");
  if (state == QLatin1String("25006")) return QStringLiteral("the connection may only read");
  // Whole classes are matched by prefix: 08 is connection exceptions and 57P is operator
  // intervention such as a shutdown. The codes above are matched exactly.
  if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
    return QStringLiteral("the connection to the database server was lost or refused");
  return {};
}

QString sqlProblem(const QSqlError& error) {
  const QString native = error.nativeErrorCode();
  // A server's code is a five-character SQLSTATE ("40001"); SQLite's is a
  // number of at most four digits.
  if (native.size() == 5) {
    if (QString problem = serverProblem(native); !problem.isEmpty()) return problem;
    // The server's own message is preferred; text() is used only when the driver gives none.
    return error.databaseText().isEmpty() ? error.text().simplified() : error.databaseText().simplified();
  }
  bool numeric = false;
  const int code = native.toInt(&numeric);
  // A code that is not a number, or is empty, skips sqliteProblem and goes straight to the
  // driver's text.
  QString problem = numeric ? sqliteProblem(code) : QString();
  if (!problem.isEmpty()) return problem;
  QString text = error.text();
  // SQLite heads some texts with the name of the schema; it means nothing to a user.
  text.remove(QStringLiteral("*** in database main ***"));
  return text.simplified();
}

}  // namespace fc::data
