#pragma once
// Reading a file the user picked to import: its size checked before it is
// read, its kind told by its content.
#include <QByteArray>
#include <QString>

#include "core/import/ledger.h"

namespace fc::core::import {

// The file's bytes; a ReadError when it cannot be read or is too large.
QByteArray importBytes(const QString& path);

// An XML export, a trial-balance workbook (.xlsx) or CSV, whichever the bytes are.
LedgerFile readLedgers(const QByteArray& bytes);
LedgerFile readLedgerFile(const QString& path);

}  // namespace fc::core::import
