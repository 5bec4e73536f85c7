#pragma once
// Looking up a company's stored row of one year, and the period text that names
// a year against the company's current year.
#include <string>
#include <vector>

#include "core/record.h"

namespace fc::core {

// The first row whose year1 is the given year, or null when the year has none;
// a missing row reads as zeros through emptyRecord().
const Record* rowOfYear(const std::vector<Record>& rows, int year);

// A row with no values: every figure reads 0.
const Record& emptyRecord();

// The year's row, or the empty row when the year has none.
const Record& rowOrEmpty(const std::vector<Record>& rows, int year);

// "2008-2009 Following Yr Proj.": the year range, one blank and the period word
// ("Yr Before last year", "Last Year", "Curr Year", "Following Yr Proj.").
std::string periodText(int year, int cyear);

}  // namespace fc::core
