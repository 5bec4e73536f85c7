/*
 * Checks the calculation area of holding periods. Each figure is a stock or debt over the yearly
 * flow it turns with, in months per accounting period, split into whole months and days and shown
 * as text in two forms, one per version. computeCalcArea gives one row per year of the range. Form
 * IV reads those rows from the input's calcArea, so they must be computed and stored there first,
 * and the tests check that both agree.
 */
#include <gtest/gtest.h>

#include "core/statements/calc_area.h"
#include "core/statements/comparative_statement.h"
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
  // Fractional months become days of a thirty-day month, so 0.5 month is 15 days, and 2.5 days are
  // expected to give 2. Days that round to 30 carry into a whole month: 2.99 gives 3 months and 0
  // days.
  const HoldingPeriod p = holdingPeriod(c.months);
  EXPECT_EQ(p.wholeMonths, c.whole);
  EXPECT_EQ(p.days, c.days);
  // The current-assets version adds a leading space and brackets, and both versions pad the days
  // to two digits.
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

// Imported raw material stock of 25 against consumption of 120 over twelve months gives 25 * 12 /
// 120 = 2.5 months, which is 2 whole months and 15 days.
StatementInput rawImportedExample(int figr) {
  StatementInput in = statementInput(2007, 2007, figr);
  in.oprstat = {yearRow(2007, {{"raw_imp", 120}, {"total4", 120}})};
  in.assets = {yearRow(2007, {{"RawImp", 25}})};
  return in;
}

}  // namespace

TEST(CalcArea, RawMaterialsImportedWorkedExample) {
  // Both figure options and both versions give the same months, whole months and days; only the
  // text differs.
  for (int figr : {1, 0}) {
    for (CalcAreaVersion v : {CalcAreaVersion::CurrentAssets, CalcAreaVersion::Sensitivity}) {
      const auto rows = computeCalcArea(rawImportedExample(figr), v);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].number("F1"), 2.5) << figr;  // months keep two decimals in whole units too
      EXPECT_EQ(rows[0].number("F2"), 2);
      EXPECT_EQ(rows[0].number("F3"), 15);
      EXPECT_EQ(rows[0].number("F4"), 15);
      EXPECT_EQ(rows[0].text("F5"), v == CalcAreaVersion::CurrentAssets ? " (2,15)" : "2,15");
    }
  }
}

TEST(CalcArea, AccountingPeriodAndMissingRows) {
  StatementInput in = rawImportedExample(1);
  // A six-month period halves the months: 25 * 6 / 120 = 1.25.
  in.extraInfo = {yearRow(2007, {{"acperiod", 6}})};
  EXPECT_EQ(computeCalcArea(in, CalcAreaVersion::Sensitivity)[0].number("F1"), 1.25);
  in.extraInfo.clear();  // no row: a twelve-month period
  EXPECT_EQ(computeCalcArea(in, CalcAreaVersion::Sensitivity)[0].number("F1"), 2.5);

  in.fromYear = 2006;  // no rows at all that year: zeros, still written
  const auto rows = computeCalcArea(in, CalcAreaVersion::Sensitivity);
  // There is one row for each year from fromYear to toYear, here 2006 and 2007.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number("year1"), 2006);
  // All 45 figures of the empty year read as the text 0.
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
  // The domestic sales here lower the base of F31 along with the export sales.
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
  // Export sales equal the total sales, which leaves a base of 0 for the receivables.
  in.oprstat = {yearRow(2007, {{"total1", 200}, {"exp_sales", 200}})};
  in.assets = {yearRow(2007, {{"Receivables", 50}})};
  const Record r = computeCalcArea(in, CalcAreaVersion::CurrentAssets)[0];
  EXPECT_EQ(r.number("F31"), 0);
  EXPECT_EQ(r.text("F35"), " (0,00)");  // the base holds, so the text is built
}

