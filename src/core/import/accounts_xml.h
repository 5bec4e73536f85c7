#pragma once
// The accounting package's XML exports: ledger masters (with the group
// masters that lead to the primary groups) found at any depth under ENVELOPE,
// and the trial-balance report's flat DSPACCNAME/DSPACCINFO pairs. Anything
// that is not such a file, or that tries what such a file never does (a
// document type, entities), is refused with a ReadError.
#include <QByteArray>

#include "core/import/ledger.h"

namespace fc::core::import {

// bytes: the whole file, UTF-8 with or without a byte-order mark, or UTF-16 with one.
LedgerFile readAccountsXml(const QByteArray& bytes);

}  // namespace fc::core::import
