/*
 * Reads a user's CSV of ledger-to-line pairs into a map keyed by a normalised ledger name, and
 * lays it over the default targets. readMappingCsv decodes the text, splits it into lines and
 * fields, skips a heading row and refuses any line that lineOf cannot name. applyMapping looks
 * each ledger up under the same key and returns the map's names that no ledger matched.
 */
#include "core/import/mapping_file.h"

#include <QString>
#include <QStringList>

#include "core/import/ledger.h"
#include "core/import/text_decoding.h"
#include "core/record.h"

namespace fc::core::import {

namespace {

// Trimmed and lowered through Qt on both sides, so "  Cash " in the file meets "cash" in the
// export.
std::string key(std::string_view name) {
  std::string k = QString::fromUtf8(name.data(), qsizetype(name.size())).trimmed().toLower().toStdString();
  return k;
}

// Fields of one line: commas separate, quotes may hold commas.
std::vector<QString> fields(const QString& line) {
  // Starts with one field, so an empty line yields a single empty field and the caller skips it.
  std::vector<QString> out(1);
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == QLatin1Char('"')) {
      // Inside quotes, a doubled quote is one literal quote: "A ""B""" reads as A "B". An unclosed
      // quote runs to the end of the line.
      if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
        out.back() += c;
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == QLatin1Char(',') && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

std::map<std::string, LineTarget> readMappingCsv(const QByteArray& bytes) {
  std::map<std::string, LineTarget> out;
  const QStringList lines = decodeExportText(bytes).split(QLatin1Char('\n'));
  for (qsizetype n = 0; n < lines.size(); ++n) {
    // Splitting on '\n' leaves a '\r' at the end of Windows lines; trimming removes it before the
    // fields are read.
    const std::vector<QString> f = fields(lines[n].trimmed());
    // A line with fewer than two fields or a blank ledger is skipped silently; columns after the
    // second are ignored.
    if (f.size() < 2 || f[0].trimmed().isEmpty()) continue;
    const QString ledger = f[0].trimmed();
    const QString line = f[1].trimmed();
    // A "Ledger" heading is recognised only on the first line; further down it would be read as a
    // ledger.
    if (n == 0 && ledger.compare(QLatin1String("ledger"), Qt::CaseInsensitive) == 0) continue;
    const std::optional<LineTarget> t = lineOf(line.toStdString());
    if (!t)
      throw ReadError("Mapping line " + std::to_string(n + 1) + ": \"" + line.toStdString() +
                      "\" is not a line of the operating statement, liabilities or assets (write TABLE.column, "
                      "or \"not used\").");
    // A later row for the same name, up to case and spaces, replaces the earlier one.
    out[key(ledger.toStdString())] = *t;
  }
  return out;
}

std::vector<std::string> applyMapping(std::vector<MappedLedger>& ledgers,
                                      const std::map<std::string, LineTarget>& map) {
  std::map<std::string, bool> matched;
  // Every map name starts unmatched; the keys are already normalised, so they are compared as they
  // stand.
  for (const auto& [name, target] : map) matched[name] = false;
  for (MappedLedger& m : ledgers) {
    const auto it = map.find(key(m.ledger.name));
    if (it == map.end()) continue;
    m.target = it->second;
    m.byDefault = false;
    // Several ledgers sharing one key all take the line, and the name counts as matched once.
    matched[it->first] = true;
  }
  std::vector<std::string> unmatched;
  // The names come out in map order, sorted by normalised key and in lower case.
  for (const auto& [name, found] : matched)
    if (!found) unmatched.push_back(name);
  return unmatched;
}

}  // namespace fc::core::import
