// The assets statement: its sub-totals and totals as the user types, and the
// figures of the bank's analysis against the liabilities stored for the year,
// also when those liabilities change after the assets were saved.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/statements/assets.h"
#include "core/statements/column_values.h"
#include "core/statements/statement_rows.h"
#include "typed_cells.h"

using namespace fc::core::statements;
using fc::core::Record;

namespace {

const StatementDef& def() {
  return assets();
}

// Types each figure into its cell in turn, as the screen does.
ColumnValues typed(const fc::test::Figures& figures, const Record* liabilitiesRow) {
  return fc::test::typeCells(def(), figures, liabilitiesRow);
}

std::map<std::string, std::string> shown(const ColumnValues& c) {
  return fc::test::shownTotals(def(), c);
}

// Every cell of a year: current assets 600, net block 449.50, other
// non-current assets 100, intangibles 50.
const std::vector<std::pair<const char*, double>> kYear = {
    {"CbBalance", 93},  {"Govern", 20},     {"FixedDep", 30},   {"Receivables", 250}, {"EReceivables", 40},
    {"InDef", 10},      {"RawImp", 50},     {"RawInd", 30},     {"StkInPro", 20},     {"FinGoods", 10},
    {"SpImp", 5},       {"SpInd", 5},       {"AdvSup", 15},     {"AdvPay", 12},       {"OthCAssets1", 8},
    {"OthCAssets2", 2}, {"OthCAssets3", 0}, {"OthCAssets4", 0}, {"GrsBlock", 900},    {"Depr", 450.5},
    {"InvSubCD", 25},   {"InvOthers", 15},  {"Adv2Sup", 10},    {"DefRec", 5},        {"Others1", 4},
    {"Others2", 3},     {"Others3", 2},     {"Others4", 1},     {"NonCon", 20},       {"NonCurAssets", 15},
    {"IntAssets", 50},
};

const Record kLiabilities{{"nw", 500.0}, {"termlia", 300.0}, {"totcurlia", 400.0}, {"totlia", 1199.5}};
// Intangibles as large as the net worth: no tangible net worth to measure against.
const Record kNoWorth{{"nw", 50.0}, {"termlia", 300.0}, {"totcurlia", 400.0}, {"totlia", 749.5}};

const std::map<std::string, std::string> kSubtotals = {
    {"LblInvestments", "50.00"}, {"LblRaw", "80.00"},  {"LblInventory", "120.00"},   {"LblTotCAssets", "600.00"},
    {"LblNetBlock", "449.50"},   {"LblNInv", "65.00"}, {"LblTotNCAssets", "100.00"}, {"LblTotAssets", "1199.50"},
};

std::map<std::string, std::string> with(std::map<std::string, std::string> figures) {
  figures.insert(kSubtotals.begin(), kSubtotals.end());
  return figures;
}

}  // namespace

TEST(Assets, ShapeOfTheStatement) {
  EXPECT_EQ(def().items.size(), 31u);
  EXPECT_EQ(def().totals.size(), 14u);
  EXPECT_EQ(def().screen, "FrmAssets");
  EXPECT_EQ(def().items[def().firstItem].name, "CbBalance");
  EXPECT_EQ(def().items[def().lastItemOfPage(0)].name, "AdvSup");
  EXPECT_EQ(def().items[def().firstItemOfPage(1)].name, "AdvPay");
  EXPECT_EQ(def().items[def().lastItemOfPage(1)].name, "Others4");
  EXPECT_EQ(def().items[def().firstItemOfPage(2)].name, "NonCon");
  EXPECT_EQ(def().items[def().lastItemOfPage(2)].name, "IntAssets");
  EXPECT_EQ(def().otherTable, "LIABILITIES");
  // The figures that read the liabilities follow them on loading, never stale.
  for (const char* label : {"LblTanNetWorth", "LblNetWCap", "LblCRatio", "LblTOLbyTNW", "LblTTLbyTNW", "LblAsLia"})
    EXPECT_FALSE(def().totals[def().totalIndex(label)].filled) << label;
}

