#include "core/import/trial_balance_xlsx.h"

#include <unzip.h>

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>

#include "core/import/trial_balance_csv.h"

namespace fc::core::import {

namespace {

const std::string kWhat = "The workbook's first sheet";

// A part larger than this unpacks from a sheet far bigger than any trial
// balance: refused before it fills the memory.
constexpr qint64 kMaxPartBytes = kMaxImportBytes;

// The workbook's bytes as minizip's stream: read and seek within memory.
struct MemoryStream {
  const QByteArray* bytes = nullptr;
  qint64 pos = 0;
};

voidpf openStream(voidpf opaque, const void*, int) {
  return opaque;
}
uLong readStream(voidpf, voidpf stream, void* buf, uLong size) {
  auto* m = static_cast<MemoryStream*>(stream);
  const qint64 n = std::min<qint64>(static_cast<qint64>(size), m->bytes->size() - m->pos);
  if (n <= 0) return 0;
  std::memcpy(buf, m->bytes->constData() + m->pos, static_cast<std::size_t>(n));
  m->pos += n;
  return static_cast<uLong>(n);
}
uLong writeStream(voidpf, voidpf, const void*, uLong) {
  return 0;
}
ZPOS64_T tellStream(voidpf, voidpf stream) {
  return static_cast<ZPOS64_T>(static_cast<MemoryStream*>(stream)->pos);
}
long seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* m = static_cast<MemoryStream*>(stream);
  const qint64 base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? m->pos
                      : origin == ZLIB_FILEFUNC_SEEK_END ? m->bytes->size()
                                                         : 0;
  const qint64 to = base + static_cast<qint64>(offset);
  if (to < 0 || to > m->bytes->size()) return -1;
  m->pos = to;
  return 0;
}
int closeStream(voidpf, voidpf) {
  return 0;
}
int streamError(voidpf, voidpf) {
  return 0;
}

// The zip container, read through Debian's minizip, the same library the
// workbook export writes with (a second zip library in the process would
// clash with it over the same function names).
class Workbook {
 public:
  explicit Workbook(const QByteArray& bytes) : stream_{&bytes, 0} {
    zlib_filefunc64_def io{openStream, readStream,  writeStream, tellStream,
                           seekStream, closeStream, streamError, &stream_};
    zip_ = unzOpen2_64("workbook", &io);
    if (zip_ == nullptr)
      throw ReadError("The file is not an Excel workbook (.xlsx): its zip container cannot be opened.");
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  ~Workbook() { unzClose(zip_); }

  bool has(const QString& part) { return unzLocateFile(zip_, part.toUtf8().constData(), kCaseInsensitive) == UNZ_OK; }

  // The part's bytes, read no further than the cap whatever its header claims.
  QByteArray part(const QString& name) {
    if (!has(name)) throw ReadError("The workbook has no " + name.toStdString() + ": it is not a complete .xlsx file.");
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) throw damaged(name);
    if ((info.flag & 1U) != 0) throw ReadError("The workbook is protected by a password: save it again without one.");
    if (info.uncompressed_size > static_cast<ZPOS64_T>(kMaxPartBytes)) throw tooLarge();
    if (unzOpenCurrentFile(zip_) != UNZ_OK) throw damaged(name);
    QByteArray out;
    char chunk[64 * 1024];
    int n = 0;
    while ((n = unzReadCurrentFile(zip_, chunk, sizeof chunk)) > 0) {
      out.append(chunk, n);
      if (out.size() > kMaxPartBytes) {
        unzCloseCurrentFile(zip_);
        throw tooLarge();
      }
    }
    // Closing checks the part's checksum.
    if (unzCloseCurrentFile(zip_) != UNZ_OK || n < 0) throw damaged(name);
    return out;
  }

 private:
  static constexpr int kCaseInsensitive = 2;

  static ReadError tooLarge() {
    return ReadError("The workbook unpacks to more than " + std::to_string(kMaxPartBytes / (1024LL * 1024)) +
                     " MB: larger than any trial balance, so it is not read.");
  }
  static ReadError damaged(const QString& name) {
    return ReadError("The workbook's " + name.toStdString() + " is damaged: it cannot be unpacked.");
  }

  MemoryStream stream_;
  unzFile zip_ = nullptr;
};

// A reader over a part that refuses what no spreadsheet writes: a document
// type, and with it entities that expand.
class PartReader : public QXmlStreamReader {
 public:
  PartReader(const QByteArray& bytes, std::string part) : QXmlStreamReader(bytes), part_(std::move(part)) {}
  TokenType next() {
    const TokenType t = readNext();
    if (t == DTD || t == EntityReference)
      throw ReadError("The workbook's " + part_ +
                      " declares a document type or entities, which a workbook never does.");
    return t;
  }
  void done() const {
    if (hasError())
      throw ReadError("The workbook's " + part_ + " is broken XML (line " + std::to_string(lineNumber()) + ", column " +
                      std::to_string(columnNumber()) + "): " + errorString().toStdString());
  }
  bool at(const char* name) const { return this->name() == QLatin1String(name); }

