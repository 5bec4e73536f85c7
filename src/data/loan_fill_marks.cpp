/*
 * Reads and replaces the LOANFILL marks of one company and one statement table. loanFillMarks()
 * returns them sorted by column, then by year. replaceLoanFillMarks() deletes the marks of only
 * the listed years and then inserts all marks given, with no transaction of its own.
 */
#include "data/loan_fill_marks.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/bound_query.h"
#include "data/row.h"

namespace fc::data {

namespace {

constexpr const char* kSubject = "The marks of the figures taken from the term loans";

}  // namespace

// Columns are ordered by SQL string order and years by number within each column.
std::vector<LoanFillMark> loanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table) {
  std::vector<LoanFillMark> out;
  QSqlQuery q = runBound(db,
                         QStringLiteral("SELECT COLNAME, year1, FIGURE FROM LOANFILL WHERE cmpno = ? AND TABNAME = ? "
                                        "ORDER BY COLNAME, year1"),
                         {cmpno, table}, kSubject, "be read");
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toInt(), toNumber(q.value(2))});
  return out;
}

void replaceLoanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table, const std::vector<int>& years,
                          const std::vector<LoanFillMark>& marks) {
  // Only the years listed are cleared. The insert loop below does not compare a mark's year with
  // them.
  for (int year : years)
    runBound(db, QStringLiteral("DELETE FROM LOANFILL WHERE cmpno = ? AND TABNAME = ? AND year1 = ?"),
             {cmpno, table, year}, kSubject, "be cleared");
  for (const LoanFillMark& m : marks)
    runBound(db, QStringLiteral("INSERT INTO LOANFILL (cmpno, TABNAME, COLNAME, year1, FIGURE) VALUES (?, ?, ?, ?, ?)"),
             {cmpno, table, m.column, m.year, m.figure}, kSubject, "be written");
}

}  // namespace fc::data
