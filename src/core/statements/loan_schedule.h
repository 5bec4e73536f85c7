#pragma once
// The EMI calculator's loan: the equated monthly instalment and the month-by-
// month repayment schedule, with the limits and checks of the loan screen.
#include <optional>
#include <string>
#include <vector>

#include "core/calendar_date.h"

namespace fc::core {

struct LoanTerms {
  double amount = 0;  // loan amount
  double rate = 0;    // interest, percent a year
  int tenure = 0;     // months
  int startYear = 0;
  int startMonth = 0;
  int startDay = 0;
};

// One month of the schedule. The texts are what the schedule grid shows and
// the SCHEDULE table stores: plain decimals without trailing zeros, except the
// first month's interest at no rate ("0.00") and the last ending balance ("00.00").
struct LoanRow {
  int monthNo = 0;
  CalendarDate date;
  double beginning = 0, payment = 0, principal = 0, interest = 0, ending = 0;
  std::string dateText, beginningText, paymentText, principalText, interestText, endingText;
};

struct LoanSchedule {
  // False when the terms cannot be scheduled (see canScheduleLoan): no rows,
  // and the screen clears its grid and keeps its totals.
  bool computed = false;
  double emi = 0;
  std::vector<LoanRow> rows;
  double totalInterest = 0;
  double totalPrincipal = 0;  // always the loan amount
  double totalDue = 0;        // principal plus interest
  int totalPayments = 0;      // the number of months
};

// Above this a schedule cannot be figured to the paisa in a double.
inline constexpr double kMaxLoanAmount = 1e12;

// A finite amount above zero and not above kMaxLoanAmount.
bool isLoanAmount(double amount);

// The level instalment that repays `amount` in `periods` payments at
// `periodRate` (a fraction, 0.01 for 1% a period); amount / periods at no rate.
// Not rounded.
double levelInstalment(double amount, double periodRate, int periods);

// A loan amount, a tenure above zero, a finite rate not below zero and a real
// starting date.
bool canScheduleLoan(const LoanTerms& terms);

// The instalment rounds to two decimals. Each month's interest is its beginning
// balance at the monthly rate, rounded to two decimals; the rest of the
// instalment repays principal; the last month repays what remains, so the
// schedule ends at zero and the principal column totals the loan.
LoanSchedule computeLoanSchedule(const LoanTerms& terms);

// Limits of the loan screen: a rate or tenure above its limit is set back to
// the limit with the message; within the limit there is no message.
inline constexpr double kMaxLoanRate = 36;
inline constexpr int kMaxLoanTenure = 240;
inline constexpr const char* kRateLimitMessage = "RATE SHOULD BE LESS THAN OR EQUAL TO 36..";
inline constexpr const char* kTenureLimitMessage = "TENURE SHOULD BE LESS THAN OR EQUAL TO 240 MONTHS (20 YEARS)..";
inline constexpr const char* kLoanIncompleteMessage =
    "You Have Not Entered Proper Value or Missing Some Data..Check And Try Again..";

struct LimitedValue {
  double value = 0;
  const char* message = nullptr;  // null when the value was within the limit
};
LimitedValue limitRate(double rate);
LimitedValue limitTenure(double tenure);

// The save checks, in the order the screen makes them; the first failure names
// the field to focus and its message. Texts are taken as typed and trimmed here.
enum class LoanField { Name, Amount, LoanNumber, Rate, Tenure, StartDate, LoanType };
struct LoanEntry {
  std::string name, amount, loanNumber, rate, tenure, startDate, loanType;
};
struct LoanEntryProblem {
  LoanField field;
  const char* message;
};
std::optional<LoanEntryProblem> checkLoanEntry(const LoanEntry& entry);

}  // namespace fc::core
