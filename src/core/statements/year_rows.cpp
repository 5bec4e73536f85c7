/*
 * Finds a company's stored row of a year, with a shared empty row for years that have none, and
 * names a year against the current year.
 */
#include "core/statements/year_rows.h"

namespace fc::core {

// Compares year1 as a number; with duplicate years, the first row in the list wins.
const Record* rowOfYear(const std::vector<Record>& rows, int year) {
  for (const Record& r : rows)
    if (r.number("year1") == year) return &r;
  return nullptr;
}

const Record& emptyRecord() {
  // A single shared instance, so the references returned stay valid.
  static const Record empty;
  return empty;
}

const Record& rowOrEmpty(const std::vector<Record>& rows, int year) {
  const Record* r = rowOfYear(rows, year);
  return r ? *r : emptyRecord();
}

std::string periodText(int year, int cyear) {
  const char* word = "Following Yr Proj.";
  if (year == cyear - 2) word = "Yr Before last year";
  else if (year == cyear - 1) word = "Last Year";
  else if (year == cyear) word = "Curr Year";
  return std::to_string(year) + "-" + std::to_string(year + 1) + " " + word;
}

}  // namespace fc::core
