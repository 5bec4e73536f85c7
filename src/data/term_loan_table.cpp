/*
 * Reads and writes a company's TERMLOAN rows, mapping each one to core::TermLoan with the
 * repayment method and frequency stored as short codes. Every write follows the same order: open a
 * Transaction, check the company's whole loan group through SaveGuard::check, change rows, stamp
 * the group with the returned VersionedSave, and commit. The check, the change and the stamp
 * therefore land together or not at all. Loan numbers are per company: add takes one past the
 * highest, and replaceAll keeps the given numbers and fills zeros after the highest one given.
 */
#include "data/term_loan_table.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/row.h"
#include "data/row_versions.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// Who a failed statement is told about.
constexpr const char* kSubject = "The term loans";

QString text(const std::string& s) {
  return QString::fromStdString(s);
}

// all() reads these codes back trimmed and case-insensitively.
void insert(const QSqlDatabase& db, int cmpno, int loanno, const core::TermLoan& l) {
  runBound(db,
           QStringLiteral("INSERT INTO TERMLOAN (cmpno, loanno, lender, purpose, amount, firstdate, rate, tenure, "
                          "moratorium, method, frequency) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {cmpno, loanno, text(l.lender), text(l.purpose), l.amount, text(core::dateText(l.firstInstalment)), l.rate,
            l.tenure, l.moratorium, l.method == core::Repayment::Emi ? QStringLiteral("EMI") : QStringLiteral("EP"),
            l.frequency == core::Frequency::Monthly ? QStringLiteral("M") : QStringLiteral("Q")},
           kSubject, "be written");
}

// Returns MAX+1, or 1 when the company has no loans and MAX is NULL. For example, loans 1 and 3
// give 4; after loan 3 is removed, the next loan gets 3 again.
int nextNumber(const QSqlDatabase& db, int cmpno) {
  QSqlQuery q = runBound(db, QStringLiteral("SELECT MAX(loanno) FROM TERMLOAN WHERE cmpno = ?"), {cmpno}, kSubject,
                         "be numbered");
  return q.next() && !q.value(0).isNull() ? q.value(0).toInt() + 1 : 1;
}

}  // namespace

std::vector<core::TermLoan> TermLoanTable::all(int cmpno) const {
  std::vector<core::TermLoan> out;
  QSqlQuery q = runBound(db_,
                         QStringLiteral("SELECT loanno, lender, purpose, amount, firstdate, rate, tenure, moratorium, "
                                        "method, frequency FROM TERMLOAN WHERE cmpno = ? ORDER BY loanno"),
                         {cmpno}, kSubject, "be read");
  while (q.next()) {
    core::TermLoan l;
    l.id = q.value(0).toInt();
    l.lender = q.value(1).toString().toStdString();
    l.purpose = q.value(2).toString().toStdString();
    l.amount = toNumber(q.value(3));
    // An unparseable or blank date reads as a default CalendarDate.
    l.firstInstalment =
        core::parseDateText(q.value(4).toString().trimmed().toStdString()).value_or(core::CalendarDate{});
    l.rate = toNumber(q.value(5));
    // The static_cast truncates a fractional stored value toward zero.
    l.tenure = static_cast<int>(toNumber(q.value(6)));
    l.moratorium = static_cast<int>(toNumber(q.value(7)));
    // Any code other than EP, including an empty one, reads as EMI.
    l.method = q.value(8).toString().trimmed().compare(QStringLiteral("EP"), Qt::CaseInsensitive) == 0
                   ? core::Repayment::EqualPrincipal
                   : core::Repayment::Emi;
    // Any code other than Q reads as monthly.
    l.frequency = q.value(9).toString().trimmed().compare(QStringLiteral("Q"), Qt::CaseInsensitive) == 0
                      ? core::Frequency::Quarterly
                      : core::Frequency::Monthly;
    out.push_back(std::move(l));
  }
  return out;
}

int TermLoanTable::add(int cmpno, const core::TermLoan& loan) const {
  // Opening the transaction first keeps the check, the numbering and the insert together, so two
  // adds cannot pick the same number.
  Transaction t(db_);
  const RowGroup loans = wholeGroup(QStringLiteral("TERMLOAN"), cmpno);
  const VersionedSave stamp = SaveGuard::check(db_, nullptr, {loans});
  const int loanno = nextNumber(db_, cmpno);
  insert(db_, cmpno, loanno, loan);
  // The stamp is written inside the transaction so that it commits together with the new row.
  stamp.stampRows(db_, loans);
  t.commit();
  return loanno;
}

bool TermLoanTable::remove(int cmpno, int loanno) const {
  Transaction t(db_);
  const RowGroup loans = wholeGroup(QStringLiteral("TERMLOAN"), cmpno);
  const VersionedSave stamp = SaveGuard::check(db_, nullptr, {loans});
  QSqlQuery q = runBound(db_, QStringLiteral("DELETE FROM TERMLOAN WHERE cmpno = ? AND loanno = ?"), {cmpno, loanno},
                         kSubject, "be removed");
  // 0 rows affected means no loan with that number existed; the group is still stamped and
  // committed.
  const bool removed = q.numRowsAffected() > 0;
  stamp.stampRows(db_, loans);
  t.commit();
  return removed;
}

void TermLoanTable::replaceAll(int cmpno, const std::vector<core::TermLoan>& loans, SaveGuard* guard) const {
  Transaction t(db_);
  const RowGroup group = wholeGroup(QStringLiteral("TERMLOAN"), cmpno);
  const VersionedSave stamp = SaveGuard::check(db_, guard, {group});
  runBound(db_, QStringLiteral("DELETE FROM TERMLOAN WHERE cmpno = ?"), {cmpno}, kSubject, "be replaced");
  int next = 1;
  // For example, ids {0, 3, 0, 1} give next = 4, and the rows are written as 4, 3, 5, 1.
  for (const core::TermLoan& l : loans) next = std::max(next, l.id + 1);
  for (const core::TermLoan& l : loans) insert(db_, cmpno, l.id > 0 ? l.id : next++, l);
  stamp.stampRows(db_, group);
  t.commit();
  // The guard is told only after the commit has succeeded.
  if (guard) guard->saved(stamp);
}

}  // namespace fc::data
