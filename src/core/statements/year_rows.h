#pragma once
// Looking up a company's stored row of one year, and the period text that names
// a year against the company's current year.
#include <string>
#include <vector>

#include "core/record.h"
#include "core/year_columns.h"  // periodText, used with these rows

namespace fc::core {

// The first row whose year1 is the given year, or null when the year has none;
// a missing row reads as zeros through emptyRecord().
const Record* rowOfYear(const std::vector<Record>& rows, int year);

// A row with no values: every figure reads 0.
const Record& emptyRecord();

// The year's row, or the empty row when the year has none.
const Record& rowOrEmpty(const std::vector<Record>& rows, int year);

}  // namespace fc::core
