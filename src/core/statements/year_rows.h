#pragma once
// Finding the stored row of one year among a company's rows, and the period
// label every yearly report prints beside the year.
#include <string>
#include <vector>

#include "core/record.h"

namespace fc::core {

// The row whose year1 is the given year, or an empty Record when there is none:
// a missing row reads as zeros everywhere.
const Record& rowOfYear(const std::vector<Record>& rows, int year);

// "2006-2007 Curr Year": the year, "-", the next year, a blank and the period
// word against the company's current year.
std::string yearLabel(int year, int cyear);

}  // namespace fc::core
