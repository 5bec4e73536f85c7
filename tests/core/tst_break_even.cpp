/*
 * Checks the break-even statement built from operating-statement rows, year by year: figures A to
 * F, with C as A less B and E as C less D. It also checks the shares of production value read back
 * from such a row. The capacity figures A%, G and H are checked after being brought to twelve
 * months from the extra information of each year.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/statements/break_even.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

namespace {

// Each case holds one operating-statement row, the six expected figures A to F, and the expected
// shares, or none.
struct BreakEvenCase {
  const char* name;
  Record opr;
  double a, b, c, d, e, f;
  std::optional<ShareOfProductionValue> shares;
};

std::ostream& operator<<(std::ostream& os, const BreakEvenCase& c) {
  return os << c.name;
}

}  // namespace

class BreakEvenFigures : public ::testing::TestWithParam<BreakEvenCase> {};

TEST_P(BreakEvenFigures, FromTheOperatingStatement) {
  const BreakEvenCase& c = GetParam();
  StatementInput in = statementInput(2008, 2008);
  in.oprstat = {c.opr};
  const auto rows = computeBreakEven(in);
  ASSERT_EQ(rows.size(), 1u);
  const Record& r = rows[0];
  // A is TOTAL2 plus the rise in process and finished stock: 1000 + 20 + 20 = 1040. B is TOTAL4. D
  // is TOTAL6 less TOTAL4 plus selling, general expenses and interest: 750 - 600 + 100 = 250. F is
  // D * A / C: 250 * 1000 / 400 = 625.
  EXPECT_DOUBLE_EQ(r.number("A"), c.a);
  EXPECT_DOUBLE_EQ(r.number("B"), c.b);
  EXPECT_DOUBLE_EQ(r.number("C"), c.c);
  EXPECT_DOUBLE_EQ(r.number("D"), c.d);
  EXPECT_DOUBLE_EQ(r.number("E"), c.e);
  EXPECT_DOUBLE_EQ(r.number("F"), c.f);
  // Each share is a figure over A as a percentage, so fixed 100 / 600 gives 16.67 and break-even
  // 60000 / 600 gives 10000. With A at zero there are no shares.
  const auto shares = shareOfProductionValue(r);
  ASSERT_EQ(shares.has_value(), c.shares.has_value());
  if (shares) {
    EXPECT_DOUBLE_EQ(shares->variable, c.shares->variable);
    EXPECT_DOUBLE_EQ(shares->contribution, c.shares->contribution);
    EXPECT_DOUBLE_EQ(shares->fixed, c.shares->fixed);
    EXPECT_DOUBLE_EQ(shares->operatingProfit, c.shares->operatingProfit);
    EXPECT_DOUBLE_EQ(shares->breakEvenSales, c.shares->breakEvenSales);
  }
}

// With a contribution of zero, F divides by 1 instead, giving 100 * 600 / 1 = 60000.
INSTANTIATE_TEST_SUITE_P(
    Examples, BreakEvenFigures,
    ::testing::Values(BreakEvenCase{"ProductionValueWithStockChanges",
                                    yearRow(2008, {{"TOTAL2", 1000},
                                                   {"Cls_Stk_Process", 50},
                                                   {"Op_Stk_Process", 30},
                                                   {"Cls_Stk_Goods", 40},
                                                   {"Op_Stk_Goods", 20}}),
                                    1040, 0, 1040, 0, 1040, 0, ShareOfProductionValue{0, 100, 0, 100, 0}},
                      BreakEvenCase{"Worked",
                                    yearRow(2008, {{"TOTAL2", 1000},
                                                   {"TOTAL4", 600},
                                                   {"TOTAL6", 750},
                                                   {"Selling", 50},
                                                   {"Gen_Exp", 30},
                                                   {"Interest", 20}}),
                                    1000, 600, 400, 250, 150, 625, ShareOfProductionValue{60, 40, 25, 15, 62.5}},
                      BreakEvenCase{"ZeroContributionDividesByOne",
                                    yearRow(2008, {{"TOTAL2", 600}, {"TOTAL4", 600}, {"TOTAL6", 700}}), 600, 600, 0,
                                    100, -100, 60000, ShareOfProductionValue{100, 0, 16.67, -16.67, 10000}},
                      BreakEvenCase{"NoProductionHasNoShares", yearRow(2008, {{"TOTAL4", 100}, {"TOTAL6", 150}}), 0,
                                    100, -100, 50, -150, 0, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BreakEven, CapacityFiguresAreBroughtToTwelveMonths) {
  // The company year is 2007, and the range is 2007 to 2009, each year with the same worked
  // operating figures. Only 2007 and 2008 get extra information.
  StatementInput in = statementInput(2007, 2009, 1, 2007);
  const auto worked = yearRow(
      0, {{"TOTAL2", 1000}, {"TOTAL4", 600}, {"TOTAL6", 750}, {"Selling", 50}, {"Gen_Exp", 30}, {"Interest", 20}});
  for (int y : {2007, 2008, 2009}) {
    Record r = worked;
    r.set("year1", double(y));
    in.oprstat.push_back(r);
  }
  in.extraInfo = {yearRow(2007, {{"ICValue", 2000}, {"ICQuantity", 500}, {"ACPeriod", 6}}),
                  yearRow(2008, {{"ICValue", 2000}, {"ICQuantity", 500}, {"ACPeriod", 12}})};
  const auto rows = computeBreakEven(in);
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0].value("year1"), Value(std::string("2007-2008 Curr Year")));
  EXPECT_EQ(rows[0].text("cmpname"), "Asha Textiles");
  EXPECT_EQ(rows[0].number("cmpno"), 7);
  EXPECT_DOUBLE_EQ(rows[0].number("icvalue"), 2000);
  EXPECT_DOUBLE_EQ(rows[0].number("icquantity"), 500);
  EXPECT_DOUBLE_EQ(rows[0].number("A%"), 100);  // 1000 in six months is 2000 a year
  // F of 625 over six months is 1250 a year, which is 62.5% of the capacity value 2000. H is that
  // share of the capacity quantity: 62.5% of 500 gives 312.5.
  EXPECT_DOUBLE_EQ(rows[0].number("G"), 62.5);
  EXPECT_DOUBLE_EQ(rows[0].number("H"), 312.5);

  EXPECT_EQ(rows[1].text("year1"), "2008-2009 Following Yr Proj.");
  // This is a full twelve-month period: 1000 over 2000 is 50%, 625 over 2000 is 31.25%, and 31.25%
  // of 500 is 156.25.
  EXPECT_DOUBLE_EQ(rows[1].number("A%"), 50);
  EXPECT_DOUBLE_EQ(rows[1].number("G"), 31.25);
  EXPECT_DOUBLE_EQ(rows[1].number("H"), 156.25);

  // No extra information: capacity value 1, quantity 0, period 1 month.
  EXPECT_DOUBLE_EQ(rows[2].number("icvalue"), 1);
  EXPECT_DOUBLE_EQ(rows[2].number("icquantity"), 0);
  // 1000 is brought from one month to twelve, over a capacity value of 1.
  EXPECT_DOUBLE_EQ(rows[2].number("A%"), 100 * 1000 * 12);
  EXPECT_DOUBLE_EQ(rows[2].number("H"), 0);
}

TEST(BreakEven, EmptyOrReversedRange) {
  // A year without any rows still yields one row of zeros, and it has no shares since A is zero.
  const auto missing = computeBreakEven(statementInput(2008, 2008));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].number("A"), 0);
  EXPECT_EQ(missing[0].number("F"), 0);
  EXPECT_FALSE(shareOfProductionValue(missing[0]));
  // A range whose end comes before its start yields no rows.
  EXPECT_TRUE(computeBreakEven(statementInput(2009, 2008)).empty());
}
