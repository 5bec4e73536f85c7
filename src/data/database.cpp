#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <optional>

#include "data/app_home.h"
#include "data/db_error.h"
#include "data/folder_access.h"
#include "data/migrations.h"
#include "data/schema.h"
#include "data/server_schema.h"
#include "data/writers_lock.h"

namespace fc::data {

namespace {

QString nativePath(const QString& p) {
  return QDir::toNativeSeparators(p);
}

// For statements whose result is not read. Any failure is reported as the database not being
// brought up to date, naming the file or database.
void exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw DbError(QStringLiteral("The database %1 could not be brought up to date: %2")
                      .arg(nativePath(db.databaseName()), sqlProblem(q.lastError())));
}

// Why the file at `shownPath` could not be opened, from a failed statement.
QString openProblem(const QSqlError& error, const QString& shownPath) {
  return QStringLiteral("Cannot open the database %1: %2.").arg(shownPath, sqlProblem(error));
}

int pragmaInt(QSqlDatabase& db, const char* pragma, const QString& shownPath) {
  QSqlQuery q(db);
  // A missing result row counts as a failure too.
  if (!q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))) || !q.next())
    throw DbError(openProblem(q.lastError(), shownPath));
  return q.value(0).toInt();
}

// Why the file at `path` is not an SQLite database we can read, or empty.
QString headerProblem(const QString& path, const QString& shownPath) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QStringLiteral("The database %1 cannot be read: %2.").arg(shownPath, f.errorString());
  // Every SQLite 3 file begins with a fixed 16-byte string. A shorter or empty file reads fewer
  // bytes and fails the comparison.
  const QByteArray head = f.read(16);
  if (f.error() != QFileDevice::NoError)
    return QStringLiteral("The database %1 cannot be read: %2.").arg(shownPath, f.errorString());
  if (head != QByteArray("SQLite format 3\0", 16))
    return QStringLiteral("%1 is not a database file, or it is damaged.").arg(shownPath);
  return {};
}

// Makes whole a file of ours that lacks tables or columns of the version it
// carries (one stamped before the numbered steps, or trimmed by hand): the
// steps of migrations.cpp change the tables a file has; this adds the ones it
// has not, at the current definition.
void addMissingTablesAndColumns(QSqlDatabase& db) {
  const QStringList existing = db.tables();
  for (const TableDef& t : schemaTables()) {
    bool found = false;
    // Compared without regard to case, so a stored table whose name differs only in case counts as
    // present.
    for (const QString& e : existing)
      if (e.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) found = true;
    if (!found) {
      // A missing table is created whole at its current definition, so its columns need no further
      // check.
      exec(db, createTableSql(t, false));
      continue;
    }
    // The table's columns are read once: asking for each column anew made
    // every start of the program (and every command-line run) read them all
    // over a thousand times.
    const QSqlRecord present = storedColumns(db, QLatin1String(t.name));
    for (const ColumnDef& c : t.columns) {
      if (present.indexOf(QLatin1String(c.name)) >= 0) continue;
      // A failure is rethrown with the database's name in front, so the message says which one
      // could not be updated.
      try {
        addColumnIfMissing(db, QLatin1String(t.name), QLatin1String(c.name), qPrintable(columnTypeSql(c)));
      } catch (const DbError& e) {
        throw DbError(QStringLiteral("The database %1 could not be brought up to date: %2")
                          .arg(nativePath(db.databaseName()), e.message()));
      }
    }
  }
}

void ensureIndexes(QSqlDatabase& db) {
  // On a server only the tables' owner may make an index, even one that is
  // there already, and the firm's staff own none: so they are looked for first.
  const QStringList present = isServer(db) ? serverIndexNames(db) : QStringList{};
  // On SQLite `present` is empty, and IF NOT EXISTS alone skips existing indexes. On a server,
  // each declared name is lower-cased before it is looked up.
  for (const IndexDef& ix : schemaIndexes())
    if (!present.contains(ix.name.toLower()))
      exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(sqlName(ix.name), sqlName(ix.table), sqlName(ix.column)));
}

