#pragma once
// The analytical and comparative ratios of the bank's assessment forms, one
// ACRatios row per year of the chosen range. The leverage ratios and sales to
// tangible assets read "NEGATIVE" instead of a figure when the base is negative.
#include <vector>

#include "core/record.h"
#include "core/statements/line_rules.h"
#include "core/statements/statement_input.h"

namespace fc::core {

std::vector<Record> computeACRatios(const StatementInput& in);
// The ratios that are the statements' figures of the year or a plain ratio of
// two of them (each rounded to two decimals but the current ratio).
const statements::LineRules& ratioLines();

}  // namespace fc::core
