/*
 * Builds SQLite files for backup and restore tests: a database of ours with a marked company,
 * databases stamped with another application id or a newer schema version, and nine kinds of bad
 * file made from a good one. Each helper opens its own short-lived connection through
 * withConnection, so none leaves a connection registered behind it. SQL failures reach the caller
 * as std::runtime_error, from exec or from the insert loop. makeBadFile removes the target first,
 * then either writes bytes itself, stamps a fresh file, or copies the good file and alters its
 * schema.
 */
#include "database_files.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

#include "data/company_table.h"
#include "data/database.h"
#include "data/schema.h"

namespace fc::test {

namespace {

// Runs `work` on a plain connection to `path`, made and removed here.
template <typename Work>
void withConnection(const QString& path, Work work) {
  // A fresh UUID names each connection, so repeated or overlapping calls do not collide on a name
  // already registered with Qt.
  const QString name = QStringLiteral("files-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    // The handle lives only in this inner scope so it is destroyed before removeDatabase; Qt warns
    // when a connection is removed while a handle to it still exists.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // When the file will not open, work is skipped and no error is raised; markerOf and
    // passesIntegrityCheck then return their defaults.
    if (db.open()) work(db);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

// Throws with the failing SQL as the message, so a test failure names the statement that broke.
void exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error(sql.toStdString());
}

}  // namespace

// Creates the schema first, then inserts 1 + fillerRows companies under one transaction, committed
// once after the loop.
void makeOurDatabase(const QString& path, const QString& marker, int fillerRows) {
  data::createEmptyDatabase(path);
  withConnection(path, [&](QSqlDatabase& db) {
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, cmpadd, amtin) VALUES (?, ?, ?, 'L')"));
    for (int i = 1; i <= 1 + fillerRows; ++i) {
      q.addBindValue(i);
      q.addBindValue(i == 1 ? marker : QStringLiteral("Filler %1").arg(i));
      // The address letter is 'a' + i % 26: company 1 gets ten 'b', and with fillerRows = 2
      // companies 2 and 3 get 3000 'c' and 3000 'd'.
      q.addBindValue(QString(i == 1 ? 10 : 3000, QLatin1Char('a' + i % 26)));
      if (!q.exec()) throw std::runtime_error("insert failed");
    }
    db.commit();
  });
}

// Returns empty when the file will not open, the query fails or company 1 is absent.
QString markerOf(const QString& path) {
  QString name;
  withConnection(path, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT cmpname FROM CMPINFO WHERE cmpno = 1")) && q.next()) name = q.value(0).toString();
  });
  return name;
}

bool passesIntegrityCheck(const QString& path) {
  bool ok = false;
  withConnection(path, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    // ok is true only when the first result row reads exactly "ok"; a damaged file reports its
    // problems instead, and a file that will not open leaves ok false.
    ok = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() && q.value(0).toString() == QLatin1String("ok");
  });
  return ok;
}

