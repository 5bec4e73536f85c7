#pragma once
// The mapping of ledgers to statement lines a company's last import used: the
// next year's import starts from it, and a ledger it does not name is new.
#include <QSqlDatabase>
#include <map>
#include <string>
#include <vector>

#include "core/import/ledger_mapping.h"

namespace fc::data {

// Ledger name, lower-case and trimmed, to its line; empty for a company never imported.
std::map<std::string, core::import::LineTarget> rememberedMapping(const QSqlDatabase& db, int cmpno);

// Replaces the company's remembered mapping with these ledgers' lines (but
// not those the defaults left without one), within a transaction the caller holds.
void rememberMapping(const QSqlDatabase& db, int cmpno, const std::vector<core::import::MappedLedger>& ledgers);

}  // namespace fc::data
