#pragma once
// The calculation area: each current asset and the trade creditors as a holding
// period, in months and in whole months and days, one SACalArea row per year.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/figure_key.h"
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

// The nine items' holding periods of a year in months, unrounded: each
// current asset and the trade creditors, in the order of the SACalArea row.
// An item without its base (no consumption, no sales) has none.
constexpr int kHoldingItems = 9;
std::array<std::optional<double>, kHoldingItems> holdingMonths(const StatementInput& in, int year);

std::vector<Record> computeCalcArea(const StatementInput& in, CalcAreaVersion version);

}  // namespace fc::core

// The columns of a SACalArea row: five per item, item k (1 to 9) from
// F(5k-4): months, whole months, days, days from the day text, display text.
namespace fc::core::SACalArea {

struct Table {
  static constexpr std::string_view name = "SACalArea";
  static constexpr auto columns = std::to_array<std::string_view>(
      {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12", "F13", "F14", "F15",
       "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "F25", "F26", "F27", "F28", "F29", "F30",
       "F31", "F32", "F33", "F34", "F35", "F36", "F37", "F38", "F39", "F40", "F41", "F42", "F43", "F44", "F45"});
};
using Key = FigureKey<Table>;

enum class Part { Months, WholeMonths, Days, DayDigits, Text };
inline Key of(int item, Part part) {
  const int column = 5 * (item - 1) + static_cast<int>(part);
  return Key(Table::columns.at(static_cast<std::size_t>(column)));
}

}  // namespace fc::core::SACalArea
