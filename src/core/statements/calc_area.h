#pragma once
// The calculation area: each current asset and the trade creditors as a holding
// period, in months and in whole months and days, one SACalArea row per year.
#include <string>
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// The comparative statement and the sensitivity form each run their own
// version; they differ only in the display text. Every year's creditors'
// period follows one rule, so Form IV and the calculation area agree.
enum class CalcAreaVersion {
  CurrentAssets,  // MoveData2CalA: " (2,05)"
  Sensitivity,    // MoveData2CA: "2,05"
};

// Months of a holding period are stored with two decimals whatever the
// company's rounding option; whole months and days are whole anyway.
constexpr int kMonthDecimals = 2;

struct HoldingPeriod {
  double months = 0;       // m, unrounded
  double wholeMonths = 0;  // w
  double days = 0;         // d, 0 to 29
  std::string dayText;     // d in two digits
};

// Whole months and days of a holding period in months. A fraction above 0.983
// counts as a whole month more and then the days are 0.
HoldingPeriod holdingPeriod(double months);

std::string holdingText(const HoldingPeriod& p, CalcAreaVersion version);

std::vector<Record> computeCalcArea(const StatementInput& in, CalcAreaVersion version);

}  // namespace fc::core
