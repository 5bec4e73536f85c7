#pragma once
// Copying stored rows from one open database to another: a company, or the
// whole firm. Works between the SQLite file of a desk and a server in either
// direction. The tables and columns come from the schema's declarations, so a
// column added to them is carried without a change here; a column is copied
// when both databases have it. Every function runs inside the caller's
// transaction on the target and throws DbError naming what failed.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "data/schema.h"

namespace fc::data {

// Whether `t` holds one company's data (it has a cmpno column); the others
// (the EMI calculator's loans, the bank profiles) belong to the whole firm.
bool holdsCompanyRows(const TableDef& t);

// Copies every row of company `cmpno` of `from` into `to` as company
// `newNumber`, its master renamed to `newName` unless that is empty. Returns
// the number of rows copied.
int copyCompanyRows(const QSqlDatabase& from, const QSqlDatabase& to, int cmpno, int newNumber,
                    const QString& newName = {});

// Removes every row of company `cmpno` from `db`.
void deleteCompanyRows(const QSqlDatabase& db, int cmpno);

// Copies every row of the tables `tables` of `from` into `to` as stored.
// Returns the number of rows copied.
int copyTableRows(const QSqlDatabase& from, const QSqlDatabase& to, const std::vector<const TableDef*>& tables);

// Removes every row of the tables `tables` from `db`.
void deleteTableRows(const QSqlDatabase& db, const std::vector<const TableDef*>& tables);

// Every table of the schema, or those of the whole firm only (no cmpno).
std::vector<const TableDef*> allTables();
std::vector<const TableDef*> firmWideTables();

// Whether any of the tables `tables` of `db` holds a row.
bool anyRows(const QSqlDatabase& db, const std::vector<const TableDef*>& tables);

}  // namespace fc::data
