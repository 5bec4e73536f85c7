#pragma once
// A company's term loans: each loan's payments from its terms, and what they
// come to in each financial year (1 April Y to 31 March Y + 1) for the
// operating statement, the liabilities and the debt-service coverage.
#include <optional>
#include <string>
#include <vector>

#include "core/calendar_date.h"

namespace fc::core {

enum class Repayment { Emi, EqualPrincipal };
enum class Frequency { Monthly, Quarterly };

struct TermLoan {
  int id = 0;  // the loan's number in its company's table; 0 before it is stored
  std::string lender;
  std::string purpose;
  double amount = 0;             // rupees, as sanctioned
  CalendarDate firstInstalment;  // the first payment, interest-only when there is a moratorium
  double rate = 0;               // percent a year
  int tenure = 0;                // repayment instalments, after the moratorium
  int moratorium = 0;            // months of interest-only payments from the first instalment date
  Repayment method = Repayment::Emi;
  Frequency frequency = Frequency::Monthly;
};

inline constexpr int kMaxTermLoanInstalments = 360;
inline constexpr int kMaxMoratoriumMonths = 60;

int periodMonths(Frequency f);

// What is wrong with the terms, in words a user acts on; none when the loan
// can be scheduled.
std::optional<std::string> termLoanProblem(const TermLoan& loan);

struct LoanPayment {
  CalendarDate date;
  double opening = 0, interest = 0, principal = 0, closing = 0;
};

// Every payment, moratorium first. Interest is the opening balance at the
// rate for the period, rounded to the paisa; an EMI loan pays the level
// instalment of its tenure, an equal-principal loan the amount / tenure; the
// last instalment repays what remains. Empty when the terms cannot be
// scheduled; a rate above the entry ceiling (a stressed rate) still is.
std::vector<LoanPayment> termLoanPayments(const TermLoan& loan);

// One financial year of one loan or of all a company's loans, in rupees.
struct LoanYear {
  int year = 0;         // the year beginning on 1 April
  double interest = 0;  // paid within the year
  double principal = 0;
  double closing = 0;  // owed on 31 March of the year's end
  double dueNext = 0;  // principal falling due in the twelve months after that
  // Term loans of the balance sheet: what is owed beyond the next twelve months.
  double termPart() const { return closing - dueNext; }
};

// What a statement line takes from a year of the loans.
enum class LoanFigure { Interest, DueWithinYear, TermPart };
double loanFigure(const LoanYear& y, LoanFigure f);

// Years `from` to `to`. The loan counts as drawn one period before its first
// instalment (that instalment's interest is for the period), so a year ending
// before that owes nothing and one ending after it owes the whole amount
// until repayment starts.
std::vector<LoanYear> loanYears(const std::vector<LoanPayment>& payments, const TermLoan& loan, int from, int to);

// The years of all the loans added together.
std::vector<LoanYear> termLoanYears(const std::vector<TermLoan>& loans, int from, int to);

// The financial year a date falls in.
int financialYearOf(const CalendarDate& d);

// Rupees in one unit of the company's amounts ("T", "L", "C"); 1 for anything else.
double rupeesPerUnit(const std::string& amtin);

}  // namespace fc::core
