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
  StatementInput in = statementInput(0, 0, 1, 2007);
  in.oprstat = {yearRow(2006, {{"total2", 800}}), operatingYear(2007, 1000), operatingYear(2008, 1200)};
  in.extraInfo = {yearRow(2007, {{"icvalue", 2000}})};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  const Record& r = rows[0];
  EXPECT_EQ(r.number("cmpno"), 7);
  EXPECT_EQ(r.number("year1"), 2007);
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

TEST(SensitivityAnalysis, ProjectionColumnsOneAndTwoHaveNoSales) {
  StatementInput in = statementInput(0, 0, 1, 2007);
  in.oprstat = {operatingYear(2007, 1000), operatingYear(2008, 1200)};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[c].number("year1"), 2007 + c);
  for (int c : {1, 2}) {
    const Record& r = rows[c];
    EXPECT_EQ(r.number("F1"), 0);
    EXPECT_DOUBLE_EQ(r.number("F2"), 20);  // still the next year's growth
    EXPECT_DOUBLE_EQ(r.number("F5"), 50);  // closing less opening stock
    EXPECT_DOUBLE_EQ(r.number("F7"), 840);
    EXPECT_EQ(r.number("F16"), 0);
    EXPECT_DOUBLE_EQ(r.number("F20"), 50 - 680);
    EXPECT_DOUBLE_EQ(r.number("F23"), 400.0 * 50 / (50 - 420));
    EXPECT_EQ(r.number("F25"), 0);  // no installed capacity
  }
  EXPECT_DOUBLE_EQ(rows[3].number("F1"), 1200);
  EXPECT_DOUBLE_EQ(rows[3].number("F5"), 1250);
  EXPECT_DOUBLE_EQ(rows[3].number("F16"), 100.0 * 100 / 1200);
  // Without last year's sales the current year has no growth.
  EXPECT_TRUE(isNull(rows[0].value("F2")));
}

TEST(SensitivityAnalysis, ZeroBasesGiveZeroSharesAndNoGrowth) {
  StatementInput in = statementInput(0, 0, 1, 2007);
  in.oprstat = {yearRow(2008, {{"total2", 500}, {"total4", 500}, {"selling", 10}})};
  const auto rows = computeSenAna(in);
  ASSERT_EQ(rows.size(), 4u);
  for (const char* f : {"F5", "F7", "F11", "F16", "F23", "F24", "F25"}) EXPECT_EQ(rows[0].number(f), 0) << f;
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(isNull(rows[c].value("F2"))) << c;
  // Row 3: production equals raw materials, so there is no break-even point.
  EXPECT_DOUBLE_EQ(rows[3].number("F5"), 500);
  EXPECT_EQ(rows[3].number("F23"), 0);
  EXPECT_EQ(rows[3].number("F24"), 0);
  EXPECT_DOUBLE_EQ(rows[3].number("F16"), 2);
}
