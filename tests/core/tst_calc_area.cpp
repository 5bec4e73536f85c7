#include <gtest/gtest.h>

#include "core/statements/calc_area.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

struct PeriodCase {
  const char* name;
  double months;
  double whole, days;
  const char* comparative;
  const char* sensitivity;
  friend std::ostream& operator<<(std::ostream& os, const PeriodCase& c) { return os << c.name; }
};

class HoldingPeriods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(HoldingPeriods, WholeMonthsDaysAndText) {
  const PeriodCase& c = GetParam();
  const HoldingPeriod p = holdingPeriod(c.months);
  EXPECT_EQ(p.wholeMonths, c.whole);
  EXPECT_EQ(p.days, c.days);
  EXPECT_EQ(holdingText(p, CalcAreaVersion::CurrentAssets), c.comparative);
  EXPECT_EQ(holdingText(p, CalcAreaVersion::Sensitivity), c.sensitivity);
}

INSTANTIATE_TEST_SUITE_P(Examples, HoldingPeriods,
                         ::testing::Values(PeriodCase{"TwoAndAHalf", 2.5, 2, 15, " (2,15)", "2,15"},
                                           PeriodCase{"TwoPointNineNineRoundsUp", 2.99, 3, 0, " (3,00)", "3,00"},
                                           PeriodCase{"TwoPointNineEightStays", 2.98, 2, 29, " (2,29)", "2,29"},
                                           // Just above the threshold the literal rule gives -1 day ("0-1").
                                           PeriodCase{"JustAboveThresholdNeverNegative", 2.9832, 3, 0, " (3,00)",
                                                      "3,00"},
                                           PeriodCase{"FiveDays", 2 + 5.0 / 30, 2, 5, " (2,05)", "2,05"},
                                           PeriodCase{"Nothing", 0, 0, 0, " (0,00)", "0,00"},
                                           PeriodCase{"HalfDayToEven", 1 + 2.5 / 30, 1, 2, " (1,02)", "1,02"}),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {

StatementInput rawImportedExample(int figr) {
  StatementInput in = statementInput(2007, 2007, figr);
  in.oprstat = {yearRow(2007, {{"raw_imp", 120}, {"total4", 120}})};
  in.assets = {yearRow(2007, {{"RawImp", 25}})};
  return in;
}

}  // namespace

TEST(CalcArea, RawMaterialsImportedWorkedExample) {
  for (int figr : {1, 0}) {
    for (CalcAreaVersion v : {CalcAreaVersion::CurrentAssets, CalcAreaVersion::Sensitivity}) {
      const auto rows = computeCalcArea(rawImportedExample(figr), v);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].number("F1"), figr == 1 ? 2.5 : 2) << figr;  // 2.5 to whole units: even 2
      EXPECT_EQ(rows[0].number("F2"), 2);
      EXPECT_EQ(rows[0].number("F3"), 15);
      EXPECT_EQ(rows[0].number("F4"), 15);
      EXPECT_EQ(rows[0].text("F5"), v == CalcAreaVersion::CurrentAssets ? " (2,15)" : "2,15");
    }
  }
}

TEST(CalcArea, AccountingPeriodAndMissingRows) {
  StatementInput in = rawImportedExample(1);
  in.extraInfo = {yearRow(2007, {{"acperiod", 6}})};
  EXPECT_EQ(computeCalcArea(in, CalcAreaVersion::Sensitivity)[0].number("F1"), 1.25);
  in.extraInfo.clear();  // no row: a twelve-month period
  EXPECT_EQ(computeCalcArea(in, CalcAreaVersion::Sensitivity)[0].number("F1"), 2.5);

  in.fromYear = 2006;  // no rows at all that year: zeros, still written
  const auto rows = computeCalcArea(in, CalcAreaVersion::Sensitivity);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number("year1"), 2006);
  for (int k = 1; k <= 45; ++k) EXPECT_EQ(rows[0].text("F" + std::to_string(k)), "0") << k;
}

