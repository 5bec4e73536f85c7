/*
 * The loan register over LOAN and SCHEDULE, where each schedule line belongs to a loan through
 * SRNO. Serials are stored as text but matched, ordered and numbered by their integer value
 * through kSerialValue, so " 7" and "7" name the same loan. save() writes a loan and replaces its
 * whole schedule in one transaction, checked and stamped through a SaveGuard when one is given.
 * remove() deletes the schedule, then the loan.
 */
#include "data/loan_table.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/row.h"
#include "data/row_versions.h"
#include "data/schema.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// Who a failed statement is told about.
constexpr const char* kSubject = "The loan register";

// Serials are whole numbers kept as text; they compare by their value.
const QString kSerialValue = QStringLiteral("CAST(TRIM(SRNO) AS INTEGER)");

// "  12 " gives 12. Text that is not a whole number gives 0, which matches a stored serial that
// also casts to 0.
qlonglong serialValue(const QString& srno) {
  return srno.trimmed().toLongLong();
}

Loan loanFrom(const QSqlQuery& q) {
  Loan l;
  l.srno = q.value(QStringLiteral("SRNO")).toString().trimmed();
  l.name = q.value(QStringLiteral("EMPID")).toString();
  l.loanNumber = q.value(QStringLiteral("LNO")).toString();
  l.loanType = q.value(QStringLiteral("LTYPE")).toString();
  l.amount = toNumber(q.value(QStringLiteral("LAMT")));
  l.startDate = q.value(QStringLiteral("LDT")).toString();
  l.rate = toNumber(q.value(QStringLiteral("RT")));
  // The tenure is stored as a number and cut to a whole int here.
  l.tenure = static_cast<int>(toNumber(q.value(QStringLiteral("TENUR"))));
  l.emi = toNumber(q.value(QStringLiteral("EMI")));
  l.totalDue = toNumber(q.value(QStringLiteral("TOTDUE")));
  l.totalInterest = toNumber(q.value(QStringLiteral("TOTINT")));
  // The row version read here is what a SaveGuard compares against when the loan is saved later.
  l.version = q.value(QLatin1String(kRowVersion)).toLongLong();
  return l;
}

QString nextSerialIn(const QSqlDatabase& db) {
  QSqlQuery q =
      runBound(db, QStringLiteral("SELECT MAX(%1) FROM LOAN").arg(kSerialValue), {}, kSubject, "find the next serial");
  // An empty table gives "1". Otherwise the next serial is the largest value plus one: for serials
  // "3", "10" and "9", MAX by value is 10, giving "11", where text order would have picked "9".
  if (!q.next() || q.value(0).isNull()) return QStringLiteral("1");
  return QString::number(q.value(0).toLongLong() + 1);
}

}  // namespace

std::vector<Loan> LoanTable::all() const {
  std::vector<Loan> out;
  QSqlQuery q =
      runBound(db_, QStringLiteral("SELECT * FROM LOAN ORDER BY %1").arg(kSerialValue), {}, kSubject, "be read");
  while (q.next()) out.push_back(loanFrom(q));
  return out;
}

std::optional<Loan> LoanTable::find(const QString& srno) const {
  QSqlQuery q = runBound(db_, QStringLiteral("SELECT * FROM LOAN WHERE %1 = ?").arg(kSerialValue), {serialValue(srno)},
                         kSubject, "be read");
  // When the loan is not found, no schedule query is run.
  if (!q.next()) return std::nullopt;
  Loan l = loanFrom(q);
  QSqlQuery s = runBound(db_,
                         QStringLiteral("SELECT MONTHNO, PAYDATE, BEGBAL, SCHPAY, PRINCIPAL, "
                                        "INTEREST, ENDBAL FROM SCHEDULE WHERE %1 = ? ORDER BY MONTHNO")
                             .arg(kSerialValue),
                         {serialValue(srno)}, kSubject, "read a schedule");
  while (s.next()) {
    l.schedule.push_back({s.value(0).toInt(), s.value(1).toString(), toNumber(s.value(2)), toNumber(s.value(3)),
                          toNumber(s.value(4)), toNumber(s.value(5)), toNumber(s.value(6))});
  }
  return l;
}

std::vector<Loan> LoanTable::allWithSchedules() const {
  std::vector<Loan> loans;
  // A loan deleted between the two reads is skipped.
  for (const Loan& l : all())
    if (std::optional<Loan> full = find(l.srno)) loans.push_back(std::move(*full));
  return loans;
}

