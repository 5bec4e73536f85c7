#pragma once
// The funds flow statement: each year of the range against the year before it,
// one FUNDSFLOW row per year.
#include <vector>

#include "core/record.h"
#include "core/statements/line_rules.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeFundsFlow(const StatementInput& in);
// Its totals and differences of the same year.
const statements::LineRules& fundsFlowLines();

}  // namespace fc::core
