#pragma once
// The pure computation behind each report table, chosen by name.
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"
#include "reports/jobs/report_settings.h"

namespace fc::reports {

std::vector<core::Record> compute(Computation c, const core::StatementInput& in);

}  // namespace fc::reports
