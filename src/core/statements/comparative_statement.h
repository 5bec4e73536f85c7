#pragma once
// The comparative statement of current assets (REPCASSETS) and of current
// liabilities other than bank borrowings (REPCURLIA), one row per year. Their
// months columns come from the calculation area of the same run (in.calcArea).
#include <vector>

#include "core/record.h"
#include "core/statements/line_rules.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeCurrentAssets(const StatementInput& in);
// The amounts of REPCASSETS and REPCURLIA: the balance sheet's figures they
// take and the totals of those, each from its unrounded parts.
const statements::LineRules& currentAssetLines();
const statements::LineRules& currentLiabilityLines();
std::vector<Record> computeCurrentLiabilities(const StatementInput& in);

}  // namespace fc::core
