#pragma once
// The figures of the balance-sheet bar chart, one BALSHEET row per year of the
// chosen range: current liabilities and assets, term liabilities, net block,
// tangible net worth, non-current assets and the current ratio.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeBalSheet(const StatementInput& in);

}  // namespace fc::core
