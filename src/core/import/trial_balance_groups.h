#pragma once
// The trial-balance report's rows as the package displays them: each primary
// group with its total, then (when the report was expanded) the groups and
// ledgers under it with theirs. A total is not a ledger: counting it beside
// its members would count the same money twice.
#include <string>
#include <vector>

#include "core/import/ledger.h"

namespace fc::core::import {

struct DisplayRow {
  std::string name;
  double balance = 0;  // debit positive
};

// A primary group's row opens its section; the primary groups the package
// nests in another (Sundry Debtors in Current Assets) follow their parent's
// row, whose total is theirs and its own ledgers'. A section without members is one
// ledger of its own name; otherwise its members are the ledgers, and a member
// whose amount is the sum of the members right after it is a sub-group's total
// over them. A section whose ledgers do not add up to its total is read with
// a warning naming the difference; rows before the first group, and the
// profit and loss ledger, are ledgers of no group.
LedgerFile ledgersOfDisplay(const std::vector<DisplayRow>& rows);

}  // namespace fc::core::import
