#pragma once
// A trial balance kept as CSV (fields separated by commas, semicolons or tabs,
// as the header line shows) or as a sheet: a header row naming Ledger, Group, and either
// Debit and Credit or one signed Closing column (Opening, or Opening Debit and
// Opening Credit, may follow). Amounts may carry Indian digit grouping,
// brackets for negatives and a "Dr"/"Cr" suffix; a signed amount without a
// suffix counts debits positive, as a trial balance lists them first. A row
// named "Total" or "Grand Total" with no group is the sheet's own total and is
// left out.
#include <QByteArray>
#include <QStringList>
#include <string>
#include <vector>

#include "core/import/ledger.h"

namespace fc::core::import {

LedgerFile readTrialBalanceCsv(const QByteArray& bytes);

// The same rules over rows already split into fields, the header first; what
// names the source in messages ("The CSV file", "The sheet").
LedgerFile trialBalanceRows(const std::vector<QStringList>& rows, const std::string& what);

}  // namespace fc::core::import
