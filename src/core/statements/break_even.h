#pragma once
// Break-even analysis, one BreakEven row per year of the chosen range:
// production value, variable and fixed expenses, contribution, operating profit,
// break-even sales and the break-even quantity, with the installed capacity.
#include <optional>
#include <vector>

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
