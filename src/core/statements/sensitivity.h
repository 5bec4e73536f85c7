#pragma once
// Sensitivity analysis: the current year's operating results beside the next
// year's projection, four SenAna rows numbered from the current year. Row 0
// holds the current year and row 3 the next year as projected; rows 1 and 2
// are the next year under the two stress cases a bank reads (in.sensitivity):
// sales lower, and raw materials dearer. It reads the years around the
// company's current year, not the chosen range.
#include <string>
#include <vector>

#include "core/record.h"
#include "core/statements/line_rules.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// No figure is rounded. The sales growth F2 has no value when the current
// (row 0: last) year's sales are 0; every other share with a zero base is 0.
// CASENAME heads each column ("Sales 10% lower"); ICVALUE is the installed
// capacity of its year, the base of F25.
std::vector<Record> computeSenAna(const StatementInput& in);

// Value of production, the profits and the shares of a base, from the
// figures of the column.
const statements::LineRules& sensitivityLines();

// The heading of column c (0 to 3) for the given cases.
std::string sensitivityCaseName(int column, const SensitivityCases& cases);

}  // namespace fc::core
