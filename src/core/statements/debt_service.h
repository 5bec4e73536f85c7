#pragma once
// Debt-service coverage: for each year of the range with an operating
// statement, what is available to service the term loans (profit after tax,
// depreciation, term-loan interest) against what is due (term-loan interest
// and principal repaid), with the interest cover, debt to equity and the
// stress cases; then one summary row over the repayment years.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core {

// The summary row's year: after any year of a range.
inline constexpr int kCoverageSummaryYear = 9999;

// Rows of the DSCR table, amounts in the company's unit. A ratio whose base
// is 0 is stored as 0: the print says "n.a." from its base (DUE, INTEREST, TNW).
// The summary row (SUMMARY 1) holds the totals of the years with something
// due, the average DSCR as total available / total due, and the lowest year.
std::vector<Record> computeDebtService(const StatementInput& in);

}  // namespace fc::core
