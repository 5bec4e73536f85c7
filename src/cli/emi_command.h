#pragma once
// `fincaster-cli emi`: a loan's repayment schedule from its terms alone,
// without a company or the register.
#include "cli/command.h"

namespace fc::cli {

int emiCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
