#pragma once
// The number formats of an exported workbook. Excel groups digits in threes
// and a number format holds at most two conditions, too few for lakhs and
// crores of both signs. So a sheet gives all its figures of one kind (the
// amounts with the company's decimals, the ratios with two, the percentages)
// one plain format, and one set of conditional formats over their cells adds
// a pair of digits to the grouping for each step in size: a figure re-keyed at
// any size shows 1,23,456 or 12,34,56,789, with a leading minus for negatives.
#include <QString>
#include <string>
#include <vector>

namespace fc::reports {

// A format code grouping `pairs` pairs of digits above the last three
// (the first pair takes the thousands): pairs 2, decimals 2 is
// "##\,##\,##0.00;-##\,##\,##0.00", for 1,00,000.00 to 99,99,999.99. A percentage
// code shows a fraction as per cent (0.0855 as 8.55%).
QString indianNumberFormat(int decimals, int pairs, bool percent);

// One step of the grouping: figures whose size rounds to at least `from`
// show in `code`. Largest first, as a sheet applies them.
struct GroupingStep {
  std::string condition;  // over the range's first cell, e.g. "ABS(B6)>=99999.995"
  QString code;
};
std::vector<GroupingStep> groupingSteps(int decimals, bool percent, const std::string& firstCell);

}  // namespace fc::reports
