/*
 * Parses amounts written the way a trial balance writes them, and turns them into a debit-positive
 * figure. parseAmount removes parts from the outside in: first a Dr or Cr suffix, then enclosing
 * brackets, then one sign. It then checks that commas stand only between digits before any point,
 * and hands the digits and point that remain to from_chars. debitPositive lets a suffix fix the
 * sign and falls back on the written sign under the caller's convention.
 */
#include "core/import/amount_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace fc::core::import {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The suffix is compared as written, so only a lower-case suffix can match; only the text's
// letters are lowered.
bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

// A suffix outweighs any written sign: "-75 Dr" has value -75 but gives 75, and "(500) Cr" gives
// -500.
double AmountText::debitPositive(bool plainIsDebit) const {
  switch (side) {
    case Side::Debit:
      return std::fabs(value);
    case Side::Credit:
      return -std::fabs(value);
    case Side::None:
      break;
  }
  // With no suffix the written sign is kept when plain figures are debits, and flipped when they
  // are credits.
  return plainIsDebit ? value : -value;
}

std::optional<AmountText> parseAmount(std::string_view text) {
  AmountText a;
  std::string_view s = trimmed(text);
  if (endsWithNoCase(s, "dr")) {
    a.side = AmountText::Side::Debit;
    s = trimmed(s.substr(0, s.size() - 2));
  } else if (endsWithNoCase(s, "cr")) {
    a.side = AmountText::Side::Credit;
    s = trimmed(s.substr(0, s.size() - 2));
  }
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = trimmed(s.substr(1, s.size() - 2));
  }
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    // A sign inside brackets toggles rather than sets, so "(-5)" ends positive and "(+5)"
    // negative.
    negative = negative != (s.front() == '-');
    s = trimmed(s.substr(1));
  }
  // Blank text is an amount of 0. A bare "Dr", "()" or "-" with no digits is refused.
  if (s.empty()) return a.side == AmountText::Side::None && !negative ? std::optional(a) : std::nullopt;
  // Digit groups may be Indian (1,23,456) or western (123,456): commas only
  // separate digits, so where they stand does not change the amount.
  std::string digits;
  bool point = false, digit = false;
  char before = 0;
  for (char c : s) {
    if (c == ',') {
      // A comma must follow a digit and must come before any point, so ",5", "1,,2" and "1.000,5"
      // are refused.
      if (!std::isdigit(static_cast<unsigned char>(before)) || point) return std::nullopt;
    } else if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      digits += c;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
      digits += c;
    } else {
      return std::nullopt;
    }
    before = c;
  }
  // Text with no digit at all, such as ".", or a trailing comma as in "1,000," is refused here.
  if (!digit || before == ',') return std::nullopt;
  // from_chars: the C locale of the program may write its decimal point otherwise.
  double v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The whole digit string must be consumed. Example: "1,23,456.50 Cr" leaves "123456.50", which
  // gives value 123456.5 and side Credit.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  a.value = negative ? -v : v;
  return a;
}

}  // namespace fc::core::import
