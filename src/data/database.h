#pragma once
// Opening, creating and checking database files.
#include <QSqlDatabase>
#include <QString>

namespace fc::data {

struct ConnectionSettings {
  QString driver = QStringLiteral("QSQLITE");
  QString path;  // the file for SQLite; the database name for a server
  QString connectionName = QStringLiteral("main");
  // Carried for a server connection; the embedded SQLite file takes none. Never
  // logged or shown.
  QString password = defaultDatabasePassword();

  static QString defaultDatabasePassword();
};

// Makes a new database file holding every table, empty, stamped as ours.
// Fails when the file exists.
void createEmptyDatabase(const QString& path);

// Opens a file made by this program: refuses a missing file, a file that is not
// a database, and a database of another program or of a newer version. A file
// of an older version is brought up to this one by the steps of migrations.h.
// Full durability.
QSqlDatabase openDatabase(const ConnectionSettings& settings);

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
