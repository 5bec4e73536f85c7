#pragma once
// `fincaster-cli check`: the readiness findings of one company, or the
// verdict of every company.
#include "cli/command.h"

namespace fc::cli {

int checkCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
