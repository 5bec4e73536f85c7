#pragma once
// Net profit as a percentage of tangible net worth, of tangible assets and of net
// sales, one PROFITABILITY row per year of the chosen range.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeProfitability(const StatementInput& in);

}  // namespace fc::core
