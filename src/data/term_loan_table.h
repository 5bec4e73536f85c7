#pragma once
// A company's term loans (TERMLOAN), numbered per company. The terms are kept
// as entered; the schedules are computed from them whenever they are read.
#include <QSqlDatabase>
#include <vector>

#include "core/statements/term_loans.h"

namespace fc::data {

struct SaveGuard;

class TermLoanTable {
 public:
  explicit TermLoanTable(const QSqlDatabase& db) : db_(db) {}

  // The company's loans in the order of their numbers. Throws DbError.
  std::vector<core::TermLoan> all(int cmpno) const;
  // Adds the loan under the next free number, returned. Throws DbError.
  int add(int cmpno, const core::TermLoan& loan) const;
  // False when the company has no such loan. Throws DbError.
  bool remove(int cmpno, int loanno) const;
  // Replaces the company's loans with `loans` in one transaction, keeping
  // their numbers (a loan numbered 0 takes the next free one). Throws DbError;
  // with `guard`, SaveConflict when another user changed the company's loans
  // since the screen read them (row_versions.h).
  void replaceAll(int cmpno, const std::vector<core::TermLoan>& loans, SaveGuard* guard = nullptr) const;

 private:
  QSqlDatabase db_;
};

}  // namespace fc::data
