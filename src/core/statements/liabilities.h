#pragma once
// The liabilities of the balance sheet (Form III): current liabilities, term
// liabilities, net worth, and the check against the total assets stored for
// the same year.
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& liabilities();

}  // namespace fc::core::statements
