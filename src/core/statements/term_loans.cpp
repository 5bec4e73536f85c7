/*
 * Schedules each term loan's payments and folds them into financial years. termLoanPayments checks
 * the terms, then walks the interest-only periods followed by the repayment instalments. loanYears
 * reads such a payment list for years from..to, comparing dates as yyyymmdd numbers against each
 * 31 March. termLoanYears does this for every loan and adds the results year by year.
 */
#include "core/statements/term_loans.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/statements/loan_schedule.h"

namespace fc::core {

namespace {

double round2(double v) {
  return roundHalfEven(v, 2);
}

// 31 March at the end of financial year `year`, as a comparable number.
int dayNumber(const CalendarDate& d) {
  // For example, 31/03/2008 becomes 20080331, so comparing the numbers orders the dates.
  return d.year * 10000 + d.month * 100 + d.day;
}
int yearEnd(int year) {
  // yearEnd(2007) is 20080331.
  return dayNumber({year + 1, 3, 31});
}

}  // namespace

int periodMonths(Frequency f) {
  return f == Frequency::Quarterly ? 3 : 1;
}

int financialYearOf(const CalendarDate& d) {
  return d.month >= 4 ? d.year : d.year - 1;
}

double rupeesPerUnit(const std::string& amtin) {
  // The unit letters are read in either case.
  if (amtin == "T" || amtin == "t") return 1e3;
  if (amtin == "L" || amtin == "l") return 1e5;
  if (amtin == "C" || amtin == "c") return 1e7;
  return 1;
}

std::optional<std::string> termLoanProblem(const TermLoan& l) {
  if (!isLoanAmount(l.amount)) return "The amount must be above 0 and at most 10,00,00,00,00,000 rupees.";
  if (!std::isfinite(l.rate) || l.rate < 0 || l.rate > kMaxLoanRate) return "The rate must be from 0 to 36 percent.";
  if (l.tenure < 1 || l.tenure > kMaxTermLoanInstalments)
    return "The tenure must be from 1 to " + std::to_string(kMaxTermLoanInstalments) + " instalments.";
  if (l.moratorium < 0 || l.moratorium > kMaxMoratoriumMonths)
    return "The moratorium must be from 0 to " + std::to_string(kMaxMoratoriumMonths) + " months.";
  // A monthly loan's step is 1, so only a quarterly loan can fail this check.
  if (l.moratorium % periodMonths(l.frequency) != 0)
    return "A quarterly loan's moratorium must be a whole number of quarters (3, 6, 9 ... months).";
  if (!isValidDate(l.firstInstalment)) return "The first instalment date must be a real date, dd/mm/yyyy.";
  return std::nullopt;
}

std::vector<LoanPayment> termLoanPayments(const TermLoan& l) {
  std::vector<LoanPayment> out;
  TermLoan entered = l;
  // The rate is capped only for the check, so a stressed rate above the entry ceiling still
  // schedules at its real rate.
  entered.rate = std::min(l.rate, kMaxLoanRate);
  if (termLoanProblem(entered)) return out;
  const int step = periodMonths(l.frequency);
  // For example, 12 percent gives 0.01 a period monthly and 0.03 quarterly.
  const double periodRate = l.rate * step / 1200;
  // For example, a 6-month moratorium on a quarterly loan gives 2 interest-only payments.
  const int interestOnly = l.moratorium / step;
  // For example, an equal-principal loan of 100000 over 4 instalments repays 25000 each time.
  const double level = l.method == Repayment::Emi ? round2(levelInstalment(l.amount, periodRate, l.tenure))
                                                  : round2(l.amount / l.tenure);
  out.reserve(static_cast<std::size_t>(interestOnly + l.tenure));
  double balance = l.amount;
  for (int k = 0; k < interestOnly + l.tenure; ++k) {
    LoanPayment p;
    p.date = addMonths(l.firstInstalment, k * step);
    p.opening = balance;
    p.interest = round2(balance * periodRate);
    // During the moratorium the principal stays 0, so closing equals opening.
    if (k >= interestOnly) {
      // The last instalment takes the whole balance, so the closing balance ends at 0. Clamping
      // keeps an earlier share from going negative when interest exceeds the level instalment.
      const bool last = k == interestOnly + l.tenure - 1;
      const double share = l.method == Repayment::Emi ? round2(level - p.interest) : level;
      // Rounding can leave less than an instalment owing before the end.
      p.principal = last ? balance : std::clamp(share, 0.0, balance);
    }
    p.closing = round2(balance - p.principal);
    balance = p.closing;
    out.push_back(p);
  }
  return out;
}

double loanFigure(const LoanYear& y, LoanFigure f) {
  switch (f) {
    case LoanFigure::Interest:
      return y.interest;
    case LoanFigure::DueWithinYear:
      return y.dueNext;
    case LoanFigure::TermPart:
      return y.termPart();
  }
  // Reached only for a value outside the three listed.
  return 0;
}

std::vector<LoanYear> loanYears(const std::vector<LoanPayment>& payments, const TermLoan& l, int from, int to) {
  std::vector<LoanYear> years;
  if (payments.empty() || to < from) return years;
  // For example, a monthly loan whose first instalment is 15/05/2008 counts as drawn on
  // 15/04/2008, which is 20080415.
  const int drawn = dayNumber(addMonths(l.firstInstalment, -periodMonths(l.frequency)));
  for (int y = from; y <= to; ++y) {
    LoanYear ly;
    ly.year = y;
    // The closing balance starts at the full amount once the loan is drawn by the year's end. The
    // last payment dated on or before 31 March, in list order, then replaces it.
    ly.closing = drawn <= yearEnd(y) ? l.amount : 0;
    for (const LoanPayment& p : payments) {
      const int fy = financialYearOf(p.date);
      if (fy == y) {
        ly.interest += p.interest;
        ly.principal += p.principal;
      }
      if (dayNumber(p.date) <= yearEnd(y)) ly.closing = p.closing;
      // The principal of payments in the following financial year is what falls due within twelve
      // months.
      if (fy == y + 1) ly.dueNext += p.principal;
    }
    ly.interest = round2(ly.interest);
    ly.principal = round2(ly.principal);
    // A loan not yet drawn owes no instalment either.
    ly.dueNext = std::min(round2(ly.dueNext), ly.closing);
    years.push_back(ly);
  }
  return years;
}

std::vector<LoanYear> termLoanYears(const std::vector<TermLoan>& loans, int from, int to) {
  std::vector<LoanYear> total;
  // One entry for each year, even when there are no loans. A loan that cannot be scheduled gives
  // an empty list and adds nothing.
  for (int y = from; y <= to; ++y) total.push_back({y});
  for (const TermLoan& l : loans) {
    const std::vector<LoanYear> one = loanYears(termLoanPayments(l), l, from, to);
    for (std::size_t i = 0; i < one.size(); ++i) {
      total[i].interest += one[i].interest;
      total[i].principal += one[i].principal;
      total[i].closing += one[i].closing;
      total[i].dueNext += one[i].dueNext;
    }
  }
  // The sums are rounded again, since adding rounded figures can leave fractions of a paisa.
  for (LoanYear& y : total) {
    y.interest = round2(y.interest);
    y.principal = round2(y.principal);
    y.closing = round2(y.closing);
    y.dueNext = round2(y.dueNext);
  }
  return total;
}

}  // namespace fc::core
