/*
 * Turns an export's bytes into text. A byte-order mark picks UTF-8, UTF-16LE or UTF-16BE and is
 * skipped. With no mark the bytes are read as UTF-8, unless a zero byte appears in the first 512,
 * which is taken as markless UTF-16 and refused. Any decoding error also throws ReadError.
 */
#include "core/import/text_decoding.h"

#include <QStringDecoder>

#include "core/import/ledger.h"

namespace fc::core::import {

QString decodeExportText(const QByteArray& bytes) {
  QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
  qsizetype skip = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    skip = 3;
  } else if (bytes.startsWith("\xFF\xFE")) {
    encoding = QStringDecoder::Utf16LE;
    skip = 2;
  } else if (bytes.startsWith("\xFE\xFF")) {
    encoding = QStringDecoder::Utf16BE;
    skip = 2;
  } else if (bytes.left(512).contains('\0')) {
    throw ReadError(
        "The file looks like UTF-16 text without a byte-order mark. Export it again from the accounts as UTF-8 "
        "or as Unicode (UTF-16 with a byte-order mark).");
  }
  // Stateless: the whole file is decoded in one call, and nothing is held over for a later one.
  QStringDecoder decode(encoding, QStringDecoder::Flag::Stateless);
  QString text = decode(QByteArrayView(bytes).sliced(skip));
  if (decode.hasError())
    throw ReadError(encoding == QStringDecoder::Utf8
                        ? "The file is not UTF-8 text (it may be in a Windows code page). Export it again from the "
                          "accounts as UTF-8 or Unicode."
                        : "The file's UTF-16 text is broken (an odd number of bytes or a lone surrogate).");
  return text;
}

}  // namespace fc::core::import
