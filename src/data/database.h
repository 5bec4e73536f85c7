#pragma once
// Opening, creating and checking database files.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "data/database_url.h"
#include "data/db_error.h"

namespace fc::data {

struct ConnectionSettings {
  QString driver = QStringLiteral("QSQLITE");
  QString path;  // the file for SQLite; the database name for a server
  QString connectionName = QStringLiteral("main");
  // The desk file's built-in password; it stays with the SQLite file and is
  // never sent to a server. Never logged or shown.
  QString password = defaultDatabasePassword();
  // Set for a server database: the connection uses the server's credentials only.
  std::optional<ServerAddress> server;
  // A password the user typed when the server asked for one, kept in memory
  // only; empty lets libpq take PGPASSWORD or the password file. Never logged.
  QString serverPassword;

  static QString defaultDatabasePassword();
};

// Opening a server database failed because the server wants a password and
// none was found: a program on a terminal or with a window may ask for one
// and try again.
class PasswordNeeded : public DbError {
 public:
  using DbError::DbError;
};

// Settings for the database `server`, or the main SQLite file `path` when empty.
ConnectionSettings connectionSettings(const std::optional<ServerAddress>& server, const QString& path,
                                      const QString& connectionName);

// Makes a new database file holding every table, empty, stamped as ours.
// Fails when the file exists.
void createEmptyDatabase(const QString& path);

// Opens a file made by this program: refuses a missing file, a file that is not
// a database, and a database of another program or of a newer version. A file
// of an older version is brought up to this one by the steps of migrations.h.
// Full durability. A server database is given the whole schema when it is
// empty and brought up to date like a file; throws PasswordNeeded when the
// server asks for a password that was not given.
QSqlDatabase openDatabase(const ConnectionSettings& settings);

// Connects to the server of `settings` and asks its version, changing
// nothing there, and closes the connection again: a test of an address.
// Throws PasswordNeeded or DbError saying why it failed.
QString serverVersion(const ConnectionSettings& settings);

// Closes and forgets a connection; errors are ignored.
void closeDatabase(const QString& connectionName);

struct MainDatabase {
  QString path;
  bool copiedTemplate = false;
};

// Makes sure the main database exists under the application folder, copying
// the template when it is missing; an existing file is never overwritten.
MainDatabase ensureMainDatabase(const QString& home);

}  // namespace fc::data
