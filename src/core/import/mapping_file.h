#pragma once
// The user's own mapping of ledgers, as a CSV file of two columns: Ledger and
// Line, the line written TABLE.column ("LIABILITIES.Tloans",
// "OPRSTAT.selling") or "not used". It overrides the defaults ledger by ledger.
#include <QByteArray>
#include <map>
#include <string>
#include <vector>

#include "core/import/ledger_mapping.h"

namespace fc::core::import {

// Ledger name (as the export writes it) to its line. A line that is not a line
// item of the three statements is refused with a ReadError naming it.
std::map<std::string, LineTarget> readMappingCsv(const QByteArray& bytes);

// The ledgers with the given lines in place of their defaults; names matched
// without regard to case or surrounding spaces. Returns the names of the
// mapping that matched no ledger, for the user to see.
std::vector<std::string> applyMapping(std::vector<MappedLedger>& ledgers, const std::map<std::string, LineTarget>& map);

}  // namespace fc::core::import
