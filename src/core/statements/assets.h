#pragma once
// The assets of the balance sheet (Form III continued): current assets, fixed
// assets, other non-current assets and intangibles, with the figures of the
// bank's analysis computed against the liabilities stored for the same year.
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& assets();

}  // namespace fc::core::statements
