/*
 * Works on CalendarDate values with no clock or time zone. The leap-year rule feeds daysInMonth,
 * which validation and month arithmetic use, and parsing checks digits, then the date itself.
 */
#include "core/calendar_date.h"

#include <cstdio>

namespace fc::core {

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The digits between two separators; none when empty, too long or not digits.
std::optional<int> digitsOf(std::string_view part, size_t maxLen) {
  if (part.empty() || part.size() > maxLen) return std::nullopt;
  int v = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool isValidDate(const CalendarDate& d) {
  return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

CalendarDate addMonths(const CalendarDate& d, int months) {
  // Counting months from year 0 lets the year carry by division: 31/01/2024 plus 1 gives index
  // 24289, so year 2024, month 2, and day 31 is cut to 29.
  const int index = d.year * 12 + (d.month - 1) + months;
  CalendarDate r;
  r.year = index / 12;
  r.month = index % 12 + 1;
  const int last = daysInMonth(r.year, r.month);
  r.day = d.day > last ? last : d.day;
  return r;
}

std::string dateText(const CalendarDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
  return buf;
}

std::optional<CalendarDate> parseDateText(std::string_view text) {
  const size_t a = text.find('/');
  if (a == std::string_view::npos) return std::nullopt;
  const size_t b = text.find('/', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const auto day = digitsOf(text.substr(0, a), 2);
  const auto month = digitsOf(text.substr(a + 1, b - a - 1), 2);
  // The year is everything after the second slash, so a third slash fails the digit check.
  // 5/3/2024 reads as 5 March 2024; 31/04/2024 is refused by isValidDate.
  const auto year = digitsOf(text.substr(b + 1), 4);
  if (!day || !month || !year) return std::nullopt;
  const CalendarDate d{*year, *month, *day};
  if (!isValidDate(d)) return std::nullopt;
  return d;
}

}  // namespace fc::core
