#pragma once
// The loan register of the EMI calculator: LOAN, one row per loan, and
// SCHEDULE, its months. A loan and its months are always written together.
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace fc::data {

struct SaveGuard;

struct ScheduleLine {
  int monthNo = 0;
  QString payDate;  // as the schedule shows it, dd/mm/yyyy
  double beginning = 0, payment = 0, principal = 0, interest = 0, ending = 0;
};

struct Loan {
  QString srno;  // a whole number kept as text
  QString name;  // EMPID
  QString loanNumber;
  QString loanType;
  double amount = 0;
  QString startDate;  // as typed, dd/mm/yyyy
  double rate = 0;
  int tenure = 0;
  double emi = 0;
  double totalDue = 0;
  double totalInterest = 0;
  qint64 version = 0;                  // which change of the loan was read (row_versions.h)
  std::vector<ScheduleLine> schedule;  // filled by withSchedule and by the caller of save
};

class LoanTable {
 public:
  explicit LoanTable(const QSqlDatabase& db) : db_(db) {}

  // Every loan in serial order, without schedules. Throws DbError.
  std::vector<Loan> all() const;
  // The loan with its schedule in month order; none when no such serial.
  std::optional<Loan> find(const QString& srno) const;
  // Every loan with its schedule, in serial order: what the schedule print reads. Throws DbError.
  std::vector<Loan> allWithSchedules() const;
  // One more than the largest serial stored, "1" for an empty register.
  QString nextSerial() const;

  // Writes the loan and replaces its schedule in one transaction. A new loan
  // (adding) takes its serial there, from the largest stored one, so two saves
  // never share a serial; an edited loan keeps `loan.srno` (and is added under
  // it when it has gone). Returns the serial written. Throws DbError; with
  // `guard`, SaveConflict when another user changed the loan since the screen
  // read it (row_versions.h).
  QString save(const Loan& loan, bool adding, SaveGuard* guard = nullptr) const;
  // Deletes the loan and its schedule in one transaction. Throws DbError.
  void remove(const QString& srno) const;

 private:
  QSqlDatabase db_;
};

}  // namespace fc::data
