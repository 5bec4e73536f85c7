/*
 * Sets up and queries the schema of a PostgreSQL database through one helper, query(), which runs
 * each statement and turns any failure into DbError. prepareServerDatabase first takes the schema
 * turn, then reads the recorded version. On an empty database it creates every table and index,
 * the version row and the company sequence, then commits. Any DbError rolls the transaction back
 * and is rethrown with the database named. Company numbers come from a sequence started after the
 * highest stored cmpno, and nextServerCompanyNumber passes over numbers a company already holds.
 */
#include "data/server_schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/db_error.h"
#include "data/migrations.h"
#include "data/schema.h"

namespace fc::data {

namespace {

const QString kVersionTable = QStringLiteral("fincaster_schema");
const QString kCompanySequence = QStringLiteral("cmpinfo_cmpno_seq");

// Forward-only suits these results, which are only read once from first to last row.
QSqlQuery query(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The server prepares only plain statements (no BEGIN, no CREATE): one
  // without values is sent as it is.
  if (values.isEmpty()) {
    // A statement with no values is executed directly rather than prepared.
    if (!q.exec(sql)) throw DbError(sqlProblem(q.lastError()));
    return q;
  }
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) throw DbError(sqlProblem(q.lastError()));
  return q;
}

// Tables of the database's default schema, in lower case as the server folds them.
int tablesInSchema(const QSqlDatabase& db, const QString& name = {}) {
  QSqlQuery q = query(db,
                      name.isEmpty() ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                      "WHERE table_schema = current_schema()")
                                     : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                      "WHERE table_schema = current_schema() AND table_name = ?"),
                      name.isEmpty() ? QVariantList{} : QVariantList{name});
  // COUNT(*) yields exactly one row; 0 is only a fallback if none arrives.
  return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

bool isServer(const QSqlDatabase& db) {
  return db.driverName() == QLatin1String("QPSQL");
}

QSqlRecord storedColumns(const QSqlDatabase& db, const QString& table) {
  // On a server, a name that sqlName leaves unchanged is looked up in lower case. Any other name,
  // and every SQLite name, is passed as given.
  return db.record(isServer(db) && sqlName(table) == table ? table.toLower() : table);
}

void beginSchemaTurn(QSqlDatabase& db) {
  query(db, QStringLiteral("BEGIN"));
  // The advisory lock belongs to the transaction, so COMMIT or ROLLBACK releases it. A second
  // program blocks here until the first finishes, and then reads the version the first one
  // recorded.
  query(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kApplicationId});
}

int serverSchemaVersion(QSqlDatabase& db) {
  // Checking that the table exists first avoids selecting from a missing table. On PostgreSQL that
  // error would abort the whole transaction.
  if (tablesInSchema(db, kVersionTable) == 0) return 0;
  QSqlQuery q = query(db, QStringLiteral("SELECT version FROM %1").arg(kVersionTable));
  return q.next() ? q.value(0).toInt() : 0;
}

void setServerSchemaVersion(QSqlDatabase& db, int version) {
  query(db, QStringLiteral("UPDATE %1 SET version = ?").arg(kVersionTable), {version});
}

int prepareServerDatabase(QSqlDatabase& db, const QString& shown) {
  beginSchemaTurn(db);
  try {
    int version = serverSchemaVersion(db);
    // Version 0 with no tables at all means a new database. An older nonzero version falls through
    // and is committed and returned unchanged.
    if (version == 0) {
      if (tablesInSchema(db) > 0)
        throw DbError(QStringLiteral("%1 holds tables of another program: it is not a Fincaster database.").arg(shown));
      for (const TableDef& t : schemaTables()) query(db, createTableSql(t, false));
      for (const IndexDef& ix : schemaIndexes())
        query(
            db,
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(sqlName(ix.name), sqlName(ix.table), sqlName(ix.column)));
      query(db, QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL)").arg(kVersionTable));
      query(db, QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(kVersionTable), {kSchemaVersion});
      // This comes after the tables are created because setval reads CMPINFO. That table is still
      // empty, so COALESCE gives 0 and the first number handed out is 1.
      ensureCompanySequence(db);
      version = kSchemaVersion;
    } else if (version > kSchemaVersion) {
      throw DbError(QStringLiteral("%1 was made by a newer version of Fincaster.").arg(shown));
    }
    query(db, QStringLiteral("COMMIT"));
    return version;
  } catch (const DbError& e) {
    // The rollback runs outside query() so that a failing rollback cannot replace the original
    // error with its own.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    // The messages built above already name the database and pass through unchanged. Lower-level
    // errors get the "Cannot open" prefix.
    if (e.message().contains(shown)) throw;
    throw DbError(QStringLiteral("Cannot open the database %1: %2.").arg(shown, e.message()));
  }
}

void ensureCompanySequence(QSqlDatabase& db) {
  QSqlQuery had = query(db,
                        QStringLiteral("SELECT COUNT(*) FROM information_schema.sequences "
                                       "WHERE sequence_schema = current_schema() AND sequence_name = ?"),
                        {kCompanySequence});
  if (had.next() && had.value(0).toInt() > 0) return;
  // With is_called false, nextval returns the value set. For example, a highest cmpno of 7 sets 8,
  // and the next company gets 8.
  query(db, QStringLiteral("CREATE SEQUENCE %1").arg(kCompanySequence));
  // The numbers the companies already stored hold are never handed out again.
  query(db,
        QStringLiteral("SELECT setval('%1', COALESCE(MAX(cmpno), 0) + 1, false) FROM CMPINFO").arg(kCompanySequence));
}

QStringList serverIndexNames(const QSqlDatabase& db) {
  QSqlQuery q = query(db, QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
  QStringList out;
  while (q.next()) out << q.value(0).toString();
  return out;
}

int nextServerCompanyNumber(const QSqlDatabase& db) {
  try {
    // A number the sequence hands out is never handed out again; one a company
    // already holds (written with its number, not from the sequence) is passed
    // over by moving the sequence beyond the highest stored, never back.
    for (;;) {
      // When the drawn number is already held, the WHERE filters out the row and q.next() is
      // false. The sequence has still advanced.
      QSqlQuery q = query(db, QStringLiteral("SELECT n FROM nextval('%1') AS n WHERE NOT EXISTS "
                                             "(SELECT 1 FROM CMPINFO WHERE cmpno = n)")
                                  .arg(kCompanySequence));
      if (q.next()) return q.value(0).toInt();
      // setval with is_called true makes the next nextval one past the value set. For example,
      // last_value 5 and highest cmpno 9 set 9, so the next attempt draws 10. The sequence never
      // moves below last_value.
      query(db, QStringLiteral("SELECT setval('%1', GREATEST((SELECT MAX(cmpno) FROM CMPINFO), last_value)) FROM %1")
                    .arg(kCompanySequence));
    }
  } catch (const DbError& e) {
    // The database error is wrapped so the message says which operation failed.
    throw DbError(QStringLiteral("The company could not be numbered: %1").arg(e.message()));
  }
}

}  // namespace fc::data
