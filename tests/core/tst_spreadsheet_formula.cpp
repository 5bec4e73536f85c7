// Template expressions written as spreadsheet formulas: the order of
// operations kept, a division by zero giving 0, if() and onbase() as the
// report reads them, per cent written as a fraction, and no formula where a
// figure has no cell.
#include <gtest/gtest.h>

#include "core/report/expression.h"
#include "core/report/spreadsheet_formula.h"

using namespace fc::core;

namespace {

// a, b, c and d stand in cells B6 to B9; r is a ratio in per cent of a and
// b that no cell shows; any other name has none.
std::optional<std::string> cellOf(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'd') return "B" + std::to_string(6 + (name[0] - 'a'));
  if (name == "r") return "(IF(B7=0,0,B6/B7)*100)";
  return std::nullopt;
}

std::optional<std::string> fractionOf(std::string_view name) {
  if (name == "r") return "IF(B7=0,0,B6/B7)";
  return std::nullopt;
}

struct Case {
  const char* expression;
  bool fraction;
  const char* formula;  // nullptr: none
};

class SpreadsheetFormula : public testing::TestWithParam<Case> {};

TEST_P(SpreadsheetFormula, WritesTheExpression) {
  const Case& c = GetParam();
  std::string error;
  const Expression e = Expression::parse(c.expression, &error);
  ASSERT_TRUE(e.valid()) << error;
  const std::optional<std::string> formula = spreadsheetFormula(e, cellOf, c.fraction, fractionOf);
  if (!c.formula)
    EXPECT_FALSE(formula) << *formula;
  else
    EXPECT_EQ(formula.value_or("(none)"), c.formula);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SpreadsheetFormula,
    testing::Values(Case{"a + b - c", false, "B6+B7-B8"}, Case{"a - (b - c)", false, "B6-(B7-B8)"},
                    Case{"(a - b) * 0.25", false, "(B6-B7)*0.25"}, Case{"a * (b + c) - -d", false, "B6*(B7+B8)--B9"},
                    Case{"a / b", false, "IF(B7=0,0,B6/B7)"}, Case{"a / (b - c)", false, "IF((B7-B8)=0,0,B6/(B7-B8))"},
                    Case{"a / 4", false, "B6/4"}, Case{"a / b * 100", true, "IF(B7=0,0,B6/B7)"},
                    Case{"a + b", true, "(B6+B7)/100"}, Case{"a", true, "B6/100"},
                    Case{"min(a - b, 0) + max(a, c) + abs(d) + round(a, 2)", false,
                         "MIN(B6-B7,0)+MAX(B6,B8)+ABS(B9)+ROUND(B6,2)"},
                    Case{"if(a - 2, b, 'none')", false, "IF(B6-2<>0,B7,\"none\")"},
                    Case{"onbase(a, b - c)", false, "IF(B7-B8>0,B6,IF(B7-B8<0,\"NEGATIVE\",\"n.a.\"))"},
                    // In per cent only the figure becomes a fraction, never a text.
                    Case{"onbase(a / b * 100, b)", true, "IF(B7>0,IF(B7=0,0,B6/B7),IF(B7<0,\"NEGATIVE\",\"n.a.\"))"},
                    Case{"onbase(r, b)", true, "IF(B7>0,IF(B7=0,0,B6/B7),IF(B7<0,\"NEGATIVE\",\"n.a.\"))"},
                    Case{"r + a", true, "((IF(B7=0,0,B6/B7)*100)+B6)/100"},
                    Case{"if(a, b, 'none')", true, "IF(B6<>0,B7/100,\"none\")"},
                    Case{"'say \"so\"'", false, "\"say \"\"so\"\"\""}, Case{"a + x", false, nullptr},
                    Case{"monthsdays(a, b)", false, nullptr}, Case{"finyear(a)", false, nullptr}));

}  // namespace
