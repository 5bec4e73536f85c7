/*
 * Tests computeFundsFlow, which builds one funds-flow row per year of the range. Each row compares
 * that year's rows of the operating statement, liabilities, assets and extra info with the year
 * before. A first year with no earlier rows is compared with zero. The balancing figure X, the
 * rise in net worth left after profit and new capital, lands in other sources (1F) when positive
 * and in other uses (2E) when negative. Depreciation to date is rounded to three decimals before
 * it is clamped, a net loss is counted once as a use, and a loss year's deficit is met by the rise
 * in bank borrowings.
 */
#include <gtest/gtest.h>

#include "core/statements/funds_flow.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

// There are no 2004 rows, so every change is measured from zero.
TEST(FundsFlow, FirstYearComparesWithNothing) {
  StatementInput in = statementInput(2005, 2005);
  in.oprstat = {yearRow(2005, {{"total2", 900}, {"netp", 40}, {"depr1", 10}, {"equity", 5}})};
  in.liabilities = {
      yearRow(2005, {{"OrdSCapital", 200}, {"termlia", 150}, {"nw", 260}, {"stotalb", 70}, {"stotala", 90}})};
  in.assets = {yearRow(2005, {{"GrsBlock", 400},
                              {"Depr", 10},
                              {"raw", 60},
                              {"SpImp", 2},
                              {"SpInd", 3},
                              {"totcassets", 300},
                              {"totncassets", 8},
                              {"IntAssets", 2}})};
  in.extraInfo = {yearRow(2005, {{"amount", 30}})};
  const Record r = computeFundsFlow(in)[0];
  EXPECT_EQ(r.number("1C"), 170);  // OSC - bonus
  EXPECT_EQ(r.number("1D"), 150);
  EXPECT_EQ(r.number("1EIB"), 0);  // Depr - D - 0 = 0
  EXPECT_EQ(r.number("2CIA"), 400);
  EXPECT_EQ(r.number("2CII"), 10);
  EXPECT_EQ(r.number("4I"), 60);
  EXPECT_EQ(r.number("4V"), 5);
  EXPECT_EQ(r.number("4VI"), 235);
  // Sales of 900 measured against a missing year count as a rise of 900.
  EXPECT_EQ(r.number("INCDEC"), 900);
  EXPECT_EQ(r.number("4"), r.number("4TOTAL"));
  // Item 8 is the whole stotala of 90, since the earlier year counts as zero.
  EXPECT_EQ(r.number("8"), 90);
  // X = 260 - 40 - 170 + 5 = 55 other sources
  EXPECT_EQ(r.number("1F"), 55);
  EXPECT_EQ(r.number("2E"), 0);
  // Sources: profit 40, depreciation 10, capital 170, term liabilities 150, other sources 55.
  EXPECT_EQ(r.number("1G"), 40 + 10 + 170 + 150 + 55);
  // Uses: gross block 400, the 8 + 2 of non-current and intangible assets (2CII), and the dividend
  // of 5.
  EXPECT_EQ(r.number("2F"), 400 + 10 + 5);
  // Item 3 is sources minus uses: 425 - 415 = 10.
  EXPECT_EQ(r.number("3"), 425 - 415);
  // Item 6 is current assets less the other current liabilities: 300 - 70.
  EXPECT_EQ(r.number("6"), 300 - 70);
  // Item 7 is item 3 less item 6, 10 - 230 = -220.
  EXPECT_EQ(r.number("7"), 10 - 230);
}

// Net worth rises from 500 by the case's amount; profit 60, no new capital,
// dividend 10: a rise of 50 is fully explained.
struct OtherFundsCase {
  // c1, f1 and e2 are the expected 1C, 1F and 2E.
  const char* name;
  double rise, capitalNow, bonus;
  double c1, f1, e2;
  // Gives the case's name in failure output.
  friend std::ostream& operator<<(std::ostream& os, const OtherFundsCase& c) { return os << c.name; }
};

class OtherFunds : public ::testing::TestWithParam<OtherFundsCase> {};

// Capital stood at 100 before. X = rise - 60 - (capitalNow - 100 - bonus) + 10. For example, a
// rise of 80 gives X = 30, shown as 1F. A rise of 20 gives -30, shown as 2E = 30.
TEST_P(OtherFunds, RiseInNetWorthBeyondProfitAndCapital) {
  const OtherFundsCase& c = GetParam();
  StatementInput in = statementInput(2007, 2007);
  in.oprstat = {yearRow(2007, {{"netp", 60}, {"equity", 10}})};
  in.liabilities = {yearRow(2006, {{"OrdSCapital", 100}, {"nw", 500}}),
                    yearRow(2007, {{"OrdSCapital", c.capitalNow}, {"nw", 500 + c.rise}})};
  in.extraInfo = {yearRow(2007, {{"amount", c.bonus}})};
  const Record r = computeFundsFlow(in)[0];
  EXPECT_EQ(r.number("1C"), c.c1);
  EXPECT_EQ(r.number("1F"), c.f1);
  EXPECT_EQ(r.number("2E"), c.e2);
}

