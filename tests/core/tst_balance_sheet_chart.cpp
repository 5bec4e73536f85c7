/*
 * Checks the balance-sheet chart built from the stored asset and liability rows of company 7. It
 * gives one row per year of the range, keyed by cmpno, year1 and Y1. Six figures are copied from
 * the rows, and F7 is current assets over current liabilities, rounded by the company's figure
 * option.
 */
#include <gtest/gtest.h>

#include "core/statements/balance_sheet_chart.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

struct RatioCase {
  double curAssets, curLia;
  int figr;
  double f7;
  friend std::ostream& operator<<(std::ostream& os, const RatioCase& c) {
    return os << c.curAssets << " / " << c.curLia << " figr " << c.figr;
  }
};

class BalSheetCurrentRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(BalSheetCurrentRatio, RoundedByFigureOption) {
  const RatioCase& c = GetParam();
  StatementInput in = statementInput(2007, 2007, c.figr);
  in.assets = {yearRow(2007, {{"totcassets", c.curAssets}})};
  in.liabilities = {yearRow(2007, {{"totcurlia", c.curLia}})};
  const auto rows = computeBalSheet(in);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].number("F7"), c.f7);
}

// With figure option 1 the ratio keeps two decimals, so 1000 / 3000 gives 0.33. With option 0 it
// is a whole number, and both 1.5 and 2.5 give 2. No current liabilities gives 0.
INSTANTIATE_TEST_SUITE_P(Examples, BalSheetCurrentRatio,
                         ::testing::Values(RatioCase{1500, 1000, 1, 1.5}, RatioCase{1500, 1000, 0, 2},
                                           RatioCase{2500, 1000, 0, 2}, RatioCase{1000, 3000, 1, 0.33},
                                           RatioCase{1500, 0, 1, 0}));

TEST(BalSheet, CopiesTheFiguresAndGivesZerosForAMissingBalanceSheet) {
  StatementInput in = statementInput(2007, 2008, 1);
  // Names in capitals are matched like the lowercase ones of the ratio test. Amounts come out with
  // two decimals: 1500.456 as 1500.46 and 600.125 as 600.12.
  in.assets = {
      yearRow(2007, {{"TOTCASSETS", 1500.456}, {"NETBLOCK", 800}, {"TANNETWORTH", 600.125}, {"TOTNCASSETS", 90}})};
  in.liabilities = {yearRow(2007, {{"TOTCURLIA", 1000}, {"TERMLIA", 400}})};
  const auto rows = computeBalSheet(in);
  ASSERT_EQ(rows.size(), 2u);
  const Record& r = rows[0];
  EXPECT_EQ(r.number("cmpno"), 7);
  EXPECT_EQ(r.number("year1"), 2007);
  EXPECT_EQ(r.number("Y1"), 2007);
  EXPECT_DOUBLE_EQ(r.number("F1"), 1000);
  EXPECT_DOUBLE_EQ(r.number("F2"), 1500.46);
  EXPECT_DOUBLE_EQ(r.number("F3"), 400);
  EXPECT_DOUBLE_EQ(r.number("F4"), 800);
  EXPECT_DOUBLE_EQ(r.number("F5"), 600.12);
  EXPECT_DOUBLE_EQ(r.number("F6"), 90);
  EXPECT_DOUBLE_EQ(r.number("F7"), 1.5);
  // 2008 has no rows at all, yet it still gets a row with every figure 0.
  for (const char* f : {"F1", "F2", "F3", "F4", "F5", "F6", "F7"}) EXPECT_EQ(rows[1].number(f), 0) << f;
  EXPECT_EQ(rows[1].number("year1"), 2008);
}