QString LoanTable::nextSerial() const {
  return nextSerialIn(db_);
}

QString LoanTable::save(const Loan& loan, bool adding, SaveGuard* guard) const {
  Transaction t(db_);
  // When adding, the next serial is found inside the transaction, so reading the highest serial
  // and inserting the loan are committed together.
  QString srno = adding ? nextSerialIn(db_) : loan.srno.trimmed();
  if (srno.isEmpty()) throw DbError(QStringLiteral("The loan has no serial number to save it under."));
  // A loan being added has a serial no one else has read.
  const RowGroup group = wholeGroup(QStringLiteral("LOAN"), static_cast<int>(serialValue(srno)));
  // When adding, no guard is passed to the check, though the guard still receives the new versions
  // after the commit.
  const VersionedSave stamp = SaveGuard::check(db_, adding ? nullptr : guard, {group});
  // The values follow the order of the UPDATE's SET columns and of the INSERT's columns after
  // SRNO. RES15 is bound as a NULL string.
  const QVariantList values = {loan.name.trimmed(),
                               loan.loanNumber.trimmed(),
                               loan.loanType.trimmed(),
                               loan.amount,
                               loan.startDate.trimmed(),
                               loan.rate,
                               loan.tenure,
                               loan.emi,
                               loan.totalDue,
                               QVariant(QMetaType::fromType<QString>()),
                               loan.totalInterest,
                               QStringLiteral("N")};
  QSqlQuery exists = runBound(db_, QStringLiteral("SELECT 1 FROM LOAN WHERE %1 = ?").arg(kSerialValue),
                              {serialValue(srno)}, kSubject, "be read");
  // The choice between update and insert rests on whether the serial exists now, not on `adding`.
  if (exists.next()) {
    QVariantList update = values;
    update << serialValue(srno);
    runBound(db_,
             QStringLiteral("UPDATE LOAN SET EMPID = ?, LNO = ?, LTYPE = ?, LAMT = ?, LDT = ?, "
                            "RT = ?, TENUR = ?, EMI = ?, TOTDUE = ?, RES15 = ?, TOTINT = ?, "
                            "EDIT = ? WHERE %1 = ?")
                 .arg(kSerialValue),
             update, kSubject, "save the loan");
  } else {
    QVariantList insert{srno};
    insert << values;
    runBound(db_,
             QStringLiteral("INSERT INTO LOAN (SRNO, EMPID, LNO, LTYPE, LAMT, LDT, RT, "
                            "TENUR, EMI, TOTDUE, RES15, TOTINT, EDIT) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             insert, kSubject, "save the loan");
  }
  // The schedule is replaced as a whole, so an empty schedule leaves the loan with no lines.
  runBound(db_, QStringLiteral("DELETE FROM SCHEDULE WHERE %1 = ?").arg(kSerialValue), {serialValue(srno)}, kSubject,
           "replace the schedule");
  QSqlQuery add(db_);
  add.prepare(
      QStringLiteral("INSERT INTO SCHEDULE (SRNO, MONTHNO, PAYDATE, BEGBAL, SCHPAY, "
                     "PRINCIPAL, INTEREST, ENDBAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const ScheduleLine& line : loan.schedule) {
    for (const QVariant& v : QVariantList{srno, line.monthNo, line.payDate, line.beginning, line.payment,
                                          line.principal, line.interest, line.ending})
      add.addBindValue(v);
    // A failed line throws before commit(), so none of the save is committed.
    if (!add.exec())
      throw DbError(QStringLiteral("The loan register could not save the schedule: %1").arg(add.lastError().text()));
  }
  // The stamp is written inside the transaction, before commit().
  stamp.stampRows(db_, group);
  t.commit();
  if (guard) guard->saved(stamp);
  // Returns the serial used: the new one when adding, otherwise the given serial, trimmed.
  return srno;
}

void LoanTable::remove(const QString& srno) const {
  Transaction t(db_);
  // Schedule lines are deleted first, then the loan they refer to through SRNO. Both deletes are
  // committed together.
  runBound(db_, QStringLiteral("DELETE FROM SCHEDULE WHERE %1 = ?").arg(kSerialValue), {serialValue(srno)}, kSubject,
           "delete the schedule");
  runBound(db_, QStringLiteral("DELETE FROM LOAN WHERE %1 = ?").arg(kSerialValue), {serialValue(srno)}, kSubject,
           "delete the loan");
  t.commit();
}

}  // namespace fc::data
