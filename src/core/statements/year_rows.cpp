#include "core/statements/year_rows.h"

namespace fc::core {

const Record& rowOfYear(const std::vector<Record>& rows, int year) {
  static const Record none;
  for (const Record& r : rows)
    if (static_cast<int>(r.number("year1")) == year) return r;
  return none;
}

std::string yearLabel(int year, int cyear) {
  const char* word = "Following Yr Proj.";
  if (year == cyear - 2)
    word = "Yr Before last year";
  else if (year == cyear - 1)
    word = "Last Year";
  else if (year == cyear)
    word = "Curr Year";
  return std::to_string(year) + "-" + std::to_string(year + 1) + " " + word;
}

}  // namespace fc::core
