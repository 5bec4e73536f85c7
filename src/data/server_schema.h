#pragma once
// The schema on a PostgreSQL server. A server database has no PRAGMA: it keeps
// the schema version in a one-row table of its own, and two programs opening
// it at once take turns through an advisory lock held for a transaction, so
// only one of them creates or upgrades tables.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace fc::data {

// Whether `db` is a connection to a server rather than the SQLite file.
bool isServer(const QSqlDatabase& db);

// The columns the stored table `table` has, on either database: a server
// folds the bare names the data layer writes to lower case, and its driver
// looks them up as given.
QSqlRecord storedColumns(const QSqlDatabase& db, const QString& table);

// Starts a transaction holding the schema's turn; the turn ends with it.
void beginSchemaTurn(QSqlDatabase& db);

// The version the server database records, or 0 when it records none (an
// empty database, or one of another program).
int serverSchemaVersion(QSqlDatabase& db);

// Records `version`; within the transaction of the step that reached it.
void setServerSchemaVersion(QSqlDatabase& db, int version);

// Gives an empty server database the whole current schema, as the template
// file has it; refuses a database holding tables of another program or made
// by a newer version. Returns the version found. `shown` names the database.
int prepareServerDatabase(QSqlDatabase& db, const QString& shown);

// The sequence company numbers are taken from, created (started after the
// highest number stored) when missing. Within a schema turn.
void ensureCompanySequence(QSqlDatabase& db);

// The names of the indexes of the database's default schema, in lower case
// as the server folds them.
QStringList serverIndexNames(const QSqlDatabase& db);

// The next company number from the sequence: never the same twice, even to
// programs adding at the same moment.
int nextServerCompanyNumber(const QSqlDatabase& db);

}  // namespace fc::data
