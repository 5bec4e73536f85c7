/*
 * Checks the core number helpers: summing typed + and - expressions, reading the number a text
 * begins with, formatting amounts and shortest texts, half-even rounding, and recognising
 * non-finite values and their spellings. Each table pairs an input with its exact output, so a
 * change to one reading or formatting rule shows up as individual failing cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/numbers.h"

using namespace fc::core;

// A typed text and the number it stands for.
struct TextCase {
  const char* text;
  double value;
};

class ExpressionSum : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExpressionSum, SumsTypedExpressions) {
  EXPECT_DOUBLE_EQ(expressionSum(GetParam().text), GetParam().value) << GetParam().text;
}

// Each term is read by the leading-number rule, so "12abc+3" is 12 + 3 and "1.2.3" is 1.2. Spaces
// are dropped, making " 1 000 + 5" equal 1005. A sign with no digits after it adds 0, so "5--3" is
// 5 - 0 - 3 = 2 and a lone sign is 0.
INSTANTIATE_TEST_SUITE_P(Examples, ExpressionSum,
                         ::testing::Values(TextCase{"1200+350-75", 1475}, TextCase{"-500+200", -300},
                                           TextCase{"5--3", 2}, TextCase{"5++3", 8}, TextCase{"12abc+3", 15},
                                           TextCase{"+", 0}, TextCase{"-", 0}, TextCase{"", 0}, TextCase{"100+50", 150},
                                           TextCase{"1.2.3", 1.2}, TextCase{" 1 000 + 5", 1005}));

class TextToNumber : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToNumber, ReadsTheNumberTheTextBeginsWith) {
  EXPECT_DOUBLE_EQ(textToNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// "2D2" reads D as an exponent like E, giving 200. A comma, a percent sign or a dangling "e" ends
// the number, a leading non-digit gives 0, and "1e999", too large for a double, also gives 0.
INSTANTIATE_TEST_SUITE_P(Examples, TextToNumber,
                         ::testing::Values(TextCase{"1.2.3", 1.2}, TextCase{"", 0}, TextCase{"abc", 0},
                                           TextCase{" 12\t3\n", 123}, TextCase{"1,234", 1}, TextCase{"Rs100", 0},
                                           TextCase{"-7.5x", -7.5}, TextCase{"1E3", 1000}, TextCase{"2D2", 200},
                                           TextCase{"1e", 1}, TextCase{".5", 0.5}, TextCase{"-", 0},
                                           TextCase{"10%", 10}, TextCase{"1e999", 0}));

// The no-leading-zero form drops only the 0 before the point and keeps the sign, so -0.456 becomes
// "-.46".
TEST(NumberFormats, AmountAndNoLeadingZero) {
  const struct {
    double v;
    const char* amount;
    const char* noLead;
  } cases[] = {
      {0, "0.00", ".00"},
      {1234.5, "1234.50", "1234.50"},
      {-0.456, "-0.46", "-.46"},
      {0.5, "0.50", ".50"},
      {1e10, "10000000000.00", "10000000000.00"},
      {-1234567.125, "-1234567.13", "-1234567.13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatAmount(c.v), c.amount) << c.v;
    EXPECT_EQ(formatAmountNoLeadingZero(c.v), c.noLead) << c.v;
  }
  EXPECT_EQ(formatAmount("1475"), "1475.00");
  // A text worth less than half a paisa prints as "0.00", with no minus sign.
  EXPECT_EQ(formatAmount("-0.001"), "0.00");
}

// Texts have at most 15 significant digits and never an exponent. So 0.1 + 0.2 prints "0.3", 1/3
// stops after fifteen 3s, and 1e20 prints all its zeros.
TEST(NumberToText, ShortestWithFifteenDigits) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{1475, "1475"},
               {0.1 + 0.2, "0.3"},
               {-300, "-300"},
               {1.0 / 3, "0.333333333333333"},
               {1e20, "100000000000000000000"},
               {1.5e-7, "0.00000015"},
               {0, "0"},
               {123456789012.345, "123456789012.345"}};
  for (const auto& c : cases) EXPECT_EQ(numberToText(c.v), c.text) << c.v;
}

TEST(RoundHalfEven, HalvesGoToTheEvenDigit) {
  const struct {
    double v;
    int d;
    double r;
  } cases[] = {{2.5, 0, 2},     {3.5, 0, 4},        {2.675, 2, 2.68},    {2.665, 2, 2.66}, {-2.5, 0, -2},
               {1.005, 2, 1.0}, {33.335, 2, 33.34}, {12.3449, 2, 12.34}, {0.125, 2, 0.12}, {7, 2, 7}};
  // Ties are judged on the decimal digits as written and go to the even digit: 2.675 gives 2.68,
  // 2.665 gives 2.66, 1.005 gives 1.00, and 0.125 gives 0.12.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundHalfEven(c.v, c.d), c.r) << c.v << " to " << c.d;
  // Too large to scale: it has no fraction to round, and must not become infinite.
  EXPECT_DOUBLE_EQ(roundHalfEven(1.7e308, 2), 1.7e308);
}

// What prints as a number: a finite figure whose hundredths are finite too;
// a stored text spelling an infinity or NaN is that value, any other text none.
TEST(NonFinite, PrintableNumbersAndSpellings) {
  // 1e300 prints, but 1.7e308 does not, because its hundredths, 1.7e310, are not finite.
  EXPECT_TRUE(isPrintableNumber(-12345.67));
  EXPECT_TRUE(isPrintableNumber(1e300));
  for (double v : {1.7e308, -1.7e308, HUGE_VAL, std::nan("")}) EXPECT_FALSE(isPrintableNumber(v)) << v;
  EXPECT_EQ(nonFiniteSpelling("-Infinity"), -HUGE_VAL);
  EXPECT_EQ(nonFiniteSpelling(" inf "), HUGE_VAL);
  EXPECT_EQ(nonFiniteSpelling("+INFINITY"), HUGE_VAL);
  ASSERT_TRUE(nonFiniteSpelling("NaN"));
  EXPECT_TRUE(std::isnan(*nonFiniteSpelling("nan")));
  for (const char* text : {"", "NEGATIVE", "12", "infinite", "Infinity days", "-"})
    EXPECT_FALSE(nonFiniteSpelling(text)) << text;
}