struct CascadeCase {
  const char* name;
  const Record* liabilities;
  std::map<std::string, std::string> totals;
};

void PrintTo(const CascadeCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetTotals : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(AssetTotals, FollowEveryCellTyped) {
  const CascadeCase& p = GetParam();
  const ColumnValues c = typed(kYear, p.liabilities);
  EXPECT_EQ(shown(c), p.totals);
  ColumnValues all = c;
  recomputeAll(def(), all, nullptr);
  EXPECT_EQ(all.totalTexts, c.totalTexts);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetTotals,
                         ::testing::Values(CascadeCase{"balancedYear", &kLiabilities,
                                                       with({{"LblTanNetWorth", "450.00"},
                                                             {"LblNetWCap", "200.50"},
                                                             {"LblCRatio", "1.50"},
                                                             {"LblTOLbyTNW", "1.56"},
                                                             {"LblTTLbyTNW", "0.67"},
                                                             {"LblAsLia", "0.00"}})},
                                           CascadeCase{"noTangibleNetWorth", &kNoWorth,
                                                       with({{"LblTanNetWorth", "0.00"},
                                                             {"LblNetWCap", "-249.50"},
                                                             {"LblCRatio", "1.50"},
                                                             {"LblTOLbyTNW", "0"},
                                                             {"LblTTLbyTNW", "0"},
                                                             {"LblAsLia", "450.00"}})},
                                           CascadeCase{"noLiabilitiesRow", nullptr,
                                                       with({{"LblTanNetWorth", "-50.00"},
                                                             {"LblNetWCap", "-599.50"},
                                                             {"LblCRatio", "0.00"},
                                                             {"LblTOLbyTNW", "0"},
                                                             {"LblTTLbyTNW", "0"},
                                                             {"LblAsLia", "1199.50"}})}),
                         [](const auto& p) { return std::string(p.param.name); });

// Intangibles typed last turn the worth negative: the leverage shows "NEGATIVE"
// and stores the negative quotient, a number the double column can hold.
TEST(Assets, NegativeTangibleNetWorthAsTyped) {
  const Record poor{{"nw", 40.0}, {"termlia", 300.0}, {"totcurlia", 400.0}, {"totlia", 740.0}};
  const ColumnValues c = typed(kYear, &poor);
  EXPECT_EQ(c.totalTexts[def().totalIndex("LblTanNetWorth")], "-10.00");
  EXPECT_EQ(c.totalTexts[def().totalIndex("LblTOLbyTNW")], "NEGATIVE");
  EXPECT_EQ(c.totalTexts[def().totalIndex("LblTTLbyTNW")], "NEGATIVE");
  const Record row = amountRow(def(), c, 7, 2007, 2007);
  EXPECT_DOUBLE_EQ(row.number("tolbytnw"), -70);
  EXPECT_DOUBLE_EQ(row.number("ttlbytnw"), -30);
}

// Liabilities saved again after the assets: the stored figures follow them,
// equal to what the assets screen would show and store, the rest as stored.
TEST(Assets, StoredFiguresFollowTheLiabilities) {
  const ColumnValues before = typed(kYear, &kLiabilities);
  const Record stored = amountRow(def(), before, 7, 2007, 2007);
  const Record changed{{"nw", 600.0}, {"termlia", 250.0}, {"totcurlia", 0.0}, {"totlia", 1250.0}};

  const Record refreshed = withOtherRow(def(), stored, &changed);
  const Record expected = amountRow(def(), typed(kYear, &changed), 7, 2007, 2007);
  EXPECT_EQ(refreshed, expected);
  EXPECT_DOUBLE_EQ(refreshed.number("tannetworth"), 550);
  EXPECT_DOUBLE_EQ(refreshed.number("netwcap"), 250.5);
  EXPECT_DOUBLE_EQ(refreshed.number("cratio"), 0);
  EXPECT_DOUBLE_EQ(refreshed.number("tolbytnw"), 0.45);
  // Loading the stored row shows what was typed.
  EXPECT_EQ(columnFromRow(def(), stored, &kLiabilities).totalTexts, before.totalTexts);
}
