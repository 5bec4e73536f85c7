// The leverage ratios of the bank's analysis of a balance sheet, from the
// tangible net worth of a year and the liabilities stored for it: never
// infinite, as the ratios print shows them.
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
  double tangibleNetWorth;
  LiabilityFigures liabilities;
  // outside and term liabilities to tangible net worth
  std::array<const char*, 2> expected;
};

void PrintTo(const DerivedCase& c, std::ostream* os) {
  *os << c.name;
}

class DerivedFigures : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedFigures, FromTheWorthAndStoredLiabilities) {
  const DerivedCase& p = GetParam();
  const std::array<Figure, 2> got = {outsideLiabilitiesToTangibleNetWorth(p.tangibleNetWorth, p.liabilities),
                                     termLiabilitiesToTangibleNetWorth(p.tangibleNetWorth, p.liabilities)};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(shown(got[i]), p.expected[i]) << "figure " << i;
    EXPECT_TRUE(std::isfinite(got[i].value)) << "figure " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedFigures,
    ::testing::Values(DerivedCase{"balanced", 450, {true, 500, 300, 400, 1200}, {"1.56", "0.67"}},
                      // Intangibles above the net worth: the leverage reads as the ratios print has it.
                      DerivedCase{"negativeTangibleNetWorth", -10, {true, 40, 300, 400, 740}, {"NEGATIVE", "NEGATIVE"}},
                      DerivedCase{"noTangibleNetWorth", 0, {true, 50, 300, 400, 750}, {"0", "0"}},
                      DerivedCase{"noLiabilitiesRow", -50, {}, {"0", "0"}},
                      // Quotients too large for a double are no figure at all.
                      DerivedCase{"vanishingWorth", 1e-320, {true, 1e-320, 5, 1e-320, 0}, {"0.00", "0.00"}}),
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
