#pragma once
// Assessment of the working-capital limit, year by year: the working-capital
// gap, the first method (75% of the gap), the second method (the gap less 25%
// of the current assets other than export receivables, or less the net
// working capital when that is larger) and the turnover method (25% of the
// projected net sales needed, 5% from the borrower, 20% from the bank), each
// set beside the fund-based working-capital limits proposed in Form I.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// Rows of the ASSESS table for the years of the range with an assets row.
std::vector<Record> computeAssessment(const StatementInput& in);

}  // namespace fc::core
