#pragma once
// The figures a bank's analysis of the balance sheet asks for, from the assets
// of a year and the liabilities stored for the same year. The assets screen
// shows and stores them, and saving the liabilities brings the stored ones up
// to date; both go through the assets definition, which names these rules.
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

struct AssetFigures {
  double totCAssets = 0;   // total current assets
  double netBlock = 0;     // gross block less depreciation
  double totNCAssets = 0;  // total other non-current assets
  double intAssets = 0;    // intangible assets
};

Figure totalAssets(const AssetFigures& a);
// Net worth less the intangibles.
Figure tangibleNetWorth(const AssetFigures& a, const LiabilityFigures& l);
// Long-term sources (term liabilities and net worth) less long-term uses
// (net block, other non-current assets and intangibles).
Figure netWorkingCapital(const AssetFigures& a, const LiabilityFigures& l);
// Current assets over current liabilities; 0 when there are no current liabilities.
Figure currentRatio(const AssetFigures& a, const LiabilityFigures& l);
// Outside (term and current) liabilities, and term liabilities, over the
// tangible net worth as shown. As the ratios print has it: "NEGATIVE" over a
// negative worth (the value keeps the negative quotient), "0" over none or
// without a liabilities row.
Figure outsideLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l);
Figure termLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l);
// The balance check: total assets less total liabilities.
Figure assetsLessLiabilities(double totalAssets, const LiabilityFigures& l);

}  // namespace fc::core::statements
