#pragma once
// The leverage ratios of a bank's analysis of the balance sheet, from the
// tangible net worth of a year and the liabilities stored for the same year:
// rules of their own ("NEGATIVE", "0"), where the other figures of the
// analysis (total assets, tangible net worth, net working capital, current
// ratio) are plain terms of the assets definition. The assets screen shows and
// stores them, and saving the liabilities brings the stored ones up to date;
// both go through the assets definition, which names these rules.
#include "core/record.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

// The stored liabilities of a year; all 0 and not found when the year has no row.
struct LiabilityFigures {
  bool found = false;
  double nw = 0;         // net worth
  double termlia = 0;    // total term liabilities
  double totcurlia = 0;  // total current liabilities
  double totlia = 0;     // total liabilities
};

// From a stored 'A' row of LIABILITIES, or nullptr when the year has none.
LiabilityFigures liabilityFigures(const Record* liabilitiesRow);

// Outside (term and current) liabilities, and term liabilities, over the
// tangible net worth as shown. As the ratios print has it: "NEGATIVE" over a
// negative worth (the value keeps the negative quotient), "0" over none or
// without a liabilities row.
Figure outsideLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l);
Figure termLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l);

}  // namespace fc::core::statements
