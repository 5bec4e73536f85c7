#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/statements/loan_schedule.h"
#include "core/statements/term_loans.h"

using namespace fc::core;

namespace {

TermLoan loan(double amount, double rate, int tenure, CalendarDate first, Repayment method = Repayment::Emi,
              Frequency frequency = Frequency::Monthly, int moratorium = 0) {
  TermLoan l;
  l.amount = amount;
  l.rate = rate;
  l.tenure = tenure;
  l.firstInstalment = first;
  l.method = method;
  l.frequency = frequency;
  l.moratorium = moratorium;
  return l;
}

struct SplitCase {
  const char* name;
  TermLoan loan;
  std::vector<LoanYear> years;  // worked by hand, from the first year asked
  friend std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << c.name; }
};

class FinancialYearSplit : public ::testing::TestWithParam<SplitCase> {};

// Every split below was worked on paper from the loan's payments, the year
// running 1 April to 31 March.
TEST_P(FinancialYearSplit, MatchesTheWorkedYears) {
  const SplitCase& c = GetParam();
  const int from = c.years.front().year;
  const std::vector<LoanYear> got = termLoanYears({c.loan}, from, c.years.back().year);
  ASSERT_EQ(got.size(), c.years.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(got[i].year);
    EXPECT_NEAR(got[i].interest, c.years[i].interest, 0.001);
    EXPECT_NEAR(got[i].principal, c.years[i].principal, 0.001);
    EXPECT_NEAR(got[i].closing, c.years[i].closing, 0.001);
    EXPECT_NEAR(got[i].dueNext, c.years[i].dueNext, 0.001);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TermLoans, FinancialYearSplit,
    ::testing::Values(
        // 10,000 a month from January: interest 1,200, 1,100, ... 100.
        SplitCase{"EqualPrincipalMonthly",
                  loan(120000, 12, 12, {2025, 1, 15}, Repayment::EqualPrincipal),
                  {{2023, 0, 0, 0, 0}, {2024, 3300, 30000, 90000, 90000}, {2025, 4500, 90000, 0, 0}}},
        // Two interest-only quarters at 2.5% (10,000 each), then 1,00,000 a
        // quarter from 31/12/2024; drawn 30/03/2024, so owed at the end of 2023-24.
        SplitCase{"EqualPrincipalQuarterlyWithMoratorium",
                  loan(400000, 10, 4, {2024, 6, 30}, Repayment::EqualPrincipal, Frequency::Quarterly, 6),
                  {{2023, 0, 0, 400000, 200000}, {2024, 37500, 200000, 200000, 200000}, {2025, 7500, 200000, 0, 0}}},
        // Quarterly EMI 26,902.70 at 3% a quarter: 3,000.00, 2,282.92, 1,544.33
        // interest in 2025-26, the last instalment (783.57 interest) in April 2026.
        SplitCase{"EmiQuarterly",
                  loan(100000, 12, 4, {2025, 7, 1}, Repayment::Emi, Frequency::Quarterly),
                  {{2025, 6827.25, 73880.85, 26119.15, 26119.15}, {2026, 783.57, 26119.15, 0, 0}}},
        // Three months of interest only (1,000 each) from February, then the
        // twelve EMIs of 8,884.88 from May; the last repays 8,796.88 with 87.97
        // interest in April 2026. Interest of the EMIs: 11 x 8,884.88 + 8,884.85 - 1,00,000.
        SplitCase{"EmiMonthlyWithMoratorium",
                  loan(100000, 12, 12, {2025, 2, 1}, Repayment::Emi, Frequency::Monthly, 3),
                  {{2024, 2000, 0, 100000, 91203.12},
                   {2025, 1000 + 6618.53 - 87.97, 91203.12, 8796.88, 8796.88},
                   {2026, 87.97, 8796.88, 0, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Without a moratorium a monthly EMI loan is the EMI calculator's loan.
TEST(TermLoans, MonthlyEmiPaysAsTheEmiCalculator) {
  const LoanSchedule emi = computeLoanSchedule(LoanTerms{250000, 10.5, 36, 2024, 5, 31});
  const std::vector<LoanPayment> term = termLoanPayments(loan(250000, 10.5, 36, {2024, 5, 31}));
  ASSERT_EQ(term.size(), emi.rows.size());
  for (std::size_t i = 0; i < term.size(); ++i) {
    EXPECT_EQ(term[i].date, emi.rows[i].date);
    EXPECT_DOUBLE_EQ(term[i].interest, emi.rows[i].interest);
    EXPECT_DOUBLE_EQ(term[i].principal, emi.rows[i].principal);
  }
}

TEST(TermLoans, LoansAddUpYearByYear) {
  const TermLoan a = loan(120000, 12, 12, {2025, 1, 15}, Repayment::EqualPrincipal);
  const TermLoan b = loan(400000, 10, 4, {2024, 6, 30}, Repayment::EqualPrincipal, Frequency::Quarterly, 6);
  const std::vector<LoanYear> both = termLoanYears({a, b}, 2024, 2024);
  ASSERT_EQ(both.size(), 1u);
  EXPECT_DOUBLE_EQ(both[0].interest, 3300 + 37500);
  EXPECT_DOUBLE_EQ(both[0].closing, 90000 + 200000);
  EXPECT_DOUBLE_EQ(both[0].termPart(), 0);
}

TEST(TermLoans, TermsThatCannotBeScheduledAreNamed) {
  const TermLoan good = loan(100000, 12, 12, {2025, 2, 1});
  EXPECT_FALSE(termLoanProblem(good));
  TermLoan quarterly = good;
  quarterly.frequency = Frequency::Quarterly;
  quarterly.moratorium = 4;
  TermLoan noDate = good;
  noDate.firstInstalment = {2025, 2, 30};
  TermLoan noTenure = good;
  noTenure.tenure = 0;
  TermLoan negative = good;
  negative.rate = -1;
  for (const TermLoan& bad : {quarterly, noDate, noTenure, negative}) {
    EXPECT_TRUE(termLoanProblem(bad));
    EXPECT_TRUE(termLoanPayments(bad).empty());
  }
  // Above the rate one may enter, a loan still schedules: the coverage's
  // stress raises every rate by its points.
  TermLoan stressed = good;
  stressed.rate = 37;
  EXPECT_TRUE(termLoanProblem(stressed));
  EXPECT_EQ(termLoanPayments(stressed).size(), 12u);
}

}  // namespace
