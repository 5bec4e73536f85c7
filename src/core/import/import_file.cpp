#include "core/import/import_file.h"

#include <QDir>
#include <QFile>

#include "core/import/accounts_xml.h"
#include "core/import/trial_balance_csv.h"
#include "core/import/trial_balance_xlsx.h"

namespace fc::core::import {

namespace {

constexpr long long kMegabyte = 1024LL * 1024;

std::string shown(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

// The first character that is not white space or a byte-order mark, in
// either of the encodings the package writes.
char firstSignificant(const QByteArray& b) {
  for (char c : b)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0' && static_cast<unsigned char>(c) < 0x80) return c;
  return 0;
}

}  // namespace

QByteArray importBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw ReadError("Cannot open " + shown(path) + ": " + f.errorString().toStdString());
  if (f.size() > kMaxImportBytes)
    throw ReadError(shown(path) + " is " + std::to_string(f.size() / kMegabyte) +
                    " MB: larger than any year's export of the accounts, so it is not read (the limit is " +
                    std::to_string(kMaxImportBytes / kMegabyte) + " MB).");
  // Read one byte past the limit: a file that grows while it is read is still refused.
  QByteArray bytes = f.read(kMaxImportBytes + 1);
  if (bytes.size() > kMaxImportBytes)
    throw ReadError(shown(path) + " is larger than any year's export of the accounts.");
  return bytes;
}

LedgerFile readLedgers(const QByteArray& bytes) {
  if (looksZipped(bytes)) return readTrialBalanceXlsx(bytes);
  if (firstSignificant(bytes) == '<') return readAccountsXml(bytes);
  return readTrialBalanceCsv(bytes);
}

LedgerFile readLedgerFile(const QString& path) {
  try {
    return readLedgers(importBytes(path));
  } catch (const ReadError& e) {
    const std::string where = shown(path);
    const std::string what = e.what();
    if (what.find(where) != std::string::npos) throw;
    throw ReadError(where + ": " + what);
  }
}

}  // namespace fc::core::import
