// The figures of the bank's analysis of a balance sheet, from the assets of a
// year and the liabilities stored for it: never infinite, the leverage ratios
// as the ratios print shows them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/statements/balance_sheet_derived.h"

using namespace fc::core::statements;

namespace {

std::string shown(const Figure& f) {
  return f.text.empty() ? fc::core::formatAmount(f.value) : f.text;
}

}  // namespace

struct DerivedCase {
  const char* name;
  AssetFigures assets;
  LiabilityFigures liabilities;
  // total assets, tangible net worth, net working capital, current ratio,
  // outside and term liabilities to tangible net worth, balance check
  std::array<const char*, 7> expected;
};

void PrintTo(const DerivedCase& c, std::ostream* os) {
  *os << c.name;
}

class DerivedFigures : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedFigures, FromAssetsAndStoredLiabilities) {
  const DerivedCase& p = GetParam();
  const Figure tnw = tangibleNetWorth(p.assets, p.liabilities);
  const Figure total = totalAssets(p.assets);
  const std::array<Figure, 7> got = {total,
                                     tnw,
                                     netWorkingCapital(p.assets, p.liabilities),
                                     currentRatio(p.assets, p.liabilities),
                                     outsideLiabilitiesToTangibleNetWorth(tnw.value, p.liabilities),
                                     termLiabilitiesToTangibleNetWorth(tnw.value, p.liabilities),
                                     assetsLessLiabilities(total.value, p.liabilities)};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(shown(got[i]), p.expected[i]) << "figure " << i;
    EXPECT_TRUE(std::isfinite(got[i].value)) << "figure " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedFigures,
    ::testing::Values(DerivedCase{"balanced",
                                  {600, 450, 100, 50},
                                  {true, 500, 300, 400, 1200},
                                  {"1200.00", "450.00", "200.00", "1.50", "1.56", "0.67", "0.00"}},
                      // Intangibles above the net worth: the leverage reads as the ratios print has it.
                      DerivedCase{"negativeTangibleNetWorth",
                                  {600, 450, 100, 50},
                                  {true, 40, 300, 400, 740},
                                  {"1200.00", "-10.00", "-260.00", "1.50", "NEGATIVE", "NEGATIVE", "460.00"}},
                      DerivedCase{"noTangibleNetWorth",
                                  {600, 450, 100, 50},
                                  {true, 50, 300, 400, 750},
                                  {"1200.00", "0.00", "-250.00", "1.50", "0", "0", "450.00"}},
                      // No current liabilities: no current ratio, rather than the assets over 1.
                      DerivedCase{"noCurrentLiabilities",
                                  {600, 450, 100, 50},
                                  {true, 500, 300, 0, 800},
                                  {"1200.00", "450.00", "200.00", "0.00", "0.67", "0.67", "400.00"}},
                      DerivedCase{"noLiabilitiesRow",
                                  {600, 450, 100, 50},
                                  {},
                                  {"1200.00", "-50.00", "-600.00", "0.00", "0", "0", "1200.00"}},
                      // Quotients too large for a double are no figure at all.
                      DerivedCase{"vanishingDivisors",
                                  {600, 0, 0, 0},
                                  {true, 1e-320, 5, 1e-320, 0},
                                  {"600.00", "0.00", "5.00", "0.00", "0.00", "0.00", "600.00"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DerivedFigures, NegativeWorthKeepsTheQuotient) {
  const LiabilityFigures l{true, 40, 300, 400, 740};
  EXPECT_DOUBLE_EQ(outsideLiabilitiesToTangibleNetWorth(-10, l).value, -70);
  EXPECT_DOUBLE_EQ(termLiabilitiesToTangibleNetWorth(-10, l).value, -30);
}

TEST(DerivedFigures, LiabilitiesOfAStoredRow) {
  const fc::core::Record row{{"NW", 500.0}, {"TermLia", 300.0}, {"totcurlia", 400.0}, {"totLia", 1200.0}};
  const LiabilityFigures l = liabilityFigures(&row);
  EXPECT_TRUE(l.found);
  EXPECT_EQ(l.nw + l.termlia + l.totcurlia + l.totlia, 2400);
  EXPECT_FALSE(liabilityFigures(nullptr).found);
}
