/*
 * Tests computeACRatios, which emits one row per year of the range with sales, profit and
 * balance-sheet ratios, rounded and labelled against the current year. The parameterised
 * SalesGrowth cases build their input through growthInput and check F2, the growth of monthly net
 * sales over the year before. The plain tests cover the fallback to the prior year's net sales,
 * the NEGATIVE text for negative bases, every column of a single year, and zero for a missing
 * base.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/statements/ratios.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

namespace {

struct YearFigures {
  int year;
  std::optional<double> netSales;  // no operating statement row when absent
  std::optional<double> period;    // no extra information row when absent
  // Stored as the extra information's netsales, which the earliest year falls back to when its own
  // sales are zero.
  double priorNetSales = 0;
};

struct GrowthCase {
  const char* name;
  int cmptype;
  std::vector<YearFigures> years;  // the range runs from the first to the last
  std::vector<double> f2;          // expected per year of the range
};

std::ostream& operator<<(std::ostream& os, const GrowthCase& c) {
  return os << c.name;
}

StatementInput growthInput(const GrowthCase& c) {
  // The range spans the first to the last listed year, with current year 2007 and the case's
  // company type.
  StatementInput in = statementInput(c.years.front().year, c.years.back().year, 1, 2007, c.cmptype);
  for (const YearFigures& y : c.years) {
    if (y.netSales) in.oprstat.push_back(yearRow(y.year, {{"total2", *y.netSales}}));
    // Only years with a period get an extra information row, and priorNetSales travels in that
    // row.
    if (y.period) in.extraInfo.push_back(yearRow(y.year, {{"acperiod", *y.period}, {"netsales", y.priorNetSales}}));
  }
  return in;
}

}  // namespace

class SalesGrowth : public ::testing::TestWithParam<GrowthCase> {};

// AnnualisedAgainstPriorYearSales: 2005 has no sales, so it takes the prior 1000 over 12 months,
// 83.33 a month. 2006 sells 600 in 6 months, 100 a month, which is 20% more. UnequalPeriods
// compares 100 a month with 150, giving 50%. RoundedHalfToEven is 1/800 = 0.125%, which becomes
// 0.12. A zero period or a zero base gives 0.
TEST_P(SalesGrowth, MonthlyNetSalesAgainstThePreviousYear) {
  const GrowthCase& c = GetParam();
  const auto rows = computeACRatios(growthInput(c));
  // The first year of every case expects 0, because it has no previous year inside the data.
  ASSERT_EQ(rows.size(), c.f2.size());
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_DOUBLE_EQ(rows[i].number("F2"), c.f2[i]) << "year " << rows[i].number("year1");
}

// Current year 2007: an existing company starts in 2005, a new one in 2007.
INSTANTIATE_TEST_SUITE_P(
    Examples, SalesGrowth,
    ::testing::Values(GrowthCase{"TwelveMonthsEach", 1, {{2005, 1200, 12}, {2006, 1500, 12}}, {0, 25}},
                      GrowthCase{
                          "AnnualisedAgainstPriorYearSales", 1, {{2005, 0, 12, 1000}, {2006, 600, 6, 1000}}, {0, 20}},
                      GrowthCase{"UnequalPeriods", 1, {{2007, 1200, 12}, {2008, 900, 6}}, {0, 50}},
                      GrowthCase{"MissingExtraInfoIsTwelveMonths", 1, {{2007, 1200, {}}, {2008, 1500, {}}}, {0, 25}},
                      GrowthCase{"MissingOperatingStatementIsNoSales", 1, {{2007, {}, 12}, {2008, 1500, 12}}, {0, 0}},
                      GrowthCase{"ZeroPriorYearSalesGivesZero", 1, {{2005, 0, 12, 0}, {2006, 600, 6, 0}}, {0, 0}},
                      GrowthCase{"ZeroPeriodGivesZero", 1, {{2007, 1200, 12}, {2008, 1500, 0}}, {0, 0}},
                      GrowthCase{"RangeStartingLateHasNoPreviousYear", 1, {{2008, 1500, 12}}, {0}},
                      GrowthCase{"NewCompanyStartsAtTheCurrentYear", 2, {{2007, 1200, 12}, {2008, 1320, 12}}, {0, 10}},
                      GrowthCase{"RoundedHalfToEven", 1, {{2007, 800, 12}, {2008, 801, 12}}, {0, 0.12}}),
    [](const auto& p) { return std::string(p.param.name); });

// Tangible assets are 600 - 100 = 500, and F13B is sales over them. Only 2005, the earliest year,
// borrows the 1000 of net sales. 2006 keeps its zero sales, so both of its ratios are 0.
TEST(ACRatios, EarliestYearWithoutSalesTakesTheNetSalesOfTheYearBefore) {
  StatementInput in = statementInput(2005, 2006);
  in.oprstat = {yearRow(2005, {{"total2", 0}}), yearRow(2006, {{"total2", 0}})};
  in.extraInfo = {yearRow(2005, {{"netsales", 1000}, {"acperiod", 12}}),
                  yearRow(2006, {{"netsales", 1000}, {"acperiod", 12}})};
  in.assets = {yearRow(2005, {{"totassets", 600}, {"intassets", 100}}),
               yearRow(2006, {{"totassets", 600}, {"intassets", 100}})};
  const auto rows = computeACRatios(in);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].number("F1"), 1000);
  EXPECT_DOUBLE_EQ(rows[0].number("F13B"), 2);  // 1000 / 500
  EXPECT_DOUBLE_EQ(rows[1].number("F1"), 0);    // only the earliest year looks back
  EXPECT_DOUBLE_EQ(rows[1].number("F13B"), 0);
}

TEST(ACRatios, NegativeBasesReadNegative) {
  // Each case sets the two bases and the three expected values, which may be a number or text.
  const struct {
    double tanNetWorth, tangibleAssets;
    Value f12a, f12b, f13b;
  } cases[] = {
      {-500, -10, std::string("NEGATIVE"), std::string("NEGATIVE"), std::string("NEGATIVE")},
      {0, 0, 0.0, 0.0, 0.0},
      {800, 1600, 1.25, 0.5, 1.88},
  };
  // The third case traces as F12A 1000/800 = 1.25 from outlia, F12B 400/800 = 0.5 from termlia,
  // and F13B 3000/1600 = 1.875, shown as 1.88. A negative base turns the ratio into the text
  // NEGATIVE. A zero base gives the number 0.
  for (const auto& c : cases) {
    StatementInput in = statementInput(2007, 2007);
    in.oprstat = {yearRow(2007, {{"total2", 3000}})};
    in.liabilities = {yearRow(2007, {{"outlia", 1000}, {"termlia", 400}})};
    in.assets = {
        yearRow(2007, {{"TanNetWorth", c.tanNetWorth}, {"TotAssets", c.tangibleAssets + 50}, {"IntAssets", 50}})};
    const Record r = computeACRatios(in).at(0);
    EXPECT_EQ(r.value("F12A"), c.f12a) << c.tanNetWorth;
    EXPECT_EQ(r.value("F12B"), c.f12b) << c.tanNetWorth;
    EXPECT_EQ(r.value("F13B"), c.f13b) << c.tangibleAssets;
    EXPECT_DOUBLE_EQ(r.number("F11"), c.tanNetWorth);
  }
}

// No current year is passed. The labels in the last test show that the default is 2007, so 2008 is
// the following year.
TEST(ACRatios, EveryColumnOfAYear) {
  StatementInput in = statementInput(2008, 2008);
  in.oprstat = {
      yearRow(2008, {{"total2", 5000.005}, {"total17", 400.125}, {"NETP", 300}, {"equity", 150}, {"total19", 100}})};
  in.liabilities = {yearRow(2008, {{"stotala", 250}, {"TotCurLia", 3000}, {"termlia", 600}, {"outlia", 3600}})};
  in.assets = {yearRow(2008, {{"inventory", 800},
                              {"spimp", 30},
                              {"spind", 70},
                              {"totcassets", 4000},
                              {"netwcap", 1000},
                              {"TanNetWorth", 1200}})};
  const Record r = computeACRatios(in).at(0);
  EXPECT_EQ(r.number("cmpno"), 7);
  EXPECT_EQ(r.number("year1"), 2008);
  EXPECT_EQ(r.number("Y1"), 2008);
  EXPECT_EQ(r.text("AYEAR"), "2008-2009 Following Yr Proj.");
  EXPECT_DOUBLE_EQ(r.number("F1"), 5000);  // 5000.005 to even
  EXPECT_DOUBLE_EQ(r.number("F3"), 400.12);
  EXPECT_DOUBLE_EQ(r.number("F4"), 300);
  EXPECT_DOUBLE_EQ(r.number("F5A"), 150);
  EXPECT_DOUBLE_EQ(r.number("F5B"), 1.5);
  EXPECT_DOUBLE_EQ(r.number("F6"), 100);
  EXPECT_DOUBLE_EQ(r.number("F7"), 33.33);
  EXPECT_DOUBLE_EQ(r.number("F8"), 100);
  EXPECT_DOUBLE_EQ(r.number("F8%"), 0.12);  // 0.125 to even
  EXPECT_DOUBLE_EQ(r.number("F9"), 1000);
  EXPECT_DOUBLE_EQ(r.number("F10"), 4000.0 / 3000.0);  // the current ratio keeps every decimal
  // F12A is 3600/1200 and F12B is 600/1200, using the same bases as in the test above.
  EXPECT_DOUBLE_EQ(r.number("F12A"), 3);
  EXPECT_DOUBLE_EQ(r.number("F12B"), 0.5);
  EXPECT_DOUBLE_EQ(r.number("F13A"), 0.07);
}

// Only 2006 has input, and none of it is a base: it has no sales, no net worth and no assets.
// Every ratio of that year is expected to be the number 0, not text.
TEST(ACRatios, NoBaseGivesZeroAndEachYearIsNamedAgainstTheCurrentYear) {
  StatementInput in = statementInput(2005, 2008);
  in.oprstat = {yearRow(2006, {{"NETP", -50}, {"total19", 20}})};
  const auto rows = computeACRatios(in);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text("AYEAR"), "2005-2006 Yr Before last year");
  EXPECT_EQ(rows[1].text("AYEAR"), "2006-2007 Last Year");
  EXPECT_EQ(rows[2].text("AYEAR"), "2007-2008 Curr Year");
  EXPECT_EQ(rows[3].text("AYEAR"), "2008-2009 Following Yr Proj.");
  for (const char* f : {"F7", "F8%", "F10", "F12A", "F13A", "F13B"}) EXPECT_EQ(rows[1].value(f), Value(0.0)) << f;
  // A range whose start lies after its end yields no rows.
  EXPECT_TRUE(computeACRatios(statementInput(2008, 2007)).empty());
}
