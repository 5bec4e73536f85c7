/*
 * Reads a trial balance from CSV bytes in three steps: decode the text, split it into records
 * using the separator the header line shows, then have trialBalanceRows map header names to
 * columns. trialBalanceRows then builds one LedgerBalance per data row, with its primary group and
 * its closing and opening amounts.
 */
#include "core/import/trial_balance_csv.h"

#include <QString>
#include <QStringList>
#include <optional>

#include "core/import/amount_text.h"
#include "core/import/primary_groups.h"
#include "core/import/text_decoding.h"

namespace fc::core::import {

namespace {

// The header line tells the separator: a comma, a semicolon (where the decimal
// mark is a comma) or a tab (copied from a spreadsheet), whichever it holds most.
QChar separatorOf(const QString& text) {
  // Only the header line is counted, and quoted text is skipped, so a comma inside "Ledger, name"
  // does not count.
  int counts[3] = {0, 0, 0};
  const QChar seps[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
  bool quoted = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    if (quoted) continue;
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) break;
    for (int i = 0; i < 3; ++i)
      if (c == seps[i]) ++counts[i];
  }
  // Ties go to the earlier separator because the comparison is strict: a header with no separator
  // at all gives a comma.
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  return seps[best];
}

// One record per line; quoted fields may hold separators, doubled quotes and line breaks.
std::vector<QStringList> records(const QString& text) {
  const QChar separator = separatorOf(text);
  std::vector<QStringList> out;
  QStringList row;
  QString field;
  // any marks that the line held something, even a separator or an empty quoted field. So ",,"
  // gives a record of three empty fields, while a blank line gives none.
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        // Inside quotes, two quotes in a row are one literal quote.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
          field += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      quoted = true;
      any = true;
    } else if (c == separator) {
      row << field;
      field.clear();
      any = true;
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      // CRLF is one break, and a lone CR also ends the line.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      if (any || !field.isEmpty()) out.push_back(row << field);
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (quoted) throw ReadError("The CSV file ends inside a quoted field: a quote is not closed.");
  // A last line without a trailing line break is still kept.
  if (any || !field.isEmpty()) out.push_back(row << field);
  return out;
}

// Each field is the column's index in the header, or -1 when that column is absent.
struct Columns {
  int ledger = -1, group = -1, debit = -1, credit = -1, closing = -1, opening = -1, openingDebit = -1,
      openingCredit = -1;
};

Columns columnsOf(const QStringList& header, const std::string& what) {
  Columns c;
  for (int i = 0; i < header.size(); ++i) {
    // Matching ignores case and runs of spaces: "  Closing   Balance" matches as "closing
    // balance". A name that is repeated keeps its last column.
    const QString h = header[i].simplified().toLower();
    auto is = [&h](std::initializer_list<const char*> names) {
      for (const char* n : names)
        if (h == QLatin1String(n)) return true;
      return false;
    };
    if (is({"ledger", "ledger name", "particulars", "account"}))
      c.ledger = i;
    else if (is({"group", "under", "parent"}))
      c.group = i;
    else if (is({"debit", "closing debit", "dr"}))
      c.debit = i;
    else if (is({"credit", "closing credit", "cr"}))
      c.credit = i;
    else if (is({"closing", "closing balance", "balance"}))
      c.closing = i;
    else if (is({"opening", "opening balance"}))
      c.opening = i;
    else if (is({"opening debit"}))
      c.openingDebit = i;
    else if (is({"opening credit"}))
      c.openingCredit = i;
  }
  if (c.ledger < 0 || c.group < 0)
    throw ReadError(what + "'s first row must name the columns Ledger and Group (found: " +
                    header.join(QStringLiteral(", ")).toStdString() + ").");
  // With Debit and Credit but no Closing, the two sides differ and the header is accepted. With
  // all three columns, both sides are false and it throws.
  if ((c.debit < 0 || c.credit < 0) == (c.closing < 0))
    throw ReadError(what + " needs either Debit and Credit columns or one Closing column, not both nor neither.");
  return c;
}

class RowReader {
 public:
  RowReader(const QStringList& r, int line) : row_(r), line_(line) {}
  // A cell beyond the row's end reads as empty text.
  QString field(int col) const { return col >= 0 && col < row_.size() ? row_[col].trimmed() : QString(); }
  double amount(int col, bool plainIsDebit) const {
    const QString t = field(col);
    const std::optional<AmountText> a = parseAmount(t.toStdString());
    if (!a) throw ReadError("Line " + std::to_string(line_) + ": \"" + t.toStdString() + "\" is not an amount.");
    return a->debitPositive(plainIsDebit);
  }
  // A debit and a credit column: each holds a size, the column its side.
  double sides(int debit, int credit) const { return std::abs(amount(debit, true)) - std::abs(amount(credit, true)); }

 private:
  // Held by reference, so the reader must not outlive the rows. Here it lives for one loop pass.
  const QStringList& row_;
  int line_;
};

}  // namespace

LedgerFile readTrialBalanceCsv(const QByteArray& bytes) {
  return trialBalanceRows(records(decodeExportText(bytes)), "The CSV file");
}

LedgerFile trialBalanceRows(const std::vector<QStringList>& rows, const std::string& what) {
  if (rows.empty()) throw ReadError(what + " is empty.");
  const Columns c = columnsOf(rows.front(), what);
  LedgerFile out;
  for (size_t i = 1; i < rows.size(); ++i) {
    const RowReader r(rows[i], static_cast<int>(i) + 1);
    const QString name = r.field(c.ledger);
    const QString group = r.field(c.group);
    if (name.isEmpty()) continue;
    const QString lower = name.toLower();
    // "Total" is skipped only without a group, so a ledger of that name under a group is kept.
    if (group.isEmpty() && (lower == QLatin1String("total") || lower == QLatin1String("grand total"))) continue;
    LedgerBalance l;
    l.name = name.toStdString();
    l.group = group.toStdString();
    l.primary = primaryGroup(l.group);
    // Closing is read from the single Closing column when there is one, otherwise as debit less
    // credit.
    l.closing = c.closing >= 0 ? r.amount(c.closing, true) : r.sides(c.debit, c.credit);
    if (c.opening >= 0)
      l.opening = r.amount(c.opening, true);
    else if (c.openingDebit >= 0 && c.openingCredit >= 0)
      l.opening = r.sides(c.openingDebit, c.openingCredit);
    out.ledgers.push_back(std::move(l));
  }
  // A header with no ledger rows under it is refused.
  if (out.ledgers.empty()) throw ReadError(what + " holds no ledgers under its header.");
  return out;
}

}  // namespace fc::core::import
