#pragma once
// `fincaster-cli report` and `pack`: a report, or every statement in one
// book, run as the report forms run them and written to files.
#include "cli/command.h"

namespace fc::cli {

int reportCommand(const data::HomeChoice& home, const Command& command);
int packCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
