#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/statements/debt_service.h"

using namespace fc::core;

namespace {

// A company in lakhs with one loan of Rs. 10,00,000 at 12%, repaid in eight
// equal quarterly instalments of 1,25,000 after one interest-only quarter.
// Worked on paper, quarterly interest at 3% of the balance:
//   2025-26: 31/03/2026 interest 30,000 only.
//   2026-27: interest 30,000 + 26,250 + 22,500 + 18,750 = 97,500; principal 5,00,000.
//   2027-28: interest 15,000 + 11,250 + 7,500 + 3,750 = 37,500; principal 5,00,000.
//   2028-29: nothing due.
StatementInput company() {
  StatementInput in;
  in.company.cmpno = 7;
  in.company.amtin = "L";
  in.fromYear = 2025;
  in.toYear = 2028;
  TermLoan l;
  l.amount = 1000000;
  l.rate = 12;
  l.tenure = 8;
  l.moratorium = 3;
  l.method = Repayment::EqualPrincipal;
  l.frequency = Frequency::Quarterly;
  l.firstInstalment = {2026, 3, 31};
  in.termLoans = {l};
  struct Year {
    int year;
    double netp, depr1, depr2, pbt, interest, provTax;
  };
  for (const Year& y : {Year{2025, 2, 1, 0, 3, 0, 1}, Year{2026, 4, 1, 0.5, 5.5, 2, 1.5}, Year{2027, 6, 1, 0, 8, 1, 2},
                        Year{2028, 7, 1, 0, 9, 1, 2}}) {
    in.oprstat.push_back(Record{{"year1", double(y.year)},
                                {"netp", y.netp},
                                {"depr1", y.depr1},
                                {"depr2", y.depr2},
                                {"total17", y.pbt},
                                {"interest", y.interest},
                                {"prov_tax", y.provTax},
                                {"total2", 100.0},
                                {"total4", 50.0},
                                {"pow_fuel", 10.0}});
    in.liabilities.push_back(
        Record{{"year1", double(y.year)}, {"termlia", 8.0}, {"totcurlia", 20.0}, {"stotala", 20.0}});
    in.assets.push_back(Record{{"year1", double(y.year)}, {"tannetworth", 16.0}, {"totcassets", 30.0}});
  }
  return in;
}

const Record& yearRow(const std::vector<Record>& rows, int year) {
  for (const Record& r : rows)
    if (r.number("year1") == year) return r;
  throw std::runtime_error("no row for " + std::to_string(year));
}

TEST(DebtService, WorkedYearsAverageAndLowest) {
  const std::vector<Record> rows = computeDebtService(company());
  ASSERT_EQ(rows.size(), 5u);  // four years and the repayment years

  // An interest-only year is covered over its interest: (2 + 1 + 0.30) / 0.30.
  const Record& y2025 = yearRow(rows, 2025);
  EXPECT_NEAR(y2025.number("TLINT"), 0.30, 1e-9);
  EXPECT_NEAR(y2025.number("TLPRIN"), 0, 1e-9);
  EXPECT_NEAR(y2025.number("DSCR"), 11.0, 1e-9);

  const Record& y2026 = yearRow(rows, 2026);
  EXPECT_NEAR(y2026.number("AVAIL"), 4 + 1.5 + 0.975, 1e-9);
  EXPECT_NEAR(y2026.number("DUE"), 0.975 + 5, 1e-9);
  EXPECT_NEAR(y2026.number("DSCR"), 6.475 / 5.975, 1e-9);
  EXPECT_NEAR(y2026.number("ICR"), (5.5 + 2) / 2, 1e-9);
  EXPECT_NEAR(y2026.number("DER"), 8.0 / 16, 1e-9);
  EXPECT_NEAR(yearRow(rows, 2027).number("DSCR"), (6 + 1 + 0.375) / (0.375 + 5), 1e-9);

  // Nothing due: no ratio, and the print says so from its base.
  const Record& y2028 = yearRow(rows, 2028);
  EXPECT_EQ(y2028.number("DUE"), 0);
  EXPECT_EQ(y2028.number("DSCR"), 0);

  const Record& summary = rows.back();
  EXPECT_EQ(summary.number("SUMMARY"), 1);
  EXPECT_NEAR(summary.number("AVAIL"), 3.30 + 6.475 + 7.375, 1e-9);
  EXPECT_NEAR(summary.number("DUE"), 0.30 + 5.975 + 5.375, 1e-9);
  EXPECT_NEAR(summary.number("DSCR"), 17.15 / 11.65, 1e-9);
  EXPECT_EQ(summary.text("MINYEAR"), "2026-2027");
  EXPECT_NEAR(summary.number("MINDSCR"), 6.475 / 5.975, 1e-9);
}

// 2026-27 under stress. Tax takes 1.5 of 5.5 of the profit, so a lost rupee of
// profit before tax costs 4 / 5.5 after it.
//   Sales 10% lower: contribution 100 - 50 - 10 = 40 falls by 4.
//   Rates 2 points higher: the loan's interest of the year at 3.5% a quarter is
//   35,000 + 30,625 + 26,250 + 21,875 = 1.1375 lakhs; bank borrowings of 20 cost 0.4 more.
TEST(DebtService, StressCases) {
  const std::vector<Record> rows = computeDebtService(company());
  const Record& y = yearRow(rows, 2026);
  const double keep = 4 / 5.5;
  const double salesLoss = 4 * keep;
  EXPECT_NEAR(y.number("SALESDSCR"), (6.475 - salesLoss) / 5.975, 1e-9);
  EXPECT_NEAR(y.number("CR"), 30.0 / 20, 1e-9);
  EXPECT_NEAR(y.number("SALESCR"), (30 - salesLoss) / 20, 1e-9);
  const double rateLoss = (1.1375 - 0.975 + 0.4) * keep;
  EXPECT_NEAR(y.number("RATEDSCR"), (4 - rateLoss + 1.5 + 1.1375) / (1.1375 + 5), 1e-9);
  EXPECT_NEAR(y.number("RATECR"), (30 - rateLoss) / 20, 1e-9);
  EXPECT_EQ(y.text("SALESCASE"), "Sales 10% lower");
  EXPECT_EQ(y.text("RATECASE"), "Rates +2 points");
}

TEST(DebtService, NoLoanLeavesEveryYearWithoutARatio) {
  StatementInput in = company();
  in.termLoans.clear();
  const std::vector<Record> rows = computeDebtService(in);
  for (const Record& r : rows) {
    EXPECT_EQ(r.number("DUE"), 0);
    EXPECT_EQ(r.number("DSCR"), 0);
  }
  EXPECT_EQ(rows.back().text("MINYEAR"), "n.a.");
}

}  // namespace
