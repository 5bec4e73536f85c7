/*
 * Tests computeSenAna, which gives four rows from the operating statement. The first is the
 * current year as entered; the other three are the next year with sales lower, with raw materials
 * dearer, and as projected. Each row holds sales and their growth, value of production, cost lines
 * and their shares, profits, tax and the break-even point. in.sensitivity sets the two
 * percentages. Row year1 counts up from the current year, although all three cases work on the
 * next year's figures.
 */
#include <gtest/gtest.h>

#include "core/statements/sensitivity.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::isNull;
using fc::test::statementInput;
using fc::test::yearRow;

namespace {

// An operating year whose figures make round results: value of production 1050,
// fixed costs 400, contribution 630.
Record operatingYear(int year, double sales) {
  // Production is 1000 + closing 100 - opening 50 = 1050. The 400 is spares, power, labour, other
  // manufacturing, depreciation, interest, selling and general expenses. Contribution is
  // production less raw materials of 420 alone.
  return yearRow(year, {{"total2", sales},
                        {"cls_stk_process", 60},
                        {"cls_stk_goods", 40},
                        {"op_stk_process", 30},
                        {"op_stk_goods", 20},
                        {"total4", 420},
                        {"total5", 21},
                        {"pow_fuel", 52.5},
                        {"dir_labour", 105},
                        {"oth_mfg", 31.5},
                        {"depr1", 50},
                        {"interest", 40},
                        {"selling", 60},
                        {"gen_exp", 40},
                        {"total14", 10},
                        {"total15", 5},
                        {"prov_tax", 30}});
}

}  // namespace

TEST(SensitivityAnalysis, CurrentYearColumn) {
  // The range is 0 to 0, and the rows follow the current year 2007 instead.
  StatementInput in = statementInput(0, 0, 1, 2007);
  // 2006 is there only to give growth: (1000 - 800)/800 = 25%.
  in.oprstat = {yearRow(2006, {{"total2", 800}}), operatingYear(2007, 1000), operatingYear(2008, 1200)};
  in.extraInfo = {yearRow(2007, {{"icvalue", 2000}})};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  const Record& r = rows[0];
  EXPECT_EQ(r.number("cmpno"), 7);
  EXPECT_EQ(r.number("year1"), 2007);
  // The expected columns trace as follows. F7 is 420/1050 = 40% and F11 is labour 105/1050 = 10%.
  // F16 is selling plus general, 100, over sales 1000 = 10%. F20 is 1050 - 680 = 370, and F21
  // takes off interest, selling and general (140) to reach 230. F22 adds total14 and subtracts
  // total15, giving 235.
  const struct {
    const char* column;
    double value;
  } expected[] = {
      {"F1", 1000},
      {"F2", 25},
      {"F3", 100},
      {"F4", 50},
      {"F5", 1050},
      {"F6", 420},
      {"F7", 40},
      {"F8", 21},
      {"F9", 52.5},
      {"F10", 105},
      {"F11", 10},
      {"F12", 31.5},
      {"F13", 50},
      {"F14", 40},
      {"F15", 100},
      {"F16", 10},
      {"F17", 10},
      {"F18", 5},
      {"F19", 30},
      {"F20", 370},
      {"F21", 230},
      {"F22", 235},
      {"F23", 400.0 * 1050 / 630},
      {"F24", 100.0 * 400 / 630},
      {"F25", 100.0 * (400.0 * 1050 / 630) / 2000},
  };
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(r.number(e.column), e.value) << e.column;
}

