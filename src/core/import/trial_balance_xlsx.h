#pragma once
// A trial balance kept as an Excel workbook (.xlsx): its first sheet read as
// the CSV is, header first. The workbook is a zip of XML parts; only the
// workbook, its relations, the shared strings and that sheet are read, each
// within a size cap, so that a small file cannot unpack to gigabytes.
#include <QByteArray>

#include "core/import/ledger.h"

namespace fc::core::import {

// Whether the bytes open as a zip container (an .xlsx, or anything zipped).
bool looksZipped(const QByteArray& bytes);

LedgerFile readTrialBalanceXlsx(const QByteArray& bytes);

}  // namespace fc::core::import
