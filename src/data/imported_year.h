#pragma once
// Writing a year imported from the client's accounts, and taking it back: the
// stored "A" rows of the operating statement, liabilities and assets that an
// import replaces are kept (one import a company: the last), so that "Undo
// last import" puts them back as they were, or removes the year when it had none.
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/row.h"

namespace fc::data {

struct SaveGuard;

// The statement tables an import writes, in the order it writes them.
const QStringList& importedTables();

// The tables of importedTables() that hold an "A" row of the company's year.
QStringList tablesWithFiguresOf(const QSqlDatabase& db, int cmpno, int year);

// rows: one "A" row a table of importedTables(), in that order. One
// transaction: the rows replaced are kept in place of the last import's and
// the new rows written, or nothing changes (DbError).
// alsoWrite runs within the same transaction (the mapping remembered with it).
// With `guard`, the rows are first checked against the versions it holds
// (SaveConflict) and written with their new ones.
void writeImportedYear(const QSqlDatabase& db, int cmpno, int year, const std::vector<Row>& rows,
                       const std::function<void()>& alsoWrite = {}, SaveGuard* guard = nullptr);

// The year of the company's last import that can still be undone.
std::optional<int> lastImportedYear(const QSqlDatabase& db, int cmpno);

// Puts back what the last import replaced, in one transaction; the year it
// returns, or none when there is nothing to undo.
std::optional<int> undoLastImport(const QSqlDatabase& db, int cmpno);

}  // namespace fc::data
