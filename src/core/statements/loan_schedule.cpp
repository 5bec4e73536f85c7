/*
 * Computes the EMI loan schedule and the loan screen's checks. canScheduleLoan gates the terms.
 * levelInstalment gives the unrounded instalment, which is rounded to paisa. computeLoanSchedule
 * then walks the months, carrying each rounded ending balance into the next month and summing
 * rounded figures into the totals. limitRate, limitTenure and checkLoanEntry serve the screen's
 * input, independently of the schedule.
 */
#include "core/statements/loan_schedule.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/numbers.h"

namespace fc::core {

namespace {

// Rounds to two decimals, with halves going to the even digit.
double round2(double v) {
  return roundHalfEven(v, 2);
}

// Strips only spaces and tabs at both ends.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

CalendarDate startOf(const LoanTerms& t) {
  return {t.startYear, t.startMonth, t.startDay};
}

}  // namespace

// The annuity formula. For 1000 at 0.01 over 2 periods: 10 / (1 - 1.01^-2) ≈ 507.51.
// computeLoanSchedule calls it only after tenure > 0 has been checked.
double levelInstalment(double amount, double periodRate, int periods) {
  if (periodRate == 0) return amount / periods;
  return amount * periodRate / (1 - std::pow(1 + periodRate, -periods));
}

bool isLoanAmount(double amount) {
  return std::isfinite(amount) && amount > 0 && amount <= kMaxLoanAmount;
}

bool canScheduleLoan(const LoanTerms& t) {
  return isLoanAmount(t.amount) && t.tenure > 0 && std::isfinite(t.rate) && t.rate >= 0 && isValidDate(startOf(t));
}

LoanSchedule computeLoanSchedule(const LoanTerms& t) {
  LoanSchedule s;
  // Unschedulable terms return the default schedule, with computed false and no rows.
  if (!canScheduleLoan(t)) return s;
  s.computed = true;
  // rate / 1200 turns a yearly percent into a monthly fraction, so 12 becomes 0.01.
  s.emi = round2(levelInstalment(t.amount, t.rate / 1200, t.tenure));
  s.totalPayments = t.tenure;

  double balance = t.amount;
  double totalInterest = 0;
  double totalPrincipal = 0;
  for (int k = 1; k <= t.tenure; ++k) {
    LoanRow r;
    r.monthNo = k;
    // The first instalment falls on the start date itself, hence k - 1 months.
    r.date = addMonths(startOf(t), k - 1);
    r.beginning = balance;
    r.interest = t.rate > 0 ? round2(balance * t.rate / 1200) : 0.0;
    const bool last = k == t.tenure;
    // Rounding the instalment up can leave less than a full instalment owing
    // before the end; never repay more than is owed.
    r.principal = last ? balance : std::min(round2(s.emi - r.interest), balance);
    // The last month, or a month that clears the balance early, pays exactly principal plus
    // interest. Once the balance is 0, later rows have principal 0 and so pay 0.
    r.payment = last || r.principal == balance ? round2(r.principal + r.interest) : s.emi;
    r.ending = round2(balance - r.principal);
    balance = r.ending;
    totalInterest += r.interest;
    totalPrincipal += r.principal;

    r.dateText = dateText(r.date);
    r.beginningText = numberToText(r.beginning);
    r.paymentText = numberToText(r.payment);
    r.principalText = numberToText(r.principal);
    r.interestText = k == 1 && t.rate == 0 ? "0.00" : numberToText(r.interest);
    r.endingText = last ? "00.00" : numberToText(r.ending);
    s.rows.push_back(std::move(r));
  }
  // The totals add the rounded row figures, then round once more to drop accumulated
  // floating-point drift.
  s.totalInterest = round2(totalInterest);
  s.totalPrincipal = round2(totalPrincipal);
  s.totalDue = round2(s.totalPrincipal + s.totalInterest);
  return s;
}

LimitedValue limitRate(double rate) {
  if (rate > kMaxLoanRate) return {kMaxLoanRate, kRateLimitMessage};
  return {rate, nullptr};
}

LimitedValue limitTenure(double tenure) {
  if (tenure > kMaxLoanTenure) return {double(kMaxLoanTenure), kTenureLimitMessage};
  return {tenure, nullptr};
}

// The first empty field, in this fixed order, is the one reported. The start date must also parse
// as a date, not merely be non-empty.
std::optional<LoanEntryProblem> checkLoanEntry(const LoanEntry& e) {
  if (trimmed(e.name).empty()) return LoanEntryProblem{LoanField::Name, "Please enter name."};
  if (trimmed(e.amount).empty()) return LoanEntryProblem{LoanField::Amount, "Please enter loan amount."};
  if (trimmed(e.loanNumber).empty()) return LoanEntryProblem{LoanField::LoanNumber, "Please enter loan number."};
  if (trimmed(e.rate).empty()) return LoanEntryProblem{LoanField::Rate, "Please enter rate of interest."};
  if (trimmed(e.tenure).empty()) return LoanEntryProblem{LoanField::Tenure, "Please enter tenure."};
  if (!parseDateText(trimmed(e.startDate)))
    return LoanEntryProblem{LoanField::StartDate, "Please enter loan starting date."};
  if (trimmed(e.loanType).empty()) return LoanEntryProblem{LoanField::LoanType, "Please select loan type."};
  return std::nullopt;
}

}  // namespace fc::core
