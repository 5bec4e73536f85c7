#pragma once
// Sensitivity analysis: the current year's operating results beside the next
// year's projection, four SenAna rows numbered from the current year. Row 0
// holds the current year; rows 1 to 3 the next year, rows 1 and 2 with no sales.
// It reads the years around the company's current year, not the chosen range.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// No figure is rounded. The sales growth F2 has no value when the earlier
// year's sales are 0; every other share with a zero base is 0.
std::vector<Record> computeSenAna(const StatementInput& in);

}  // namespace fc::core
