#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "data/app_home.h"
#include "data/db_error.h"
#include "data/schema.h"

namespace fc::data {

namespace {

QString nativePath(const QString& p) {
  return QDir::toNativeSeparators(p);
}

void exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw DbError(QStringLiteral("Database statement failed: %1").arg(q.lastError().text()));
}

int pragmaInt(QSqlDatabase& db, const char* pragma, const QString& shownPath) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))) || !q.next())
    throw DbError(QStringLiteral("%1 is damaged or not a database: %2").arg(shownPath, q.lastError().text()));
  return q.value(0).toInt();
}

bool looksLikeSqlite(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Adds what a file made by an earlier build lacks, so older files keep working.
void addMissingTablesAndColumns(QSqlDatabase& db) {
  const QStringList existing = db.tables();
  for (const TableDef& t : schemaTables()) {
    bool found = false;
    for (const QString& e : existing)
      if (e.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) found = true;
    if (!found) {
      exec(db, createTableSql(t, false));
      continue;
    }
    const QSqlRecord rec = db.record(QLatin1String(t.name));
    for (const ColumnDef& c : t.columns) {
      bool has = false;
      for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) has = true;
      if (!has) {
        exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(quoteIdent(QLatin1String(t.name)), quoteIdent(QLatin1String(c.name)),
                          QLatin1String(sqlType(c.type))));
      }
    }
  }
}

// Every screen and report reads a company's rows; an index keeps that quick when
// a firm keeps thousands of companies in one file.
void ensureIndexes(QSqlDatabase& db) {
  for (const TableDef& t : schemaTables()) {
    if (!t.primaryKey.empty()) continue;
    bool hasCmpno = false;
    for (const ColumnDef& c : t.columns)
      if (QLatin1String(c.name).compare(QLatin1String("cmpno"), Qt::CaseInsensitive) == 0) hasCmpno = true;
    if (!hasCmpno) continue;
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (cmpno)")
                 .arg(quoteIdent(QStringLiteral("ix_%1_cmpno").arg(QLatin1String(t.name))),
                      quoteIdent(QLatin1String(t.name))));
  }
}

QSqlDatabase addConnection(const ConnectionSettings& s) {
  if (QSqlDatabase::contains(s.connectionName)) closeDatabase(s.connectionName);
  QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, s.connectionName);
  db.setDatabaseName(s.path);
  if (s.driver != QLatin1String("QSQLITE")) db.setPassword(s.password);
  return db;
}

}  // namespace

QString ConnectionSettings::defaultDatabasePassword() {
  const QByteArray fromEnv = qgetenv("FINCASTER_DB_PASSWORD");
  return fromEnv.isEmpty() ? QStringLiteral("TRBWNX581") : QString::fromUtf8(fromEnv);
}

void createEmptyDatabase(const QString& path) {
  if (QFileInfo::exists(path)) throw DbError(QStringLiteral("%1 already exists.").arg(nativePath(path)));
  const QString name = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) {
      const QString err = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      throw DbError(QStringLiteral("Cannot create %1: %2").arg(nativePath(path), err));
    }
    try {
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
      QFile::remove(path);
      throw;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

QSqlDatabase openDatabase(const ConnectionSettings& s) {
  const QString shown = nativePath(s.path);
  if (s.driver == QLatin1String("QSQLITE")) {
    if (!QFileInfo::exists(s.path)) throw DbError(QStringLiteral("The database %1 does not exist.").arg(shown));
    if (!looksLikeSqlite(s.path))
      throw DbError(QStringLiteral("%1 is not a database file, or it is damaged.").arg(shown));
  }
  QSqlDatabase db = addConnection(s);
  if (!db.open()) {
    const QString err = db.lastError().text();
    closeDatabase(s.connectionName);
    throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(shown, err));
  }
  try {
    if (s.driver == QLatin1String("QSQLITE")) {
      if (pragmaInt(db, "application_id", shown) != kApplicationId)
        throw DbError(QStringLiteral("%1 is not a Fincaster database.").arg(shown));
      const int version = pragmaInt(db, "user_version", shown);
      if (version > kSchemaVersion)
        throw DbError(QStringLiteral("%1 was made by a newer version of Fincaster.").arg(shown));
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
        throw DbError(QStringLiteral("%1 is damaged.").arg(shown));
      q.finish();
      exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
      exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
      exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
      if (version < kSchemaVersion) exec(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    }
    addMissingTablesAndColumns(db);
    ensureIndexes(db);
  } catch (const DbError&) {
    db = QSqlDatabase();
    closeDatabase(s.connectionName);
    throw;
  }
  return db;
}

void closeDatabase(const QString& connectionName) {
  if (!QSqlDatabase::contains(connectionName)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
}

MainDatabase ensureMainDatabase(const QString& home) {
  MainDatabase result;
  const QString dataDir = resolvePath(home, QLatin1String(kDataFolder));
  result.path = resolvePath(home, QLatin1String(kMainDatabase));
  if (QFileInfo::exists(result.path)) return result;
  const QString templ = resolvePath(home, QLatin1String(kTemplateFile));
  if (!QFileInfo::exists(templ))
    throw DbError(QStringLiteral("The main database %1 is missing, and so is the empty template %2 to make it from.")
                      .arg(nativePath(result.path), nativePath(templ)));
  if (!QDir().mkpath(dataDir))
    throw DbError(QStringLiteral("Cannot create the Data folder %1.").arg(nativePath(dataDir)));
  if (!QFile::copy(templ, result.path))
    throw DbError(QStringLiteral("Cannot copy the template %1 to %2: is the folder read-only?")
                      .arg(nativePath(templ), nativePath(result.path)));
  // A template installed read-only must not make the working copy read-only.
  QFile::setPermissions(result.path,
                        QFile::permissions(result.path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
  result.copiedTemplate = true;
  return result;
}

}  // namespace fc::data
