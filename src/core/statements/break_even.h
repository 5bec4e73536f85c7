#pragma once
// Break-even analysis, one BreakEven row per year of the chosen range:
// production value, variable and fixed expenses, contribution, operating profit,
// break-even sales and the break-even quantity, with the installed capacity.
#include <optional>
#include <vector>

#include "core/figure_key.h"
#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// Figures are not rounded; the result screen formats them.
std::vector<Record> computeBreakEven(const StatementInput& in);

// Variable expenses, contribution, fixed expenses, operating profit and
// break-even sales of a BreakEven row as percentages of its production value,
// rounded to two decimals; none when the production value is not positive.
struct ShareOfProductionValue {
  double variable, contribution, fixed, operatingProfit, breakEvenSales;
};
std::optional<ShareOfProductionValue> shareOfProductionValue(const Record& breakEvenRow);

}  // namespace fc::core

// The figures of a BreakEven row.
namespace fc::core::BreakEven {

struct Table {
  static constexpr std::string_view name = "BreakEven";
  static constexpr auto columns =
      std::to_array<std::string_view>({"icvalue", "icquantity", "A", "A%", "B", "C", "D", "E", "F", "G", "H"});
};
using Key = FigureKey<Table>;

inline constexpr Key icvalue{"icvalue"};
inline constexpr Key icquantity{"icquantity"};
inline constexpr Key A{"A"};
inline constexpr Key A_pct{"A%"};
inline constexpr Key B{"B"};
inline constexpr Key C{"C"};
inline constexpr Key D{"D"};
inline constexpr Key E{"E"};
inline constexpr Key F{"F"};
inline constexpr Key G{"G"};
inline constexpr Key H{"H"};

}  // namespace fc::core::BreakEven
