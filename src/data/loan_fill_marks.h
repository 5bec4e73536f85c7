#pragma once
// The statement cells a company's figures took from its term loans (LOANFILL),
// kept so that they are still marked when the screen is opened again. A mark
// holds the figure filled, so a figure changed since by any other road shows
// unmarked.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace fc::data {

struct LoanFillMark {
  QString column;  // the statement table's column, e.g. "TLoans"
  int year = 0;    // year1 of the row
  double figure = 0;

  bool operator==(const LoanFillMark&) const = default;
};

// The marks of one statement table of the company, by column and year. Throws DbError.
std::vector<LoanFillMark> loanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table);

// Replaces the marks of one statement table of the company in `years` (those
// the save writes; the marks of other years stay), within a transaction the
// caller holds: the save of that table's figures. Throws DbError.
void replaceLoanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table, const std::vector<int>& years,
                          const std::vector<LoanFillMark>& marks);

}  // namespace fc::data
