#pragma once
// Net profit as a percentage of tangible net worth, of tangible assets and of net
// sales, one PROFITABILITY row per year of the chosen range.
#include <vector>

#include "core/record.h"
#include "core/statements/line_rules.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeProfitability(const StatementInput& in);
// The net profit as a share of the tangible net worth (F1) and of the net
// sales (F3), in per cent, 0 without a base; the share of the tangible assets
// (F2) is over a difference no table stores.
const statements::LineRules& profitabilityLines();

}  // namespace fc::core
