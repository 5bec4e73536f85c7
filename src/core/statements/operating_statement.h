#pragma once
// The operating statement of the bank's working-capital assessment form (Form II).
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& operatingStatement();

}  // namespace fc::core::statements
