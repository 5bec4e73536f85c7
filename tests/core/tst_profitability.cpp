/*
 * Checks computeProfitability, which turns each year's net profit into three percentages: F1 of
 * tangible net worth, F2 of total assets less intangible assets, and F3 of net sales. A
 * parameterised test feeds one year per case and compares the rounded figures. A second test runs
 * a three-year range with gaps in the input, to show that every year still gets a row and what a
 * missing table reads as.
 */
#include <gtest/gtest.h>

#include "core/statements/profitability.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

struct ProfitCase {
  const char* name;
  double netp, tanNetWorth, totAssets, intAssets, netSales;
  // figr picks the rounding: in these cases 1 keeps two decimals (33.33) and 2 gives whole units
  // (33).
  int figr;
  double f1, f2, f3;
  friend std::ostream& operator<<(std::ostream& os, const ProfitCase& c) { return os << c.name; }
};

class Profitability : public ::testing::TestWithParam<ProfitCase> {};

TEST_P(Profitability, NetProfitAsShareOfWorthAssetsAndSales) {
  const ProfitCase& c = GetParam();
  StatementInput in = statementInput(2007, 2007, c.figr);
  // Column names are spelt in upper case here and in lower case in the range test below, and both
  // spellings are expected to be read.
  in.oprstat = {yearRow(2007, {{"NETP", c.netp}, {"TOTAL2", c.netSales}})};
  in.assets = {yearRow(2007, {{"tannetworth", c.tanNetWorth}, {"totassets", c.totAssets}, {"intassets", c.intAssets}})};
  const auto rows = computeProfitability(in);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].number("F1"), c.f1);
  EXPECT_DOUBLE_EQ(rows[0].number("F2"), c.f2);
  EXPECT_DOUBLE_EQ(rows[0].number("F3"), c.f3);
}

// Worked traces as 150/1000 = 15%, 150/(2600 - 100) = 6% and 150/5000 = 3%. HalfGoesToEven is 1/8
// = 12.5%, which becomes 12 in whole units. A zero base gives 0 rather than a division failure.
INSTANTIATE_TEST_SUITE_P(Examples, Profitability,
                         ::testing::Values(ProfitCase{"Worked", 150, 1000, 2600, 100, 5000, 1, 15, 6, 3},
                                           ProfitCase{"ThirdTwoDecimals", 1, 3, 103, 100, 300, 1, 33.33, 33.33, 0.33},
                                           ProfitCase{"ThirdWholeUnits", 1, 3, 103, 100, 300, 2, 33, 33, 0},
                                           ProfitCase{"HalfGoesToEven", 1, 8, 0, 0, 0, 2, 12, 0, 0},  // 12.5
                                           ProfitCase{"NegativeWorthIsPlainFigure", 150, -1000, 0, 0, 0, 1, -15, 0, 0},
                                           ProfitCase{"ZeroDivisorsGiveZero", 150, 0, 100, 100, 0, 1, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// 2006 has profit and sales but no balance sheet, so F1 and F2 read 0 while F3 is 50/1000 = 5%.
// 2007 gives 100/400 = 25% and 100/(500 - 0) = 20%. 2008 has no input at all and still gets a row.
TEST(ProfitabilityRows, OneRowPerYearWithMissingBalanceSheetAsZero) {
  StatementInput in = statementInput(2006, 2008);
  in.oprstat = {yearRow(2006, {{"netp", 50}, {"total2", 1000}}), yearRow(2007, {{"netp", 100}, {"total2", 1000}})};
  in.assets = {yearRow(2007, {{"tannetworth", 400}, {"totassets", 500}})};
  const auto rows = computeProfitability(in);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // cmpno is never set in this test, so the 7 comes from statementInput.
    EXPECT_EQ(rows[i].number("cmpno"), 7);
    EXPECT_EQ(rows[i].number("year1"), 2006 + int(i));
    EXPECT_EQ(rows[i].number("Y1"), 2006 + int(i));
  }
  EXPECT_EQ(rows[0].number("F1"), 0);  // no balance sheet that year
  EXPECT_EQ(rows[0].number("F2"), 0);
  EXPECT_EQ(rows[0].number("F3"), 5);
  EXPECT_EQ(rows[1].number("F1"), 25);
  EXPECT_EQ(rows[1].number("F2"), 20);
  EXPECT_EQ(rows[2].number("F3"), 0);  // nothing at all that year
}
