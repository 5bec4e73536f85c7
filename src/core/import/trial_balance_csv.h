#pragma once
// A trial balance kept as CSV: a header row naming Ledger, Group, and either
// Debit and Credit or one signed Closing column (Opening, or Opening Debit and
// Opening Credit, may follow). Amounts may carry Indian digit grouping,
// brackets for negatives and a "Dr"/"Cr" suffix; a signed amount without a
// suffix counts debits positive, as a trial balance lists them first. A row
// named "Total" or "Grand Total" with no group is the sheet's own total and is
// left out.
#include <QByteArray>

#include "core/import/ledger.h"

namespace fc::core::import {

LedgerFile readTrialBalanceCsv(const QByteArray& bytes);

}  // namespace fc::core::import
