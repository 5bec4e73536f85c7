#pragma once
// Which statement line a ledger's balance goes to. The defaults follow the
// primary group the ledger's chain ends in and a few words of its name, so a
// trial balance of the usual groups imports without a question; the user
// changes any of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/ledger.h"

namespace fc::core::import {

// A stored column of the operating statement, liabilities or assets; an empty
// table: the ledger is not used, and reason says why.
struct LineTarget {
  std::string table;
  std::string column;
  std::string reason;

  bool used() const { return !table.empty(); }
  bool operator==(const LineTarget& o) const { return table == o.table && column == o.column; }
};

struct MappedLedger {
  LedgerBalance ledger;
  LineTarget target;
  bool byDefault = true;  // false: the user's or a remembered choice
};

// The ledger's line as the defaults have it; not used (with the reason) when
// its group leads to no primary group the defaults know.
LineTarget defaultTarget(const LedgerBalance& l);

// Whether a line holds credit balances as a positive figure (liabilities,
// income, accumulated depreciation); the others hold debit balances.
bool creditLine(const LineTarget& t);

// Stock lines of the assets: their ledgers' balances are stocks, which the
// operating statement also takes as opening and closing stock.
bool stockLine(const LineTarget& t);

// A line the user may name: a figure of the three statements that is a line
// item (not a total); false for anything else.
bool importableLine(const LineTarget& t);

// A line written TABLE.column (any case), spelled as the definition stores
// it; "not used" for none. nullopt: no line item of the three statements.
std::optional<LineTarget> lineOf(std::string_view text);
// The same written back: "ASSETS.Govern", or "not used".
std::string lineText(const LineTarget& t);

std::vector<MappedLedger> withDefaults(const std::vector<LedgerBalance>& ledgers);

}  // namespace fc::core::import
