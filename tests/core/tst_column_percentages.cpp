// The percentages the yearly input screen shows beside the amounts: growth
// against the column before, and an amount projected from it by a percentage.
#include <gtest/gtest.h>

#include <optional>

#include "core/statements/column_values.h"

using namespace fc::core::statements;

namespace {

struct GrowthCase {
  const char* name;
  double before, now;
  std::optional<double> growth;
};

class Growth : public testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, AgainstTheColumnBefore) {
  const GrowthCase& c = GetParam();
  EXPECT_EQ(growthPercent(c.before, c.now), c.growth);
  // Projecting by the growth gives the amount back.
  if (c.growth) {
    EXPECT_DOUBLE_EQ(projectedAmount(c.before, *c.growth), c.now);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Growth,
                         testing::Values(GrowthCase{"rise", 200, 250, 25.0}, GrowthCase{"fall", 200, 150, -25.0},
                                         GrowthCase{"toNothing", 200, 0, -100.0},
                                         // A loss that halves is a rise of the figure.
                                         GrowthCase{"negativeBase", -100, -50, -50.0},
                                         // Nothing before: no growth, the percentage stays as it was.
                                         GrowthCase{"fromNothing", 0, 50, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Projection, CarriesTheColumnBeforeByAPercentage) {
  EXPECT_DOUBLE_EQ(projectedAmount(1000, 10), 1100);
  EXPECT_DOUBLE_EQ(projectedAmount(1000, -12.5), 875);
  EXPECT_DOUBLE_EQ(projectedAmount(0, 10), 0);
}

}  // namespace
