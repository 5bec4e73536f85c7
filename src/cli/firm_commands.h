#pragma once
// `backup` and `restore` of a server database, or of one company, and
// `migrate`: a desk's companies copied to a server. They copy rows between
// databases (data/firm_copy.h); a desk's whole backup and restore copy its
// file (desk_commands.h).
#include "cli/command.h"

namespace fc::cli {

// backup TARGET on a server, or with --company N on either database.
int rowBackupCommand(const data::HomeChoice& home, const Command& command, const QString& target);
// restore SOURCE on a server, or with --company N on either database.
int rowRestoreCommand(const data::HomeChoice& home, const Command& command);
int migrateCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