QSqlDatabase addConnection(const ConnectionSettings& s) {
  // A connection already registered under this name is closed and removed first, so the new
  // settings replace it.
  if (QSqlDatabase::contains(s.connectionName)) closeDatabase(s.connectionName);
  if (s.server) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), s.connectionName);
    db.setHostName(s.server->host);
    db.setPort(s.server->port);
    db.setUserName(s.server->user);
    db.setDatabaseName(s.server->database);
    // connect_timeout bounds, in seconds, how long open waits for a server that does not answer.
    db.setConnectOptions(
        QStringLiteral("sslmode=%1;connect_timeout=15;application_name=fincaster").arg(s.server->sslMode));
    if (!s.serverPassword.isEmpty()) db.setPassword(s.serverPassword);
    return db;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, s.connectionName);
  db.setDatabaseName(s.path);
  return db;
}

// Recognised by the server's message text, searched in both the database's part and the full error
// text.
bool wantsPassword(const QSqlError& error) {
  return error.databaseText().contains(QLatin1String("no password supplied")) ||
         error.text().contains(QLatin1String("no password supplied"));
}

// A server database: the schema made or brought up to date, each part in a
// turn of its own so that programs opening it at once do not collide.
void prepareServer(QSqlDatabase& db, const QString& shown) {
  // The server's notes ("already exists, skipping") would reach the terminal.
  exec(db, QStringLiteral("SET client_min_messages = warning"));
  // The stored schema version comes from prepareServerDatabase, and the migration steps run from
  // it before the schema turn begins.
  const int version = prepareServerDatabase(db, shown);
  runMigrations(db, version, shown);
  beginSchemaTurn(db);
  try {
    addMissingTablesAndColumns(db);
    ensureIndexes(db);
    ensureCompanySequence(db);
    // The turn ends with an explicit COMMIT. Any failure inside it is rolled back before the error
    // goes on, so partial additions are not kept.
    exec(db, QStringLiteral("COMMIT"));
  } catch (const DbError&) {
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    throw;
  }
}

}  // namespace

// A non-empty environment variable overrides the built-in value.
QString ConnectionSettings::defaultDatabasePassword() {
  const QByteArray fromEnv = qgetenv("FINCASTER_DB_PASSWORD");
  return fromEnv.isEmpty() ? QStringLiteral("TRBWNX581") : QString::fromUtf8(fromEnv);
}

void createEmptyDatabase(const QString& path) {
  if (QFileInfo::exists(path)) throw DbError(QStringLiteral("%1 already exists.").arg(nativePath(path)));
  // A fresh unique connection name keeps this from disturbing any open connection.
  const QString name = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) {
      const QString err = db.lastError().text();
      // The handle is dropped before removeDatabase, since Qt keeps a connection that a live
      // QSqlDatabase still refers to.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      throw DbError(QStringLiteral("Cannot create %1: %2").arg(nativePath(path), err));
    }
    try {
      // The stamps are written first, so the new file carries the id and version that openDatabase
      // checks.
      exec(db, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
      exec(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
      db.transaction();
      for (const TableDef& t : schemaTables()) exec(db, createTableSql(t, false));
      ensureIndexes(db);
      if (!db.commit()) throw DbError(db.lastError().text());
    } catch (const DbError&) {
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      // On any failure the half-made file is deleted, so a retry does not meet "already exists".
      QFile::remove(path);
      throw;
    }
    db.close();
  }
  // Called after the inner scope has ended, so no handle to the connection remains.
  QSqlDatabase::removeDatabase(name);
}

ConnectionSettings connectionSettings(const std::optional<ServerAddress>& server, const QString& path,
                                      const QString& connectionName) {
  ConnectionSettings s;
  s.connectionName = connectionName;
  if (server) {
    s.driver = QStringLiteral("QPSQL");
    s.server = server;
    // For a server, path holds the database name and the driver becomes QPSQL; otherwise the
    // default driver stays.
    s.path = server->database;
  } else {
    s.path = path;
  }
  return s;
}

