#pragma once
// Plain calendar dates for the loan schedule: validity, adding calendar months
// and the day/month/year text the loan screen types and shows.
#include <optional>
#include <string>
#include <string_view>

namespace fc::core {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's last day
  bool operator==(const CalendarDate&) const = default;
};

int daysInMonth(int year, int month);
// Years 100 to 9999, as the date box accepts.
bool isValidDate(const CalendarDate& d);

// The same day so many calendar months later; a day the month does not have
// becomes its last day (31 January plus one month is 28 or 29 February).
CalendarDate addMonths(const CalendarDate& d, int months);

// "dd/mm/yyyy" with leading zeros.
std::string dateText(const CalendarDate& d);
// Reads "dd/mm/yyyy" (one or two digit day and month); none unless it is a real date.
std::optional<CalendarDate> parseDateText(std::string_view text);

}  // namespace fc::core
