#pragma once
// Number rules shared by every data screen and report: how typed text becomes a
// value, how a value goes back into a cell, and the two cell formats.
#include <optional>
#include <string>
#include <string_view>

namespace fc::core {

// Reads the number a text begins with. Blanks, tabs and line breaks are ignored
// anywhere; then sign, digits, one ".", an exponent (E or D); the first character
// that does not fit ends the number. Text without a number is 0.
double textToNumber(std::string_view text);

// Shortest decimal text with up to 15 significant digits, no grouping.
std::string numberToText(double value);

// "###0.00": at least one digit before the point, two after (1234.5 -> 1234.50).
std::string formatAmount(double value);
std::string formatAmount(std::string_view text);

// "####.00": as formatAmount but no leading zero below 1 (0.5 -> .50, 0 -> .00).
std::string formatAmountNoLeadingZero(double value);
std::string formatAmountNoLeadingZero(std::string_view text);

// Sum of a typed expression such as "1200+350-75": the text is cut before every
// sign and each piece read with textToNumber.
double expressionSum(std::string_view text);

// A stored text that spells an infinity or NaN ("inf", "-Infinity", "NaN", in
// any case, blanks around): that value, so that such a figure counts as not a
// number where it is printed rather than as 0; nothing for any other text.
std::optional<double> nonFiniteSpelling(std::string_view text);

// Whether a figure prints as a number: finite, and finite still when scaled to
// the hundredths a print shows (1.7e308 is finite, its hundredths are not).
// Any other figure prints empty and is named as not a number.
bool isPrintableNumber(double value);

// Rounds to the given number of decimals with halves going to the even digit,
// judged on the decimal value as printed to 15 significant digits so that
// 2.675 (stored as 2.67499999...) still counts as a half.
double roundHalfEven(double value, int decimals);

// Computed report figures follow the company's figure option: two decimals when
// figr is 1, whole units otherwise, halves to the even digit either way.
double roundByFigr(double value, int figr);

}  // namespace fc::core