TEST(CalcArea, ItemsAgainstTheirFlows) {
  StatementInput in = statementInput(2007, 2007, 1);
  in.oprstat = {yearRow(2007, {{"raw_ind", 240},
                               {"sp_imp", 24},
                               {"sp_ind", 0},
                               {"total8", 600},
                               {"total10", 720},
                               {"total1", 1300},
                               {"exp_sales", 200},
                               {"total4", 0}})};
  in.assets = {yearRow(2007, {{"RawInd", 30},
                              {"SpImp", 3},
                              {"SpInd", 9},
                              {"StkInPro", 50},
                              {"FinGoods", 90},
                              {"Receivables", 200},
                              {"eReceivables", 25}})};
  in.liabilities = {yearRow(2007, {{"sundry", 80}})};
  in.extraInfo = {yearRow(2007, {{"acperiod", 12}, {"domsales", 100}})};
  const Record r = computeCalcArea(in, CalcAreaVersion::Sensitivity)[0];
  EXPECT_EQ(r.number("F6"), 1.5);   // 30 * 12 / 240
  EXPECT_EQ(r.number("F11"), 1.5);  // 3 * 12 / 24
  EXPECT_EQ(r.text("F20"), "0");    // no indigenous spares consumed
  EXPECT_EQ(r.number("F16"), 0);
  EXPECT_EQ(r.number("F21"), 1);    // 50 * 12 / 600
  EXPECT_EQ(r.number("F26"), 1.5);  // 90 * 12 / 720
  EXPECT_EQ(r.number("F31"), 2.4);  // 200 * 12 / (1300 - 200 - 100)
  EXPECT_EQ(r.number("F36"), 1.5);  // 25 * 12 / 200
  EXPECT_EQ(r.text("F45"), "0");    // no raw materials consumed: no creditors' period
}

TEST(CalcArea, ReceivablesWithNothingLeftToDivideStayZero) {
  StatementInput in = statementInput(2007, 2007, 1);
  in.oprstat = {yearRow(2007, {{"total1", 200}, {"exp_sales", 200}})};
  in.assets = {yearRow(2007, {{"Receivables", 50}})};
  const Record r = computeCalcArea(in, CalcAreaVersion::CurrentAssets)[0];
  EXPECT_EQ(r.number("F31"), 0);
  EXPECT_EQ(r.text("F35"), " (0,00)");  // the base holds, so the text is built
}

// Creditors: sundry 60, consumption 400, closing raw stock 100, opening stock
// (ExtraInfo) 40, previous year's raw stock 80, current year 2007.
struct CreditorsCase {
  const char* name;
  int year;
  double opstk, raw, previousRaw;
  double comparative, sensitivity;  // months
  friend std::ostream& operator<<(std::ostream& os, const CreditorsCase& c) { return os << c.name; }
};

class CreditorsPurchases : public ::testing::TestWithParam<CreditorsCase> {};

TEST_P(CreditorsPurchases, PerYearBandAndVersion) {
  const CreditorsCase& c = GetParam();
  StatementInput in = statementInput(c.year, c.year, 1, 2007);
  in.oprstat = {yearRow(c.year, {{"total4", 400}})};
  in.liabilities = {yearRow(c.year, {{"sundry", 60}})};
  in.assets = {yearRow(c.year - 1, {{"raw", c.previousRaw}}), yearRow(c.year, {{"raw", c.raw}})};
  in.extraInfo = {yearRow(c.year, {{"opstk", c.opstk}, {"acperiod", 12}})};
  EXPECT_EQ(computeCalcArea(in, CalcAreaVersion::CurrentAssets)[0].number("F41"), c.comparative);
  const Record sensitivity = computeCalcArea(in, CalcAreaVersion::Sensitivity)[0];
  EXPECT_EQ(sensitivity.number("F41"), c.sensitivity);
  EXPECT_NE(sensitivity.text("F45"), "0");  // consumption positive: text always built
}

// Purchases: 400 + 100 - 40 = 460 -> 1.57; 400 -> 1.8; 400 + 100 - 80 = 420 -> 1.71;
// 400 + 0 - 80 = 320 -> 2.25.
INSTANTIATE_TEST_SUITE_P(Bands, CreditorsPurchases,
                         ::testing::Values(CreditorsCase{"BeforeYearBeforeLast", 2004, 40, 100, 80, 1.57, 0},
                                           CreditorsCase{"YearBeforeLastWithOpening", 2005, 40, 100, 80, 1.57, 1.57},
                                           CreditorsCase{"YearBeforeLastNoOpening", 2005, 0, 100, 80, 1.8, 1.8},
                                           CreditorsCase{"LastYearPreviousRaw", 2006, 40, 100, 80, 1.57, 1.71},
                                           CreditorsCase{"LastYearNoPreviousRaw", 2006, 40, 100, 0, 1.57, 1.57},
                                           CreditorsCase{"LastYearNoStocks", 2006, 0, 0, 80, 1.8, 1.8},
                                           CreditorsCase{"CurrentYear", 2007, 40, 100, 80, 1.71, 1.71},
                                           CreditorsCase{"ProjectionNoRawLeft", 2009, 40, 0, 80, 2.25, 2.25}),
                         [](const auto& p) { return std::string(p.param.name); });
