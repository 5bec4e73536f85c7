#pragma once
// `fincaster-cli init`, `sample`, `backup` and `restore`: the application
// folder and its main database as a whole.
#include "cli/command.h"

namespace fc::cli {

int initCommand(const data::HomeChoice& home, const Command& command);
int sampleCommand(const data::HomeChoice& home, const Command& command);
int backupCommand(const data::HomeChoice& home, const Command& command);
int restoreCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