// The last case has 1C = 20 - 50 = -30 and X = 50 - 60 + 30 + 10 = 30. The lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, OtherFunds,
                         ::testing::Values(OtherFundsCase{"Explained", 50, 100, 0, 0, 0, 0},
                                           OtherFundsCase{"LargerRiseIsOtherSource", 80, 100, 0, 0, 30, 0},
                                           OtherFundsCase{"SmallerRiseIsOtherUse", 20, 100, 0, 0, 0, 30},
                                           OtherFundsCase{"NewCapitalExplained", 90, 140, 0, 40, 0, 0},
                                           // Bonus larger than the rise in capital: 1C negative, not clamped.
                                           OtherFundsCase{"BonusLargerThanCapitalRise", 50, 120, 50, -30, 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// 110.3 - 10.1 - 100.2 comes out a tiny amount off zero in floating point. Rounding to three
// decimals first makes it 0 before any clamping, so neither 1EIB nor 2CIB picks up a stray figure.
TEST(FundsFlow, DepreciationToDateRoundedToThreeDecimalsBeforeClamping) {
  StatementInput in = statementInput(2007, 2007);
  in.oprstat = {yearRow(2007, {{"depr1", 10.1}})};
  in.assets = {yearRow(2006, {{"Depr", 100.2}, {"GrsBlock", 500}}),
               yearRow(2007, {{"Depr", 110.3}, {"GrsBlock", 480}})};
  const Record r = computeFundsFlow(in)[0];
  EXPECT_EQ(r.number("1EIB"), 0);  // 110.3 - 10.1 - 100.2 is a float hair off 0
  EXPECT_EQ(r.number("2CIB"), 0);
  // Gross block falls from 500 to 480, so the 20 is a source (1EIA) and no use (2CIA).
  EXPECT_EQ(r.number("1EIA"), 20);
  EXPECT_EQ(r.number("2CIA"), 0);
  in.assets[1].set("Depr", 112.3456);
  // 112.3456 - 10.1 - 100.2 = 2.0456, rounded to 2.046.
  EXPECT_EQ(computeFundsFlow(in)[0].number("1EIB"), 2.046);
}

// In 2007 the loss of 25 is a use (2A) and term liabilities fall by 50 (2B). In 2008 they rise by
// 10 (1D) and sales drop from 800 to 700.
TEST(FundsFlow, NetLossAndFallingTermLiabilities) {
  StatementInput in = statementInput(2007, 2008);
  in.oprstat = {yearRow(2007, {{"netp", -25}, {"total2", 800}}), yearRow(2008, {{"netp", 5}, {"total2", 700}})};
  in.liabilities = {yearRow(2006, {{"termlia", 300}}), yearRow(2007, {{"termlia", 250}}),
                    yearRow(2008, {{"termlia", 260}})};
  const auto rows = computeFundsFlow(in);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number("2A"), 25);
  EXPECT_EQ(rows[0].number("2B"), 50);
  EXPECT_EQ(rows[0].number("1D"), 0);
  EXPECT_EQ(rows[1].number("1D"), 10);
  EXPECT_EQ(rows[1].number("INCDEC"), -100);
  EXPECT_EQ(rows[1].number("YEAR1"), 2008);
}

// Both balance sheets balance (750 and 760), so the net deficit
// must be met exactly by the rise in bank borrowings. The year loses 40 and
// still pays a dividend of 10: net worth 300 -> 250, bank 150 -> 200.
TEST(FundsFlow, LossYearOfBalancedSheetsMeetsTheChangeInBankBorrowings) {
  StatementInput in = statementInput(2007, 2007);
  in.oprstat = {yearRow(2007, {{"netp", -40}, {"depr1", 50}, {"equity", 10}})};
  in.liabilities = {
      yearRow(2006, {{"OrdSCapital", 100}, {"nw", 300}, {"termlia", 200}, {"stotala", 150}, {"stotalb", 100}}),
      yearRow(2007, {{"OrdSCapital", 100}, {"nw", 250}, {"termlia", 180}, {"stotala", 200}, {"stotalb", 130}})};
  in.assets = {
      yearRow(2006, {{"GrsBlock", 500}, {"Depr", 100}, {"totncassets", 30}, {"IntAssets", 20}, {"totcassets", 300}}),
      yearRow(2007, {{"GrsBlock", 520}, {"Depr", 150}, {"totncassets", 30}, {"IntAssets", 20}, {"totcassets", 340}})};
  const Record r = computeFundsFlow(in)[0];
  EXPECT_EQ(r.number("1A"), 0);   // a loss is no source
  EXPECT_EQ(r.number("2A"), 40);  // it is a use, once
  EXPECT_EQ(r.number("1F"), 0);   // X = (250 - 300) - (-40) - 0 + 10 = 0
  EXPECT_EQ(r.number("2E"), 0);
  EXPECT_EQ(r.number("1G"), 50);                 // depreciation
  EXPECT_EQ(r.number("2F"), 40 + 20 + 20 + 10);  // loss, term loan repaid, new block, dividend
  // Item 3 is 50 - 90 = -40.
  EXPECT_EQ(r.number("3"), -40);
  // Current assets rise by 40 and the other current liabilities by 30.
  EXPECT_EQ(r.number("6"), 40 - 30);
  // Item 8 is the rise in stotala from 150 to 200.
  EXPECT_EQ(r.number("8"), 50);
  EXPECT_EQ(r.number("7"), -r.number("8"));
}
