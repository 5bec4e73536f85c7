/*
 * Converts between typed cell text, doubles and the two amount formats, and rounds report figures.
 * Reading goes through textToNumber, which copies the leading number into a clean string for
 * strtod. Writing goes through numberToText or fixed2, and both first pass the value through its
 * 15-significant-digit form, so binary noise such as 0.30000000000000004 behaves as 0.3.
 * roundHalfEven uses the same step to decide halves.
 */
#include "core/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fc::core {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string withoutBlanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!isBlank(c)) s.push_back(c);
  return s;
}

// Fixed two-decimal text, halves rounded away from zero as the display formats
// do, judged on the value's 15-significant-digit decimal form; "-0.00" shows as
// "0.00".
std::string fixed2(double value) {
  if (!std::isfinite(value)) return "0.00";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  const double scaled = std::strtod(buf, nullptr) * 100.0;
  double r = std::floor(std::fabs(scaled));
  const double frac = std::fabs(scaled) - r;
  // Worked: 2.675 scales to 267.49999999999997. Floor 267 leaves a fraction about 3e-14 short of
  // 0.5, inside the tolerance of 267.5e-15, so it becomes 268 and prints 2.68.
  if (frac >= 0.5 - std::fabs(scaled) * 1e-15) r += 1;
  r = std::copysign(r, scaled);
  std::snprintf(buf, sizeof buf, "%.2f", r / 100.0);
  std::string s(buf);
  if (s == "-0.00") s = "0.00";
  return s;
}

}  // namespace

double textToNumber(std::string_view text) {
  // Blanks are dropped everywhere first, so "1 2" reads as 12, while "1,234" stops at the comma
  // and reads as 1.
  const std::string s = withoutBlanks(text);
  std::string num;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) {
    num.push_back(s[i++]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && isDigit(s[i])) {
      num.push_back(s[i++]);
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
    bool expDigits = false;
    while (j < s.size() && isDigit(s[j])) {
      exp.push_back(s[j++]);
      expDigits = true;
    }
    // An exponent letter with no digits after it is dropped, so "12e" reads as 12.
    if (expDigits) num += exp;
  }
  const double v = std::strtod(num.c_str(), nullptr);
  // An overflowing exponent gives infinity; a cell never holds that, so it reads as 0.
  return std::isfinite(v) ? v : 0.0;
}

std::string numberToText(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  // Example: 0.1+0.2 prints as 0.3 at 15 digits, and one digit already reads back to that, giving
  // "0.3".
  const double target = std::strtod(buf, nullptr);
  // Shortest text that reads back to the same 15-significant-digit value.
  for (int prec = 1; prec <= 15; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, value);
    if (std::strtod(buf, nullptr) == target) break;
  }
  std::string s(buf);
  if (s.find('e') == std::string::npos) return s;
  // %g chose an exponent; cells want plain digits.
  const int digitsAfterPoint = std::max(0, 14 - static_cast<int>(std::floor(std::log10(std::fabs(target)))));
  std::snprintf(buf, sizeof buf, "%.*f", std::min(digitsAfterPoint, 30), target);
  s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string formatAmount(double value) {
  return fixed2(value);
}

std::string formatAmount(std::string_view text) {
  return fixed2(textToNumber(text));
}

std::string formatAmountNoLeadingZero(double value) {
  std::string s = fixed2(value);
  // Only the zero before the point goes, so 0.50 becomes .50 and -0.50 becomes -.50.
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

std::string formatAmountNoLeadingZero(std::string_view text) {
  return formatAmountNoLeadingZero(textToNumber(text));
}

double expressionSum(std::string_view text) {
  double sum = 0;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // A sign starts a new piece unless it opens the current one, so "1200+350-75" reads as 1200,
    // +350 and -75.
    if (i == text.size() || ((text[i] == '+' || text[i] == '-') && i > start)) {
      sum += textToNumber(text.substr(start, i - start));
      start = i;
    }
  }
  return sum;
}

std::optional<double> nonFiniteSpelling(std::string_view text) {
  std::string s;
  for (char c : text)
    if (!isBlank(c)) s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.erase(0, 1);
  if (s == "inf" || s == "infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (s == "nan") return std::nan("");
  return std::nullopt;
}

bool isPrintableNumber(double value) {
  return std::isfinite(value * 100.0);
}

double roundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  const double clean = std::strtod(buf, nullptr);
  const double scale = std::pow(10.0, decimals);
  const double scaled = clean * scale;
  // Past 2^53 a double has no fraction left to round; scaling it could only
  // overflow into an infinity.
  if (!std::isfinite(scaled) || std::fabs(clean) >= 9007199254740992.0) return clean;
  double floorPart = std::floor(scaled);
  const double diff = scaled - floorPart;
  // Compare the remainder to one half with the tolerance of 15 significant digits.
  const double eps = std::fabs(scaled) * 1e-15 + 1e-12;
  double r;
  // Example: 2.675 to two places scales to 267.49999999999997, within eps of a half; 267 is odd,
  // so it becomes 268. With -2.5 to no places the floor is -3, which is odd, so the result is -2.
  if (std::fabs(diff - 0.5) <= eps)
    r = std::fmod(floorPart, 2.0) == 0 ? floorPart : floorPart + 1;
  else
    r = std::round(scaled);
  return r / scale;
}

double roundByFigr(double value, int figr) {
  // Any figr other than 1, including 0 or a negative, means whole units.
  return roundHalfEven(value, figr == 1 ? 2 : 0);
}

}  // namespace fc::core