 private:
  std::string part_;
};

// The part of the first sheet, as the workbook's relations name it.
QString firstSheetPart(Workbook& book) {
  QString id;
  {
    PartReader x(book.part(QStringLiteral("xl/workbook.xml")), "workbook.xml");
    while (!x.atEnd() && id.isEmpty())
      if (x.next() == QXmlStreamReader::StartElement && x.at("sheet"))
        for (const QXmlStreamAttribute& a : x.attributes())
          if (a.name() == QLatin1String("id")) id = a.value().toString();
    x.done();
  }
  if (id.isEmpty()) throw ReadError("The workbook has no sheet.");
  PartReader x(book.part(QStringLiteral("xl/_rels/workbook.xml.rels")), "workbook.xml.rels");
  while (!x.atEnd()) {
    if (x.next() != QXmlStreamReader::StartElement || !x.at("Relationship")) continue;
    if (x.attributes().value(QLatin1String("Id")) != id) continue;
    QString target = x.attributes().value(QLatin1String("Target")).toString();
    // Relative to xl/, or absolute from the package's root.
    return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
  }
  x.done();
  throw ReadError("The workbook's first sheet is not among its parts.");
}

// The text of the current element and all within it (a rich string's runs),
// leaving out phonetic readings; the reader ends on the element's end.
QString textWithin(PartReader& x) {
  QString text;
  int depth = 1, phonetic = 0;
  while (depth > 0 && !x.atEnd()) {
    switch (x.next()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (x.at("rPh")) phonetic = depth;
        break;
      case QXmlStreamReader::EndElement:
        if (depth == phonetic) phonetic = 0;
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (phonetic == 0) text += x.text();
        break;
      default:
        break;
    }
  }
  return text;
}

QStringList sharedStrings(Workbook& book) {
  QStringList out;
  if (!book.has(QStringLiteral("xl/sharedStrings.xml"))) return out;  // a sheet of numbers and inline strings
  PartReader x(book.part(QStringLiteral("xl/sharedStrings.xml")), "sharedStrings.xml");
  while (!x.atEnd())
    if (x.next() == QXmlStreamReader::StartElement && x.at("si")) out << textWithin(x);
  x.done();
  return out;
}

// "C7" -> 2 (columns from 0); -1 when the reference has no letters.
int columnOf(QStringView ref) {
  int col = 0, letters = 0;
  for (const QChar c : ref) {
    if (c.isDigit()) break;
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z' || ++letters > 3) return -1;
    col = col * 26 + (u - u'A' + 1);
  }
  return letters == 0 ? -1 : col - 1;
}

// A number cell's value as the CSV would carry it: plain digits, no exponent.
QString numberText(const QString& v) {
  bool ok = false;
  const double d = v.trimmed().toDouble(&ok);
  return ok ? QString::number(d, 'f', QLocale::FloatingPointShortest) : v;
}

struct Cell {
  QString type;  // the t attribute: s, inlineStr, str, b, n (or none)
  QString value;
  QString inlineText;
};

QString cellText(const Cell& c, const QStringList& shared) {
  if (c.type == QLatin1String("s")) {
    bool ok = false;
    const int i = c.value.trimmed().toInt(&ok);
    if (!ok || i < 0 || i >= shared.size())
      throw ReadError("The workbook's sheet refers to a shared string it does not hold.");
    return shared[i];
  }
  if (c.type == QLatin1String("inlineStr")) return c.inlineText;
  if (c.type == QLatin1String("str") || c.type == QLatin1String("e")) return c.value;
  return numberText(c.value);
}

std::vector<QStringList> sheetRows(Workbook& book, const QString& part, const QStringList& shared) {
  std::vector<QStringList> rows;
  PartReader x(book.part(part), "sheet");
  QStringList row;
  bool inRow = false;
  while (!x.atEnd()) {
    const auto t = x.next();
    if (t == QXmlStreamReader::StartElement && x.at("row")) {
      row.clear();
      inRow = true;
    } else if (t == QXmlStreamReader::EndElement && x.at("row")) {
      // Empty rows between the ledgers are of no matter.
      if (std::any_of(row.cbegin(), row.cend(), [](const QString& f) { return !f.trimmed().isEmpty(); }))
        rows.push_back(row);
      inRow = false;
    } else if (t == QXmlStreamReader::StartElement && x.at("c") && inRow) {
      // A cell without a reference follows the one before it; empty cells are left out of the file.
      const QStringView ref = x.attributes().value(QLatin1String("r"));
      const int col = ref.isEmpty() ? static_cast<int>(row.size()) : columnOf(ref);
      if (col < 0)
        throw ReadError("The workbook's sheet has a cell reference that is no cell: " + ref.toString().toStdString());
      Cell c{x.attributes().value(QLatin1String("t")).toString(), {}, {}};
      for (int depth = 1; depth > 0 && !x.atEnd();) {
        const auto u = x.next();
        if (u == QXmlStreamReader::EndElement) {
          --depth;
        } else if (u == QXmlStreamReader::StartElement) {
          if (x.at("v")) {
            c.value = x.readElementText();
          } else if (x.at("is")) {
            c.inlineText = textWithin(x);
          } else {
            ++depth;  // a formula and the like: its cached value is what counts
          }
        }
      }
      while (row.size() <= col) row << QString();
      row[col] = cellText(c, shared);
    }
  }
  x.done();
  return rows;
}

}  // namespace

bool looksZipped(const QByteArray& bytes) {
  return bytes.startsWith("PK\x03\x04");
}

LedgerFile readTrialBalanceXlsx(const QByteArray& bytes) {
  Workbook book(bytes);
  const QString sheet = firstSheetPart(book);
  const QStringList shared = sharedStrings(book);
  return trialBalanceRows(sheetRows(book, sheet, shared), kWhat);
}

}  // namespace fc::core::import
