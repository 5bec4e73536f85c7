#include "data/loan_fill_marks.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "data/db_error.h"
#include "data/row.h"

namespace fc::data {

namespace {

void run(QSqlQuery& q, const char* doing) {
  if (!q.exec())
    throw DbError(QStringLiteral("Cannot %1 the marks of the figures taken from the term loans: %2")
                      .arg(QLatin1String(doing), sqlProblem(q.lastError())));
}

}  // namespace

std::vector<LoanFillMark> loanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table) {
  std::vector<LoanFillMark> out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(
      QStringLiteral("SELECT COLNAME, year1, FIGURE FROM LOANFILL WHERE cmpno = ? AND TABNAME = ? "
                     "ORDER BY COLNAME, year1"));
  q.addBindValue(cmpno);
  q.addBindValue(table);
  run(q, "read");
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toInt(), toNumber(q.value(2))});
  return out;
}

void replaceLoanFillMarks(const QSqlDatabase& db, int cmpno, const QString& table, const std::vector<int>& years,
                          const std::vector<LoanFillMark>& marks) {
  QSqlQuery clear(db);
  clear.prepare(QStringLiteral("DELETE FROM LOANFILL WHERE cmpno = ? AND TABNAME = ? AND year1 = ?"));
  for (int year : years) {
    clear.addBindValue(cmpno);
    clear.addBindValue(table);
    clear.addBindValue(year);
    run(clear, "clear");
  }
  QSqlQuery add(db);
  add.prepare(QStringLiteral("INSERT INTO LOANFILL (cmpno, TABNAME, COLNAME, year1, FIGURE) VALUES (?, ?, ?, ?, ?)"));
  for (const LoanFillMark& m : marks) {
    add.addBindValue(cmpno);
    add.addBindValue(table);
    add.addBindValue(m.column);
    add.addBindValue(m.year);
    add.addBindValue(m.figure);
    run(add, "write");
  }
}

}  // namespace fc::data
