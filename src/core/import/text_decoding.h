#pragma once
// The text of an export: UTF-8 with or without a byte-order mark, or UTF-16
// with one, as the package writes either. Any other bytes are refused rather
// than guessed at, so that no ledger name or amount is read wrong.
#include <QByteArray>
#include <QString>

namespace fc::core::import {

// Throws ReadError naming what is wrong with the encoding.
QString decodeExportText(const QByteArray& bytes);

}  // namespace fc::core::import
