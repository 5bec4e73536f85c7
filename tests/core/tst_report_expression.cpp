/*
 * Exercises the report Expression parser and evaluator against a fixed table of fields, then
 * formatIndian's digit grouping. An expression is parsed once, with an error string for the reason
 * it is refused. It is then either evaluated to a Value, which keeps text, or read as a number,
 * with the field callback answering each name it holds. The tests pin arithmetic, the functions
 * that return text, the names list, the inputs that parse refuses and the limit on terms.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/report/expression.h"
#include "core/report/indian_format.h"

using namespace fc::core;

namespace {

Value field(std::string_view name) {
  // Some names hold a table prefix or a slash, and the slash name is reached only through the
  // bracket form [rp/np]. An unknown name gets an empty Value.
  static const std::map<std::string, Value, std::less<>> fields = {{"total2", 1100.0},
                                                                   {"total12", 220.0},
                                                                   {"OPRSTAT.netp", 150.0},
                                                                   {"rp/np", 70.0},
                                                                   {"F12A", std::string("NEGATIVE")},
                                                                   {"zero", 0.0},
                                                                   {"months", std::string("2 months 15 days")}};
  const auto it = fields.find(name);
  return it == fields.end() ? Value{} : it->second;
}

// Parses the text, expects it to be valid, and reads the result as a number.
double eval(const char* text) {
  std::string error;
  const Expression e = Expression::parse(text, &error);
  EXPECT_TRUE(e.valid()) << text << ": " << error;
  return e.number(field);
}

TEST(ReportExpression, Arithmetic) {
  EXPECT_DOUBLE_EQ(eval("total12 / total2 * 100"), 20.0);
  EXPECT_DOUBLE_EQ(eval("total2 - total12 - OPRSTAT.netp"), 730.0);
  // -(1100 + 100) is -1200. The minus applies to the whole bracket, and * binds before +.
  EXPECT_DOUBLE_EQ(eval("-(total2 + 2 * 50)"), -1200.0);
  EXPECT_DOUBLE_EQ(eval("[rp/np] + 1"), 71.0);
  EXPECT_DOUBLE_EQ(eval("total2 / zero"), 0.0);  // a failed division reads 0
  // The sum is 2.68 + 1 + 3 + 1.
  EXPECT_DOUBLE_EQ(eval("round(2.675, 2) + abs(-1) + max(1, 3) + min(1, 3)"), 2.68 + 1 + 3 + 1);
  // An unknown name reads as 0.
  EXPECT_DOUBLE_EQ(eval("missing + 5"), 5.0);
}

TEST(ReportExpression, LoneFieldKeepsItsText) {
  std::string error;
  EXPECT_EQ(Expression::parse("F12A", &error).evaluate(field), Value{std::string("NEGATIVE")});
  EXPECT_EQ(Expression::parse("months", &error).evaluate(field), Value{std::string("2 months 15 days")});
  // Used in arithmetic, the text gives its leading number, 2.
  EXPECT_DOUBLE_EQ(Expression::parse("months * 1", &error).number(field), 2.0);
  // A heading chooses its text: only the branch taken is read.
  EXPECT_EQ(Expression::parse("if(zero, 'Peak', 'Norms')", &error).evaluate(field), Value{std::string("Norms")});
  // total2 - 1000 is 100, which is non-zero, so the first branch, F12A, is returned with its text.
  EXPECT_EQ(Expression::parse("if(total2 - 1000, F12A, 1)", &error).evaluate(field), Value{std::string("NEGATIVE")});
  // A year column heads its financial year.
  EXPECT_EQ(Expression::parse("finyear(total2 + 907)", &error).evaluate(field), Value{std::string("2007-2008")});
}

// A ratio says so when its base is negative or nothing; a holding period
// prints its whole months and days.
TEST(ReportExpression, BaseAndMonthsTexts) {
  std::string error;
  auto text = [&](const char* e) { return Expression::parse(e, &error).evaluate(field); };
  // 0.2 is 220/1100 on a positive base. A negative base gives NEGATIVE and a zero base gives n.a.,
  // unlike the plain 0 of a failed division.
  EXPECT_EQ(text("onbase(total12 / total2, total2)"), Value{0.2});
  EXPECT_EQ(text("onbase(total12 / total2, -total2)"), Value{std::string("NEGATIVE")});
  EXPECT_EQ(text("onbase(total12 / zero, zero)"), Value{std::string("n.a.")});
  EXPECT_EQ(text("monthsdays(1, 24)"), Value{std::string("1 m 24 d")});
  EXPECT_EQ(text("monthsdays(zero, 5)"), Value{std::string("0 m 5 d")});
}

TEST(ReportExpression, NamesAndRefusals) {
  std::string error;
  const Expression e = Expression::parse("OPRSTAT.netp + [rp/np] - total2", &error);
  // Names come back in order of appearance, with the brackets of [rp/np] removed.
  EXPECT_EQ(e.names(), (std::vector<std::string>{"OPRSTAT.netp", "rp/np", "total2"}));
  // Each text is refused for its own reason: no input, a dangling operator, an unclosed bracket or
  // quote, an unknown function, two names side by side, a bad number, a statement separator, an
  // assignment, and if with only two arguments.
  for (const char* bad : {"", "1 +", "(1", "system(1)", "a b", "1..2", "[", "a; b", "'open", "a = b", "if(1, 2)"}) {
    error.clear();
    EXPECT_FALSE(Expression::parse(bad, &error).valid()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // 200 nested brackets are refused as well.
  std::string deep(200, '(');
  EXPECT_FALSE(Expression::parse(deep + "1" + std::string(200, ')'), &error).valid());
}

// A chain of terms is refused past its stated size, quickly and with the
// reason, rather than overflowing the stack (evaluation recurses per term).
TEST(ReportExpression, LongChainsAreRefused) {
  auto chain = [](std::size_t terms) {
    std::string text = "total2";
    for (std::size_t i = 1; i < terms; ++i) text += " + total2";
    return text;
  };
  std::string error;
  const Expression longest = Expression::parse(chain(Expression::kMaxTerms), &error);
  ASSERT_TRUE(longest.valid()) << error;
  // terms() counts the values in the chain. Exactly kMaxTerms is accepted and evaluates to 1100
  // for each term.
  EXPECT_EQ(longest.terms(), Expression::kMaxTerms);
  EXPECT_DOUBLE_EQ(longest.number(field), 1100.0 * Expression::kMaxTerms);
  // One term over the limit and a chain of 400000 are both refused with the same message.
  for (std::size_t terms : {Expression::kMaxTerms + 1, std::size_t(400000)}) {
    error.clear();
    EXPECT_FALSE(Expression::parse(chain(terms), &error).valid()) << terms;
    EXPECT_NE(error.find("more than 200 values"), std::string::npos) << error;
  }
}

struct Grouping {
  double value;
  int decimals;
  const char* text;
};

class IndianGrouping : public testing::TestWithParam<Grouping> {};

INSTANTIATE_TEST_SUITE_P(Cases, IndianGrouping,
                         testing::Values(Grouping{1234567, 2, "12,34,567.00"}, Grouping{0, 2, "0.00"},
                                         Grouping{999.995, 2, "1,000.00"}, Grouping{-1234567.5, 0, "-12,34,568"},
                                         Grouping{12345, 0, "12,345"}, Grouping{123456789.126, 2, "12,34,56,789.13"},
                                         Grouping{100000, 2, "1,00,000.00"}, Grouping{-0.001, 2, "0.00"},
                                         Grouping{2.5, 0, "2"}, Grouping{3.5, 0, "4"}, Grouping{999, 2, "999.00"}));

TEST_P(IndianGrouping, Formats) {
  EXPECT_EQ(formatIndian(GetParam().value, GetParam().decimals), GetParam().text);
}

}  // namespace
