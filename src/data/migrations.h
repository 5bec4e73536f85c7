#pragma once
// The numbered steps that bring a database file made by an earlier version up
// to this one. A file records in `user_version` the last step it has taken;
// opening it (and restoring it) runs each newer step once, in a transaction of
// its own together with the new number, so a step either lands whole or the
// file stays at the version before it.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace fc::data {

struct Migration {
  int version;                    // the schema version the file is at once the step has run
  const char* what;               // told in the message when the step fails
  void (*run)(QSqlDatabase& db);  // throws DbError
};

// Every step, in ascending order, numbered from 2 (version 1 is the first schema
// shipped); a number may be left out, as a step built beside another keeps its own.
// The last one's number is kSchemaVersion (schema.h); a new schema change adds a
// step here and changes the definition in schema_tables.cpp to match. So far
// every step only adds, so the current definition declares every table and
// index any version made, which is what a restore's check (schema_check.h)
// takes in; a step that drops or renames one must keep its old name known there.
const std::vector<Migration>& migrations();

// Runs the steps of `steps` numbered above `fromVersion` on `db`, the file shown
// as `shownPath`, each in its own transaction with its number. Throws DbError
// naming the step, with the file left at the last version it reached.
void runMigrations(QSqlDatabase& db, int fromVersion, const QString& shownPath,
                   const std::vector<Migration>& steps = migrations());

// Runs one statement of a step; throws DbError with the database's reason.
void execStep(QSqlDatabase& db, const QString& sql);

// Adds the column `column` of `type` ("TEXT") to `table` unless it has it. A
// table the file lacks is left to the repair of database.cpp, which makes it
// whole at the current definition; steps leave such tables alone likewise.
void addColumnIfMissing(QSqlDatabase& db, const QString& table, const QString& column, const char* type);

}  // namespace fc::data
