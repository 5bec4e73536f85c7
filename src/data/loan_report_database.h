#pragma once
// The report database of the loan schedule print: "\Data\Newdb.mdb" holding
// only LOAN and SCHEDULE. It replaces the statements' snapshot, as the next
// statement report replaces it in turn.
#include <QString>
#include <vector>

#include "data/loan_table.h"

namespace fc::data {

// The tables it holds, which a list template may read.
inline const std::vector<const char*>& loanReportTables() {
  static const std::vector<const char*> tables = {"LOAN", "SCHEDULE"};
  return tables;
}

// Writes the loans and their schedules into a new file at `target`, built
// beside it and put in its place only when complete. Throws DbError with a
// text fit to show.
void writeLoanReportDatabase(const QString& target, const std::vector<Loan>& loans);

// Every loan of the register with its schedule, as the print copies them.
std::vector<Loan> loansWithSchedules(const QSqlDatabase& db);

}  // namespace fc::data
