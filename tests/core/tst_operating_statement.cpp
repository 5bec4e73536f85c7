/*
 * Checks the operating statement's definition and how its totals come out for one column of items,
 * with an optional previous column feeding the growth total. Most tests fill a column through the
 * column helper, which recomputes every total, then compare label texts. One test instead changes
 * a single item and calls recompute for just that reference, checking which totals it reports as
 * changed. The shape test ties item names to page boundaries and to the item opening stock is
 * carried from.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "core/statements/column_values.h"
#include "core/statements/operating_statement.h"

using namespace fc::core::statements;

namespace {

const StatementDef& def() {
  return operatingStatement();
}

// A column with the given items set, every total computed.
ColumnValues column(std::initializer_list<std::pair<const char*, double>> values,
                    const ColumnValues* previous = nullptr) {
  // The column starts empty, so every item not named stays 0. A misspelt name gives a negative
  // index and fails the EXPECT_GE.
  ColumnValues c = emptyColumn(def());
  for (const auto& [name, v] : values) {
    const int i = def().itemIndex(name);
    EXPECT_GE(i, 0) << name;
    c.items[i] = v;
  }
  // When previous is given, it is the earlier column that the growth total compares against.
  recomputeAll(def(), c, previous);
  return c;
}

std::string text(const ColumnValues& c, const char* label) {
  return c.totalTexts[def().totalIndex(label)];
}

}  // namespace

TEST(OperatingStatement, ShapeOfTheStatement) {
  EXPECT_EQ(def().items.size(), 34u);
  EXPECT_EQ(def().totals.size(), 20u);
  EXPECT_EQ(def().items[def().firstItem].name, "Dom_Sales");
  EXPECT_EQ(def().items[def().lastItemOfPage(0)].name, "Op_Stk_Process");
  EXPECT_EQ(def().items[def().firstItemOfPage(1)].name, "Cls_Stk_Process");
  EXPECT_EQ(def().items[def().lastItemOfPage(1)].name, "NO_Exp4");
  EXPECT_EQ(def().items[def().lastItemOfPage(2)].name, "Div_Rate");
  // The three pages list 54 entries: the 34 items and 20 totals together.
  EXPECT_EQ(def().pages[0].size() + def().pages[1].size() + def().pages[2].size(), 54u);
  EXPECT_EQ(def().items[def().itemIndex("Op_Stk_Goods")].carriedFrom, def().itemIndex("Cls_Stk_Goods"));
}

TEST(OperatingStatement, SalesTotals) {
  const ColumnValues c =
      column({{"Dom_Sales", 1000}, {"Exp_Sales", 200}, {"Oth_Income1", 50}, {"Exc_Duty", 100}, {"Oth_Ded", 50}});
  // Gross is 1000 + 200 + 50 = 1250. Less duty of 100 and other deductions of 50, it gives 1100,
  // which with no costs is also LblTotal12.
  EXPECT_EQ(text(c, "LblTotal1"), "1250.00");
  EXPECT_EQ(text(c, "LblTotal2"), "1100.00");
  EXPECT_EQ(text(c, "LblTotal12"), "1100.00");
}

TEST(OperatingStatement, GrowthOfNetSales) {
  const ColumnValues first = column({{"Dom_Sales", 1000}});
  const ColumnValues second = column({{"Dom_Sales", 1100}}, &first);
  EXPECT_EQ(text(first, "LblTotal3"), "0.00");  // the first saved column has no previous
  // Growth is (1100 - 1000) / 1000 × 100 = 10.00.
  EXPECT_EQ(text(second, "LblTotal3"), "10.00");
  const ColumnValues empty = emptyColumn(def());
  EXPECT_EQ(text(column({{"Dom_Sales", 500}}, &empty), "LblTotal3"), "0.00");  // previous net sales 0
}

struct ProfitCase {
  double prov, equity, rate;
  const char* netProfit;
  const char* retained;
  const char* ratio;
};

void PrintTo(const ProfitCase&, std::ostream* os) {
  *os << "case";
}

class RetainedProfit : public ::testing::TestWithParam<ProfitCase> {};

// Profit before tax is 1000 of sales less the cost; the dividend rate is never an amount.
TEST_P(RetainedProfit, DividendAmountOnly) {
  const ProfitCase p = GetParam();
  const ColumnValues c =
      column({{"Dom_Sales", 1000}, {"Selling", 800}, {"Prov_Tax", p.prov}, {"Equity", p.equity}, {"Div_Rate", p.rate}});
  EXPECT_EQ(text(c, "LblTotal18"), p.netProfit);
  EXPECT_EQ(text(c, "LblTotal19"), p.retained);
  EXPECT_EQ(text(c, "LblTotal20"), p.ratio);
}

// First case: no tax leaves 200, and less the 50 of Equity leaves 150 retained, so 150 / 200 =
// 75.00%. With tax of 200, net profit is 0 and the ratio shows 0.00%, even when the dividend makes
// retained profit -30.
INSTANTIATE_TEST_SUITE_P(Cases, RetainedProfit,
                         ::testing::Values(ProfitCase{0, 50, 10, "200.00", "150.00", "75.00%"},
                                           ProfitCase{200, 0, 0, "0.00", "0.00", "0.00%"},
                                           ProfitCase{200, 30, 5, "0.00", "-30.00", "0.00%"}));

TEST(OperatingStatement, ChangeRecomputesOnlyWhatDependsOnIt) {
  ColumnValues c = column({{"Dom_Sales", 1000}, {"Raw_Imp", 300}});
  const std::string t7 = text(c, "LblTotal7");
  c.items[def().itemIndex("Cls_Stk_Process")] = 100;
  std::vector<int> changed;
  // Closing stock of 100 cuts cost from 300 to 200, so LblTotal8 becomes 200 and LblTotal12 and
  // LblTotal18 rise to 800. LblTotal7 is untouched, and every total reported in changed sits at or
  // after LblTotal8.
  recompute(def(), c, nullptr, {Ref::Kind::Item, def().itemIndex("Cls_Stk_Process")}, &changed);
  EXPECT_EQ(text(c, "LblTotal7"), t7);
  EXPECT_EQ(text(c, "LblTotal8"), "200.00");
  EXPECT_EQ(text(c, "LblTotal12"), "800.00");
  EXPECT_EQ(text(c, "LblTotal18"), "800.00");
  for (int t : changed) EXPECT_GE(t, def().totalIndex("LblTotal8"));
  EXPECT_FALSE(changed.empty());
}

// A total enters the next one as its label shows it, with two decimals.
TEST(OperatingStatement, TotalsFeedOnAsDisplayed) {
  const ColumnValues c = column({{"Dom_Sales", 0.004}, {"Exp_Sales", 0.004}});
  EXPECT_EQ(text(c, "LblTotal1"), "0.01");
  // 0.004 + 0.004 is 0.008, but LblTotal1 shows 0.01, and LblTotal2 is computed from that shown
  // 0.01.
  EXPECT_DOUBLE_EQ(c.totals[def().totalIndex("LblTotal2")], 0.01);
}