QSqlDatabase openDatabase(const ConnectionSettings& s) {
  if (s.server) {
    const QString shown = s.server->shown();
    QSqlDatabase db = addConnection(s);
    if (!db.open()) {
      const QSqlError error = db.lastError();
      // The handle is released before closeDatabase removes the connection.
      db = QSqlDatabase();
      closeDatabase(s.connectionName);
      // A missing password is told apart as PasswordNeeded, so the caller can ask for one and
      // retry.
      if (wantsPassword(error))
        throw PasswordNeeded(QStringLiteral("The database server %1 asks for a password.").arg(shown));
      throw DbError(openProblem(error, shown));
    }
    try {
      prepareServer(db, shown);
    } catch (const DbError&) {
      db = QSqlDatabase();
      closeDatabase(s.connectionName);
      throw;
    }
    return db;
  }
  const QString shown = nativePath(s.path);
  if (s.driver == QLatin1String("QSQLITE")) {
    if (!QFileInfo::exists(s.path)) throw DbError(QStringLiteral("The database %1 does not exist.").arg(shown));
    // The header is read before SQLite opens the file, so a foreign or empty file is refused
    // without being opened as a database.
    if (const QString problem = headerProblem(s.path, shown); !problem.isEmpty()) throw DbError(problem);
  }
  // Opening brings an older file up to date, which writes to it.
  std::optional<DatabaseTurn> turn;
  // The write turn lasts until the function returns and covers the migrations. The server branch
  // takes none here.
  if (s.driver == QLatin1String("QSQLITE")) turn.emplace(s.path, Turn::Write);
  QSqlDatabase db = addConnection(s);
  if (!db.open()) {
    const QString err = openProblem(db.lastError(), shown);
    closeDatabase(s.connectionName);
    throw DbError(err);
  }
  try {
    if (s.driver == QLatin1String("QSQLITE")) {
      if (pragmaInt(db, "application_id", shown) != kApplicationId)
        throw DbError(QStringLiteral("%1 is not a Fincaster database.").arg(shown));
      const int version = pragmaInt(db, "user_version", shown);
      if (version > kSchemaVersion)
        throw DbError(QStringLiteral("%1 was made by a newer version of Fincaster.").arg(shown));
      QSqlQuery q(db);
      // quick_check returns "ok" in its first row for a sound file; anything else is treated as
      // damage.
      if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) throw DbError(openProblem(q.lastError(), shown));
      if (q.value(0).toString() != QLatin1String("ok")) throw DbError(QStringLiteral("%1 is damaged.").arg(shown));
      // Releases the check's result before the statements that write.
      q.finish();
      exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
      exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
      exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
      runMigrations(db, version, shown);
    }
    // For any non-server driver. A driver other than QSQLITE skips the checks above and gets only
    // these two steps.
    addMissingTablesAndColumns(db);
    ensureIndexes(db);
  } catch (const DbError&) {
    db = QSqlDatabase();
    closeDatabase(s.connectionName);
    throw;
  }
  return db;
}

QString serverVersion(const ConnectionSettings& s) {
  if (!s.server) throw DbError(QStringLiteral("No database server was named."));
  const QString shown = s.server->shown();
  QString version;
  QString problem;
  bool password = false;
  {
    // The connection lives in an inner scope, so every handle is gone before closeDatabase removes
    // it. The outcome is kept in locals and thrown afterwards.
    QSqlDatabase db = addConnection(s);
    if (!db.open()) {
      password = wantsPassword(db.lastError());
      problem = openProblem(db.lastError(), shown);
    } else {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SHOW server_version")) && q.next())
        version = q.value(0).toString();
      else
        problem = openProblem(q.lastError(), shown);
    }
  }
  closeDatabase(s.connectionName);
  // A missing password takes precedence over any other problem.
  if (password) throw PasswordNeeded(QStringLiteral("The database server %1 asks for a password.").arg(shown));
  if (!problem.isEmpty()) throw DbError(problem);
  return version;
}

void closeDatabase(const QString& connectionName) {
  if (!QSqlDatabase::contains(connectionName)) return;
  {
    // The false argument fetches the handle without opening it.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
}

MainDatabase ensureMainDatabase(const QString& home) {
  MainDatabase result;
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  result.path = resolvePath(home, QLatin1String(kMainDatabase));
  // An existing file is returned as is, with copiedTemplate false.
  if (QFileInfo::exists(result.path)) return result;
  const QString templ = resolvePath(home, QLatin1String(kTemplateFile));
  if (!QFileInfo::exists(templ)) {
    // A folder that cannot be written was not given its template either.
    if (const QString why = cannotWriteMessage(home); !why.isEmpty()) throw DbError(why);
    // Reached only when the folder can be written, so the message names the missing template.
    throw DbError(QStringLiteral("The main database %1 is missing, and so is the empty template %2 to make it from.")
                      .arg(nativePath(result.path), nativePath(templ)));
  }
  if (!QDir().mkpath(dataDir)) throw DbError(writeFailureMessage(dataDir));
  if (!QFile::copy(templ, result.path)) throw DbError(writeFailureMessage(dataDir));
  // A template installed read-only must not make the working copy read-only.
  QFile::setPermissions(result.path,
                        QFile::permissions(result.path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
  result.copiedTemplate = true;
  return result;
}

}  // namespace fc::data
