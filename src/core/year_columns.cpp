/*
 * Maps a company's years to input-screen columns and frames and builds the texts shown over them.
 * The constructor clamps the projection count, and every other member derives from it, cyear and
 * the company type.
 */
#include "core/year_columns.h"

#include <algorithm>

#include "core/numbers.h"

namespace fc::core {

YearColumns::YearColumns(int noofyear, int cyear, int cmptype)
    : noofyear_(std::clamp(noofyear, 0, kMaxProjectionYears)), cyear_(cyear), cmptype_(cmptype) {}

int YearColumns::columnOfYear(int y) const {
  // With cyear 2007, year 2005 is column 0, and 2004, or any year past the last column, gives -1.
  const int k = y - (cyear_ - 2);
  return k >= 0 && k < count() ? k : -1;
}

int YearColumns::scrollMaximum() const {
  // With noofyear 12 there are 28 frames. An existing company can scroll up to 19 (28 shown minus
  // 9); a new one, showing 25 from frame 3, up to 16.
  return std::max(0, shownFrames() - kVisibleFrames);
}

std::string yearLabel(int year) {
  return std::to_string(year) + "-" + std::to_string(year + 1);
}

std::string columnHeading(int k) {
  switch (k) {
    case 0:
      return "Yr Before Last-Act";
    case 1:
      return "Last Year Actuals";
    case 2:
      return "Curr Year Estimates";
    default:
      return "Following Year-Proj";
  }
}

PercentMeaning percentMeaning(const std::string& year, const std::string& before, const std::string& after,
                              bool percentageEntry) {
  // Percentage entry names the following year in its heading; amount entry names the preceding
  // one.
  if (percentageEntry)
    return {"% growth to " + after,
            "Percentage entry: the growth typed here is applied to " + year + " to reach " + after + "."};
  return {"% change over " + before, "Amount entry: the change of " + year + " over " + before + ", in per cent."};
}

std::string periodText(int year, int cyear) {
  const char* word = "Following Yr Proj.";
  if (year == cyear - 2)
    word = "Yr Before last year";
  else if (year == cyear - 1)
    word = "Last Year";
  else if (year == cyear)
    word = "Curr Year";
  return yearLabel(year) + " " + word;
}

int yearOfLabel(const std::string& label) {
  // For example, "2005-2006" gives 2005.
  return static_cast<int>(textToNumber(label.substr(0, 4)));
}

}  // namespace fc::core