// A round-units company: 0.4 months of work in process is no 0 months, in the
// calculation area and on Form IV alike; whole months and days stay whole.
TEST(CalcArea, RoundUnitsCompanyKeepsTwoDecimalsOfMonths) {
  StatementInput in = statementInput(2007, 2007, 0);
  in.oprstat = {yearRow(2007, {{"total8", 3000}, {"total10", 700}})};
  in.assets = {yearRow(2007, {{"StkInPro", 100}, {"FinGoods", 98}})};
  const Record r = computeCalcArea(in, CalcAreaVersion::CurrentAssets)[0];
  EXPECT_EQ(r.number("F21"), 0.4);  // 100 * 12 / 3000
  EXPECT_EQ(r.number("F22"), 0);
  // 0.4 month is 0 whole months and 0.4 * 30 = 12 days.
  EXPECT_EQ(r.number("F23"), 12);
  EXPECT_EQ(r.text("F25"), " (0,12)");
  EXPECT_EQ(r.number("F26"), 1.68);  // 98 * 12 / 700 = 1.68
  EXPECT_EQ(r.number("F27"), 1);
  EXPECT_EQ(r.number("F28"), 20);  // 0.68 * 30 = 20.4
  // Form IV takes its months from the stored calculation area, so the row must be placed in the
  // input before computeCurrentAssets is called. F3I holds the work-in-process amount itself.
  in.calcArea = {r};
  const Record form4 = computeCurrentAssets(in)[0];
  EXPECT_EQ(form4.number("F3II"), 0.4);
  EXPECT_EQ(form4.number("F4II"), 1.68);
  EXPECT_EQ(form4.number("F3I"), 100);
}

// The creditors' months of one company, every year, from the calculation area
// (both versions) and from Form IV: sundry creditors 60 of purchases =
// consumption + closing raw stock - opening stock; the opening stock is the
// previous balance sheet's raw stock, or the extra information's 40 when the
// previous year has no balance sheet. Current year 2007.
TEST(CalcArea, CreditorsMonthsAgreeOnEveryPrintAndYear) {
  // Each entry is one year of the example: raw material consumed, closing raw stock, and the
  // expected creditors' months.
  struct Year {
    int year;
    double total4;
    double raw;  // negative: no balance sheet that year
    double months;
  };
  // The months are 60 * 12 over purchases, kept to two decimals: 720 / 460 = 1.565 gives 1.57, and
  // 720 / 380 gives 1.89. No consumption or no purchases gives 0.
  const Year years[] = {
      {2004, 400, -1, 2.0},    // 400 + 0 - 40 = 360
      {2005, 400, 100, 1.57},  // no 2004 balance sheet: 400 + 100 - 40 = 460
      {2006, 400, 80, 1.89},   // 400 + 80 - 100 = 380
      {2007, 400, 120, 1.64},  // 400 + 120 - 80 = 440
      {2008, 400, 0, 2.57},    // 400 + 0 - 120 = 280
      {2009, 400, 50, 1.6},    // 400 + 50 - 0 = 450
      {2010, 0, 10, 0},        // nothing consumed
      {2011, 10, 0, 0},        // 10 + 0 - 10 = 0: no purchases
  };
  StatementInput in = statementInput(2004, 2011, 0, 2007);
  for (const Year& y : years) {
    in.oprstat.push_back(yearRow(y.year, {{"total4", y.total4}}));
    in.liabilities.push_back(yearRow(y.year, {{"sundry", 60}}));
    // A year with a negative raw figure gets no asset row, so the next year's opening stock falls
    // back to opstk.
    if (y.raw >= 0) in.assets.push_back(yearRow(y.year, {{"raw", y.raw}}));
    // Every year carries opstk 40, but it only counts where the previous year has no balance
    // sheet. Otherwise the previous year's raw stock is used, as in 2006, 2008 and 2011.
    in.extraInfo.push_back(yearRow(y.year, {{"opstk", 40}, {"acperiod", 12}}));
  }
  const auto calcArea = computeCalcArea(in, CalcAreaVersion::CurrentAssets);
  const auto sensitivityArea = computeCalcArea(in, CalcAreaVersion::Sensitivity);
  // Form IV is computed from the current-assets version, which is stored in the input first.
  in.calcArea = calcArea;
  const auto form4 = computeCurrentLiabilities(in);
  ASSERT_EQ(form4.size(), std::size(years));
  for (std::size_t i = 0; i < std::size(years); ++i) {
    SCOPED_TRACE(years[i].year);
    // The same months are expected from all three sources, year by year.
    EXPECT_EQ(calcArea[i].number("F41"), years[i].months);
    EXPECT_EQ(sensitivityArea[i].number("F41"), years[i].months);
    EXPECT_EQ(form4[i].number("F10II"), years[i].months);
  }
}
