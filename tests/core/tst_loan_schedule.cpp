/*
 * Checks the loan amortisation schedule built from amount, annual rate, tenure in months and start
 * date, along with the loan screen's limits, entry checks and date reading. computeLoanSchedule
 * returns rows with beginning balance, interest, principal, payment, ending balance and their
 * display texts, plus totals. When the terms cannot be scheduled, it marks the schedule as not
 * computed and leaves it empty. The parameterised cases replay each schedule month by month and
 * require every balance to chain into the next and end at exactly 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/calendar_date.h"
#include "core/numbers.h"
#include "core/statements/loan_schedule.h"

using namespace fc::core;

namespace {

// Start year, month and day default to the values shown, so most tests state only amount, rate and
// months.
LoanTerms loan(double amount, double rate, int months, int y = 2008, int m = 4, int d = 1) {
  return LoanTerms{amount, rate, months, y, m, d};
}

}  // namespace

TEST(LoanSchedule, TwelveMonthsAtTwelvePercent) {
  const LoanSchedule s = computeLoanSchedule(loan(100000, 12, 12));
  ASSERT_TRUE(s.computed);
  ASSERT_EQ(s.rows.size(), 12u);
  // At 1% a month the EMI is 100000 × 0.01 / (1 - 1.01^-12), which is 8884.88 after rounding to
  // two decimals.
  EXPECT_DOUBLE_EQ(s.emi, 8884.88);
  const LoanRow& first = s.rows[0];
  EXPECT_EQ(first.monthNo, 1);
  EXPECT_EQ(first.beginningText, "100000");
  // Month 1 interest is 1% of 100000, which is 1000. The principal is then 8884.88 - 1000 =
  // 7884.88, and the balance falls to 92115.12.
  EXPECT_EQ(first.interestText, "1000");
  EXPECT_EQ(first.principalText, "7884.88");
  EXPECT_EQ(first.paymentText, "8884.88");
  EXPECT_EQ(first.endingText, "92115.12");
  EXPECT_EQ(s.rows[1].beginningText, "92115.12");
  // Month 2 interest is 92115.12 × 0.01 = 921.1512, rounded to 921.15.
  EXPECT_DOUBLE_EQ(s.rows[1].interest, 921.15);
  const LoanRow& last = s.rows.back();
  // The last payment is whatever clears the remaining balance, here 8884.85 rather than the EMI,
  // so rounding drift settles in the final row.
  EXPECT_DOUBLE_EQ(last.payment, 8884.85);
  EXPECT_EQ(last.ending, 0);
  EXPECT_EQ(last.endingText, "00.00");
  EXPECT_DOUBLE_EQ(s.totalPrincipal, 100000);
  // The amount due is eleven EMIs plus the shorter last payment, and the interest is that amount
  // less the 100000 lent.
  EXPECT_DOUBLE_EQ(s.totalDue, roundHalfEven(11 * 8884.88 + 8884.85, 2));
  EXPECT_DOUBLE_EQ(s.totalInterest, roundHalfEven(s.totalDue - 100000, 2));
  EXPECT_EQ(s.totalPayments, 12);
}

// operator<< gives gtest a readable description of each parameter in failure output.
struct LoanCase {
  double amount, rate;
  int months;
  friend std::ostream& operator<<(std::ostream& os, const LoanCase& c) {
    return os << c.amount << " at " << c.rate << "% for " << c.months;
  }
};

class LoanAmortises : public ::testing::TestWithParam<LoanCase> {};

TEST_P(LoanAmortises, PrincipalTotalsTheLoanAndEveryRowAddsUp) {
  const LoanCase& c = GetParam();
  const LoanSchedule s = computeLoanSchedule(loan(c.amount, c.rate, c.months));
  ASSERT_TRUE(s.computed);
  ASSERT_EQ(s.rows.size(), size_t(c.months));
  // The loop keeps its own running balance, so each row is checked against the previous row's
  // ending rather than against the schedule's totals.
  double balance = c.amount;
  double principal = 0, interest = 0;
  for (const LoanRow& r : s.rows) {
    EXPECT_NEAR(r.beginning, balance, 1e-9) << "month " << r.monthNo;
    // Monthly interest is the beginning balance times the annual percentage over 1200, rounded
    // half-even to the paisa.
    EXPECT_DOUBLE_EQ(r.interest, roundHalfEven(r.beginning * c.rate / 1200, 2)) << "month " << r.monthNo;
    EXPECT_NEAR(r.payment, r.principal + r.interest, 1e-6) << "month " << r.monthNo;
    EXPECT_GE(r.principal, 0) << "month " << r.monthNo;
    EXPECT_GE(r.ending, 0) << "month " << r.monthNo;
    // Only the final month, or a month whose payment already clears the loan, may pay something
    // other than the EMI.
    if (r.monthNo < c.months && r.ending > 0) {
      EXPECT_DOUBLE_EQ(r.payment, s.emi) << "month " << r.monthNo;
    }
    balance = r.ending;
    principal += r.principal;
    interest += r.interest;
  }
  EXPECT_EQ(balance, 0);
  EXPECT_NEAR(principal, c.amount, 1e-6);
  EXPECT_DOUBLE_EQ(s.totalPrincipal, c.amount);
  EXPECT_NEAR(s.totalInterest, interest, 1e-6);
}

// The cases reach the edges: a single month, 240 months at 36%, zero rate, and 0.1 at zero rate,
// where the loan spread over 12 months is under a paisa a month.
INSTANTIATE_TEST_SUITE_P(Loans, LoanAmortises,
                         ::testing::Values(LoanCase{100000, 12, 12}, LoanCase{250000, 9.5, 60},
                                           LoanCase{1234.56, 36, 240}, LoanCase{50000, 7.25, 1},
                                           LoanCase{999999.99, 0.5, 240}, LoanCase{120000, 0, 12}, LoanCase{100, 0, 7},
                                           LoanCase{0.1, 0, 12}));

TEST(LoanSchedule, AtNoInterestEveryBalanceFallsByTheInstalment) {
  const LoanSchedule s = computeLoanSchedule(loan(120000, 0, 12));
  ASSERT_EQ(s.rows.size(), 12u);
  // At zero rate the EMI is simply 120000 / 12. The first row shows its interest as "0.00" and
  // later rows as "0".
  EXPECT_DOUBLE_EQ(s.emi, 10000);
  EXPECT_EQ(s.rows[0].interestText, "0.00");
  for (size_t k = 0; k < s.rows.size(); ++k) {
    EXPECT_DOUBLE_EQ(s.rows[k].beginning, 120000 - 10000.0 * k);
    EXPECT_EQ(s.rows[k].interest, 0);
    EXPECT_DOUBLE_EQ(s.rows[k].principal, 10000);
    if (k > 0) {
      EXPECT_EQ(s.rows[k].interestText, "0");
    }
  }
  EXPECT_EQ(s.totalInterest, 0);
  EXPECT_DOUBLE_EQ(s.totalDue, 120000);
}

TEST(LoanSchedule, PaymentDatesAddCalendarMonthsToTheStart) {
  // Row 0 falls on the start date. Row k adds k calendar months to it and clamps the day to that
  // month's length, so February of the leap year 2008 gives the 29th.
  const LoanSchedule s = computeLoanSchedule(loan(1000, 10, 14, 2007, 12, 31));
  for (size_t k = 0; k < s.rows.size(); ++k) EXPECT_EQ(s.rows[k].monthNo, int(k) + 1);
  ASSERT_EQ(s.rows.size(), 14u);
  EXPECT_EQ(s.rows[0].dateText, "31/12/2007");
  EXPECT_EQ(s.rows[1].dateText, "31/01/2008");
  EXPECT_EQ(s.rows[2].dateText, "29/02/2008");
  EXPECT_EQ(s.rows[3].dateText, "31/03/2008");  // from the start, not from February
  EXPECT_EQ(s.rows[4].dateText, "30/04/2008");
  EXPECT_EQ(s.rows[13].dateText, "31/01/2009");
}

// Each set fails one check: a zero, negative or non-finite amount; an amount above kMaxLoanAmount,
// 1e308 included; zero months; a non-finite rate; or a start date that is impossible or all zero.
TEST(LoanSchedule, IncompleteTermsScheduleNothing) {
  for (const LoanTerms& t :
       {loan(0, 12, 12), loan(1000, 12, 0), loan(1000, 12, 12, 2007, 2, 29), loan(1000, 12, 12, 0, 0, 0),
        loan(-5, 12, 12), loan(INFINITY, 12, 12), loan(NAN, 12, 12), loan(1e308, 12, 12),
        loan(kMaxLoanAmount * 1.0000001, 12, 12), loan(1000, NAN, 12), loan(1000, INFINITY, 12)}) {
    const LoanSchedule s = computeLoanSchedule(t);
    EXPECT_FALSE(s.computed);
    EXPECT_TRUE(s.rows.empty());
  }
}

TEST(LoanSchedule, LargestAmountIsScheduledToThePaisa) {
  // The largest amount at the highest rate and longest tenure still sums to within half a paisa of
  // the loan and ends at exactly 0.
  const LoanSchedule s = computeLoanSchedule(loan(kMaxLoanAmount, 36, 240));
  ASSERT_TRUE(s.computed);
  EXPECT_NEAR(s.totalPrincipal, kMaxLoanAmount, 0.005);
  EXPECT_EQ(s.rows.back().ending, 0.0);
}

TEST(LoanLimits, RateAndTenureAreSetBackToTheLimit) {
  // A value over the limit is set back to the limit with a message; a value at the limit keeps a
  // null message.
  EXPECT_EQ(limitRate(37).value, 36);
  EXPECT_STREQ(limitRate(37).message, "RATE SHOULD BE LESS THAN OR EQUAL TO 36..");
  EXPECT_EQ(limitRate(36).value, 36);
  EXPECT_EQ(limitRate(36).message, nullptr);
  EXPECT_EQ(limitTenure(241).value, 240);
  EXPECT_STREQ(limitTenure(241).message, "TENURE SHOULD BE LESS THAN OR EQUAL TO 240 MONTHS (20 YEARS)..");
  EXPECT_EQ(limitTenure(240).message, nullptr);
}

TEST(LoanEntryChecks, FirstMissingFieldInScreenOrder) {
  // A fully filled entry yields no problem, and each case below blanks exactly one field of it.
  const LoanEntry full{"Ravi", "100000", "L-12", "12", "12", "01/04/2008", "Home"};
  EXPECT_FALSE(checkLoanEntry(full));
  const struct {
    // This is a pointer to a string member, so one loop can blank any field through e.*field.
    std::string LoanEntry::*field;
    const char* blank;
    LoanField expected;
    const char* message;
  } cases[] = {
      {&LoanEntry::name, "  ", LoanField::Name, "Please enter name."},
      {&LoanEntry::amount, "", LoanField::Amount, "Please enter loan amount."},
      {&LoanEntry::loanNumber, " ", LoanField::LoanNumber, "Please enter loan number."},
      {&LoanEntry::rate, "", LoanField::Rate, "Please enter rate of interest."},
      {&LoanEntry::tenure, "", LoanField::Tenure, "Please enter tenure."},
      {&LoanEntry::startDate, "__/__/____", LoanField::StartDate, "Please enter loan starting date."},
      {&LoanEntry::startDate, "30/02/2008", LoanField::StartDate, "Please enter loan starting date."},
      {&LoanEntry::loanType, "", LoanField::LoanType, "Please select loan type."},
  };
  for (const auto& c : cases) {
    LoanEntry e = full;
    e.*c.field = c.blank;
    const auto problem = checkLoanEntry(e);
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(problem->field, c.expected);
    EXPECT_STREQ(problem->message, c.message);
  }
  // With both name and rate blank, the reported field is Name, the earlier one in screen order.
  LoanEntry twoMissing = full;
  twoMissing.rate = "";
  twoMissing.name = "";
  EXPECT_EQ(checkLoanEntry(twoMissing)->field, LoanField::Name);
}

TEST(CalendarDate, ReadsDayMonthYearTexts) {
  EXPECT_EQ(parseDateText("31/12/2007"), (CalendarDate{2007, 12, 31}));
  EXPECT_EQ(parseDateText("1/2/2008"), (CalendarDate{2008, 2, 1}));
  EXPECT_EQ(parseDateText("29/02/2008"), (CalendarDate{2008, 2, 29}));
  // 29/02/1900 fails because a century year is a leap year only when divisible by 400, which
  // 29/02/2000 passes. A missing part or a five-digit year also fails.
  for (const char* bad : {"29/02/2007", "29/02/1900", "00/01/2008", "12/13/2008", "__/__/____", "", "1/2", "1/2/20081"})
    EXPECT_FALSE(parseDateText(bad)) << bad;
  EXPECT_TRUE(parseDateText("29/02/2000"));
}