void makeStampedDatabase(const QString& path, int applicationId, int userVersion) {
  withConnection(path, [&](QSqlDatabase& db) {
    exec(db, QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
    exec(db, QStringLiteral("PRAGMA user_version = %1").arg(userVersion));
    exec(db, QStringLiteral("CREATE TABLE CMPINFO (cmpno INTEGER PRIMARY KEY, cmpname TEXT)"));
    exec(db, QStringLiteral("INSERT INTO CMPINFO VALUES (1, 'Stamped')"));
  });
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write the test file");
}

// kind must lie in 0 to kBadKinds - 1, since it indexes the array directly.
QString badKindName(int kind) {
  static const char* names[kBadKinds] = {
      "random bytes", "truncated database", "another program's database",      "newer version",         "damaged page",
      "trigger",      "view named CMPINFO", "table, view or index of its own", "reference that deletes"};
  return QLatin1String(names[kind]);
}

void makeBadFile(const QString& path, int kind, const QString& good, std::mt19937& rng) {
  // QFile::copy does not overwrite an existing file, so the target is removed before any case
  // copies good onto it.
  QFile::remove(path);
  const QByteArray original = readAll(good);
  const int pageSize = 4096;
  switch (kind) {
    case 0: {  // random bytes, half of them behind a real database header
      // The length is drawn from 0 to three pages.
      QByteArray bytes(std::uniform_int_distribution<int>(0, 3 * pageSize)(rng), '\0');
      for (char& c : bytes) c = static_cast<char>(rng());
      if (rng() % 2) bytes.prepend(QByteArray("SQLite format 3\0", 16));
      writeAll(path, bytes);
      return;
    }
    case 1:  // at least one whole page missing
      // The upper bound of size - pageSize keeps at least one page off the end; a draw of 0 leaves
      // an empty file.
      writeAll(path, original.left(std::uniform_int_distribution<int>(0, original.size() - pageSize)(rng)));
      return;
    case 2: {  // any application id but ours, also none at all
      int id = static_cast<int>(rng());
      // One draw in four, and any draw equal to our id, becomes 0.
      if (rng() % 4 == 0 || id == data::kApplicationId) id = 0;
      makeStampedDatabase(path, id, static_cast<int>(rng() % 5));
      return;
    }
    case 3:
      // The version lies 1 to 1000 above kSchemaVersion.
      makeStampedDatabase(path, data::kApplicationId, data::kSchemaVersion + 1 + static_cast<int>(rng() % 1000));
      return;
    case 5:
      QFile::copy(good, path);
      withConnection(path, [](QSqlDatabase& db) {
        // The trigger deletes every OPRSTAT row whenever a row goes into REPCASSETS.
        exec(db, QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON REPCASSETS BEGIN DELETE FROM OPRSTAT; END"));
      });
      return;
    case 6:
      QFile::copy(good, path);
      withConnection(path, [](QSqlDatabase& db) {
        exec(db, QStringLiteral("DROP TABLE CMPINFO"));
        // The view keeps the name CMPINFO answering with one row, so only the kind of object
        // differs.
        exec(db, QStringLiteral("CREATE VIEW CMPINFO AS SELECT 1 AS cmpno, 'Viewed' AS cmpname"));
      });
      return;
    case 7: {
      static const char* extras[] = {
          "CREATE TABLE Notes (id INTEGER, body TEXT)",
          "CREATE VIEW Everything AS SELECT * FROM OPRSTAT",
          "CREATE INDEX ix_oprstat_year ON OPRSTAT (year1)",
          // Our index's name, but unique: a company's second year could not be saved.
          "DROP INDEX ix_OPRSTAT_cmpno; CREATE UNIQUE INDEX ix_OPRSTAT_cmpno ON OPRSTAT (cmpno)",
      };
      QFile::copy(good, path);
      // One of the four extras is picked by rng() % 4.
      const QString sql = QLatin1String(extras[rng() % 4]);
      withConnection(path, [&sql](QSqlDatabase& db) {
        // The last extra holds two statements and each exec runs one, so the text is split on ";
        // ".
        for (const QString& statement : sql.split(QStringLiteral("; "))) exec(db, statement);
      });
      return;
    }
    case 8:
      QFile::copy(good, path);
      withConnection(path, [](QSqlDatabase& db) {
        // SenAna is rebuilt with just two columns and a cascading reference to CMPINFO.
        exec(db, QStringLiteral("DROP TABLE SenAna"));
        exec(db, QStringLiteral("CREATE TABLE SenAna (cmpno INTEGER REFERENCES CMPINFO (cmpno) ON DELETE CASCADE, "
                                "year1 INTEGER)"));
      });
      return;
    // Kind 4, the damaged page, has no case of its own and lands here.
    default: {  // one page past the first overwritten, its page type made invalid
      QByteArray bytes = original;
      const int pages = static_cast<int>(bytes.size() / pageSize);
      // Page 0, holding the header and schema, is never drawn: a 20480-byte file has 5 pages, and
      // pages 1 to 4 may be hit.
      const int page = std::uniform_int_distribution<int>(1, pages - 1)(rng);
      for (int i = 0; i < pageSize; ++i) bytes[page * pageSize + i] = static_cast<char>(rng());
      static constexpr char invalidTypes[] = {0, 1, 3, 4, 7};
      // After the random fill, the page's first byte is set to one of the listed values.
      bytes[static_cast<qsizetype>(page) * pageSize] = invalidTypes[rng() % 5];
      writeAll(path, bytes);
      return;
    }
  }
}

}  // namespace fc::test