// The next year (1200 sales) worked by hand: value of production 1250, costs
// to gross profit 680, profit before tax 435, tax 30.
TEST(SensitivityAnalysis, StressCasesOnTheNextYear) {
  StatementInput in = statementInput(0, 0, 1, 2007);
  in.oprstat = {operatingYear(2007, 1000), operatingYear(2008, 1200)};
  // Capacity is given for 2008, the year the cases are computed on.
  in.extraInfo = {yearRow(2008, {{"icvalue", 2000}})};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[c].number("year1"), 2007 + c);

  // Sales 10% lower: sales 1080, raw 378, spares 18.9, power 47.25.
  const Record& lower = rows[1];
  EXPECT_EQ(lower.text("CASENAME"), "Sales 10% lower");
  // 1080 is 1200 less 10%. Raw materials, spares and power scale with sales; labour and the other
  // costs do not.
  EXPECT_NEAR(lower.number("F1"), 1080, 1e-9);
  EXPECT_NEAR(lower.number("F2"), 8, 1e-9);  // over the current year's 1000
  EXPECT_NEAR(lower.number("F5"), 1130, 1e-9);
  EXPECT_NEAR(lower.number("F6"), 378, 1e-9);
  EXPECT_NEAR(lower.number("F8"), 18.9, 1e-9);
  EXPECT_NEAR(lower.number("F9"), 47.25, 1e-9);
  EXPECT_NEAR(lower.number("F10"), 105, 1e-9);  // labour as projected
  // The costs to gross profit are 378 + 18.9 + 47.25 + 105 + 31.5 + 50 = 630.65.
  EXPECT_NEAR(lower.number("F20"), 1130 - 630.65, 1e-9);
  // 364.35 = (1130 - 630.65) - 140 + 10 - 5.
  EXPECT_NEAR(lower.number("F22"), 364.35, 1e-9);
  // Tax scales with profit before tax against the projected 435.
  EXPECT_NEAR(lower.number("F19"), 30 * 364.35 / 435, 1e-9);
  // The 400 of costs falls to 392.65 by the 7.35 saved on spares and power, and contribution is
  // 1130 - 378 = 752.
  EXPECT_NEAR(lower.number("F23"), 392.65 * 1130 / (1130 - 378), 1e-9);
  EXPECT_NEAR(lower.number("F25"), 100 * (392.65 * 1130 / 752) / 2000, 1e-9);

  // Raw materials 10% dearer: raw 462, all else as projected.
  const Record& dearer = rows[2];
  EXPECT_EQ(dearer.text("CASENAME"), "Raw materials 10% dearer");
  EXPECT_NEAR(dearer.number("F1"), 1200, 1e-9);
  EXPECT_NEAR(dearer.number("F2"), 20, 1e-9);
  EXPECT_NEAR(dearer.number("F6"), 462, 1e-9);
  EXPECT_NEAR(dearer.number("F7"), 100 * 462 / 1250.0, 1e-9);
  // 393 is 435 less the extra 42 of raw materials.
  EXPECT_NEAR(dearer.number("F22"), 393, 1e-9);
  EXPECT_NEAR(dearer.number("F19"), 30 * 393 / 435.0, 1e-9);
  EXPECT_NEAR(dearer.number("F23"), 400 * 1250 / 788.0, 1e-9);

  // As projected: untouched.
  EXPECT_EQ(rows[3].text("CASENAME"), "As projected");
  EXPECT_NEAR(rows[3].number("F1"), 1200, 1e-9);
  EXPECT_NEAR(rows[3].number("F19"), 30, 1e-9);
  EXPECT_NEAR(rows[3].number("F22"), 435, 1e-9);
  EXPECT_NEAR(rows[3].number("F16"), 100.0 * 100 / 1200, 1e-9);
  EXPECT_EQ(rows[0].text("CASENAME"), "As entered");
  // Without last year's sales the current year has no growth.
  EXPECT_TRUE(isNull(rows[0].value("F2")));
}

// The percentages are settings; a case that makes a loss pays no tax.
TEST(SensitivityAnalysis, CasePercentagesAreSettingsAndALossPaysNoTax) {
  StatementInput in = statementInput(0, 0, 1, 2007);
  in.oprstat = {operatingYear(2007, 1000), operatingYear(2008, 1200)};
  // The first value is the sales drop and the second the rise in raw materials, as the case names
  // show.
  in.sensitivity = {90, 25};
  const auto rows = computeSenAna(in);
  // Sales 120, raw 42, spares 2.1, power 5.25: production 170 against costs 235.85.
  EXPECT_EQ(rows[1].text("CASENAME"), "Sales 90% lower");
  // Production is 120 + 50 = 170, and costs are 42 + 2.1 + 5.25 + 105 + 31.5 + 50 = 235.85.
  EXPECT_NEAR(rows[1].number("F20"), 170 - 235.85, 1e-9);
  EXPECT_LT(rows[1].number("F22"), 0);
  EXPECT_EQ(rows[1].number("F19"), 0);
  EXPECT_EQ(rows[2].text("CASENAME"), "Raw materials 25% dearer");
  EXPECT_NEAR(rows[2].number("F6"), 525, 1e-9);
  // The extra 105 of raw materials cuts profit to 330, and tax scales from 30 in the same ratio.
  EXPECT_NEAR(rows[2].number("F19"), 30 * (435 - 105) / 435.0, 1e-9);
}

TEST(SensitivityAnalysis, ZeroBasesGiveZeroSharesAndNoGrowth) {
  StatementInput in = statementInput(0, 0, 1, 2007);
  // There is no 2007 row. The current-year column has no figures, and no case has a base for
  // growth.
  in.oprstat = {yearRow(2008, {{"total2", 500}, {"total4", 500}, {"selling", 10}})};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  for (const char* f : {"F5", "F7", "F11", "F16", "F23", "F24", "F25"}) EXPECT_EQ(rows[0].number(f), 0) << f;
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(isNull(rows[c].value("F2"))) << c;
  // Row 3: production equals raw materials, so there is no break-even point.
  EXPECT_DOUBLE_EQ(rows[3].number("F5"), 500);
  // Production of 500 with raw materials of 500 leaves no contribution, so the break-even point
  // and its share read 0 instead of being divided by zero.
  EXPECT_EQ(rows[3].number("F23"), 0);
  EXPECT_EQ(rows[3].number("F24"), 0);
  // 10 of selling over 500 of sales is 2%.
  EXPECT_DOUBLE_EQ(rows[3].number("F16"), 2);
}
