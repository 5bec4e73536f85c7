// The liabilities statement: its totals as the user types, one cell after the
// other, and the balance check against the assets stored for the year.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/statements/column_values.h"
#include "core/statements/liabilities.h"
#include "typed_cells.h"

using namespace fc::core::statements;
using fc::core::Record;

namespace {

// Every helper and test below reads indices, labels and pages from this one definition, so they
// all stay in step with the statement's layout.
const StatementDef& def() {
  return liabilities();
}

// Types each figure into its cell in turn, as the screen does.
ColumnValues typed(const fc::test::Figures& figures, const Record* assetsRow = nullptr) {
  // This returns the column as it stands after the last figure is typed. With no assets row, the
  // noAssetsRow case shows stored assets counting as 0 in the balance check.
  return fc::test::typeCells(def(), figures, assetsRow);
}

// This maps each total label to its displayed text, so a whole expected set of totals compares in
// one EXPECT_EQ.
std::map<std::string, std::string> shown(const ColumnValues& c) {
  return fc::test::shownTotals(def(), c);
}

// Every figure of a year, with a deficit in the profit and loss account and
// bills purchased that are already inside the bank borrowings.
const std::vector<std::pair<const char*, double>> kYear = {
    {"FrmAplBank", 500},  {"FrmOthBank", 150}, {"BpBd", 80},       {"Borrowing", 40},  {"Sundry", 300},
    {"AdvPay", 25},       {"ProvTax", 35},     {"Dividend", 10},   {"OthLia", 15},     {"Deposits", 60},
    {"OthCurLia1", 5},    {"OthCurLia2", 4},   {"OthCurLia3", 3},  {"OthCurLia4", 2},  {"Debentures", 100},
    {"Shares", 50},       {"TLoans", 400},     {"DefPayment", 30}, {"TDeposits", 20},  {"TOthLia", 10},
    {"OrdSCapital", 300}, {"GenReserve", 120}, {"RevReserve", 50}, {"OthReserve", 30}, {"SurPlus", -45.5},
    {"Others1", 7},       {"Others2", 3},
};

}  // namespace

// Pins the layout the screen relies on: 27 items over three pages, eight totals, and ASSETS as the
// table the balance check reads.
TEST(Liabilities, ShapeOfTheStatement) {
  EXPECT_EQ(def().items.size(), 27u);
  EXPECT_EQ(def().totals.size(), 8u);
  EXPECT_EQ(def().screen, "FrmLiabilities");
  EXPECT_EQ(def().items[def().firstItem].name, "FrmAplBank");
  EXPECT_EQ(def().items[def().lastItemOfPage(0)].name, "OthCurLia4");
  EXPECT_EQ(def().items[def().firstItemOfPage(1)].name, "Debentures");
  EXPECT_EQ(def().items[def().lastItemOfPage(1)].name, "TOthLia");
  EXPECT_EQ(def().items[def().firstItemOfPage(2)].name, "OrdSCapital");
  EXPECT_EQ(def().items[def().lastItemOfPage(2)].name, "Others2");
  EXPECT_EQ(def().otherTable, "ASSETS");
  // Loading fills these four; the others follow from them.
  for (const char* label : {"LblSTotalA", "LblSTotalB", "LblOutLia", "LblTotLia"})
    EXPECT_TRUE(def().totals[def().totalIndex(label)].filled) << label;
  for (const char* label : {"LblTotCurLia", "LblTermLia", "LblNW", "LblAsLia"})
    EXPECT_FALSE(def().totals[def().totalIndex(label)].filled) << label;
}

// One typing sequence: the figures are typed in the order given, and totals holds the exact text
// every total label must show once all are typed.
struct CascadeCase {
  const char* name;
  std::vector<std::pair<const char*, double>> figures;
  std::map<std::string, std::string> totals;
};

// This lets gtest name a failing parameter by its case name.
void PrintTo(const CascadeCase& c, std::ostream* os) {
  *os << c.name;
}

class LiabilityTotals : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(LiabilityTotals, FollowEveryCellTyped) {
  const CascadeCase& p = GetParam();
  const ColumnValues c = typed(p.figures);
  EXPECT_EQ(shown(c), p.totals);
  // The live path and a full computation agree.
  ColumnValues all = c;
  // With a null previous column, no total depends on another year. Comparing totalTexts catches
  // any total that the cell-by-cell cascade left stale or computed differently.
  recomputeAll(def(), all, nullptr);
  EXPECT_EQ(all.totalTexts, c.totalTexts);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiabilityTotals,
                         ::testing::Values(CascadeCase{"wholeYear",
                                                       kYear,
                                                       {{"LblSTotalA", "650.00"},
                                                        {"LblSTotalB", "499.00"},
                                                        {"LblTotCurLia", "1149.00"},
                                                        {"LblTermLia", "610.00"},
                                                        {"LblOutLia", "1759.00"},
                                                        {"LblNW", "464.50"},
                                                        {"LblTotLia", "2223.50"},
                                                        {"LblAsLia", "-2223.50"}}},
                                           // Bills purchased are a part of the bank borrowings: they count nowhere.
                                           CascadeCase{"billsPurchasedOnly",
                                                       {{"BpBd", 999}},
                                                       {{"LblSTotalA", "0.00"},
                                                        {"LblSTotalB", "0.00"},
                                                        {"LblTotCurLia", "0.00"},
                                                        {"LblTermLia", "0.00"},
                                                        {"LblOutLia", "0.00"},
                                                        {"LblNW", "0.00"},
                                                        {"LblTotLia", "0.00"},
                                                        {"LblAsLia", "0.00"}}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Pairs a stored assets total for the year with the text LblAsLia must show against the 2223.50 of
// liabilities in kYear.
struct BalanceCase {
  const char* name;
  std::optional<double> storedTotalAssets;  // none: the year has no assets row
  const char* check;
};

class BalanceCheck : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceCheck, AgainstTheStoredAssetsOfTheYear) {
  const BalanceCase& p = GetParam();
  // The row is built even when the optional is empty, but it is passed only when a value is held,
  // so noAssetsRow reaches typeCells with a null row.
  const Record assetsRow{{"TotAssets", p.storedTotalAssets.value_or(0)}};
  const ColumnValues c = typed(kYear, p.storedTotalAssets ? &assetsRow : nullptr);
  EXPECT_EQ(c.totalTexts[def().totalIndex("LblAsLia")], p.check);
}

// LblAsLia is stored assets less total liabilities: 2100 - 2223.50 = -123.50, 2300 - 2223.50 =
// 76.50, and equal figures give 0.00.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceCheck,
                         ::testing::Values(BalanceCase{"balanced", 2223.5, "0.00"},
                                           BalanceCase{"assetsShort", 2100, "-123.50"},
                                           BalanceCase{"assetsOver", 2300, "76.50"},
                                           BalanceCase{"noAssetsRow", std::nullopt, "-2223.50"}),
                         [](const auto& p) { return std::string(p.param.name); });
