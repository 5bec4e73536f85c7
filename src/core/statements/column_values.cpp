/*
 * Holds the figures of one year column (items, totals with their display texts, and the other
 * table's row) and keeps its totals consistent with them. Each total is produced by its TotalDef
 * rule from signed references to items, totals or other-table figures. setTotal formats the total
 * and reads the value back from that text, so later totals use what the label shows. The recompute
 * functions take their dependency lists from the StatementDef and evaluate them in order;
 * setOtherRow must run before totals that read others will see real figures.
 */
#include "core/statements/column_values.h"

#include <cmath>

#include "core/base_text.h"
#include "core/numbers.h"

namespace fc::core::statements {

// Example: before 200, now 250 gives (250 - 200) / 200 * 100 = 25.
std::optional<double> growthPercent(double before, double now) {
  if (before == 0) return std::nullopt;
  return (now - before) / before * 100;
}

// Inverse of growthPercent: 200 with 25 per cent gives 250.
double projectedAmount(double before, double percent) {
  return before + before * percent / 100;
}

// Amount, and any value outside the listed formats, falls through to plain formatAmount after the
// switch.
std::string formatValue(CellFormat format, double value) {
  switch (format) {
    case CellFormat::AmountNoLeadingZero:
      return formatAmountNoLeadingZero(value);
    case CellFormat::Percent:
      return formatAmount(value) + "%";
    case CellFormat::Amount:
      break;
  }
  return formatAmount(value);
}

// previous is nullptr here, so every Growth total comes out as an empty Figure.
ColumnValues emptyColumn(const StatementDef& def) {
  ColumnValues c;
  c.items.assign(def.items.size(), 0.0);
  c.totals.assign(def.totals.size(), 0.0);
  c.totalTexts.assign(def.totals.size(), std::string());
  c.others.assign(def.otherColumns.size(), 0.0);
  recomputeAll(def, c, nullptr);
  return c;
}

namespace {

double valueOf(const ColumnValues& c, const Ref& r) {
  switch (r.kind) {
    case Ref::Kind::Item:
      return c.items[r.index];
    case Ref::Kind::Total:
      return c.totals[r.index];
    case Ref::Kind::Other:
      // An index beyond others yields 0 rather than reading out of range.
      return static_cast<size_t>(r.index) < c.others.size() ? c.others[r.index] : 0.0;
  }
  return 0;
}

Figure rawTotal(const StatementDef& def, int total, const ColumnValues& column, const ColumnValues* previous) {
  const TotalDef& t = def.totals[total];
  switch (t.rule) {
    case TotalRule::Sum: {
      double s = 0;
      for (const Term& term : t.terms) s += term.sign * valueOf(column, term.ref);
      return {s, {}};
    }
    case TotalRule::Growth: {
      // Without a previous column, or with a zero base, the result is an empty Figure instead of a
      // division.
      if (!previous) return {};
      const double before = valueOf(*previous, t.terms[0].ref);
      if (before == 0) return {};  // no growth from nothing
      // Example: 200 before and 250 now gives 250 / 200 * 100 - 100 = 25.
      return {valueOf(column, t.terms[0].ref) / before * 100 - 100, {}};
    }
    case TotalRule::Ratio: {
      const double d = valueOf(column, t.terms[1].ref);
      if (d == 0) return {};
      return {valueOf(column, t.terms[0].ref) / d * 100, {}};
    }
    case TotalRule::Quotient: {
      const double d = valueOf(column, t.terms[1].ref);
      if (d == 0) return {};
      return {valueOf(column, t.terms[0].ref) / d, {}};
    }
    // The last term is the divisor; all earlier terms, with their signs, form the numerator. A
    // missing other-table row or a zero base gives value 0 with the text "0". A negative base
    // keeps the quotient but replaces the text, e.g. 300 / -150 stores -2 with kNegativeBaseText.
    case TotalRule::OverBase: {
      const double base = valueOf(column, t.terms.back().ref);
      bool missing = false;
      for (const Term& term : t.terms)
        missing = missing || (term.ref.kind == Ref::Kind::Other && !column.otherRowFound);
      if (missing || base == 0) return {0, "0"};
      double n = 0;
      for (std::size_t i = 0; i + 1 < t.terms.size(); ++i) n += t.terms[i].sign * valueOf(column, t.terms[i].ref);
      double q = n / base;
      if (!std::isfinite(q)) q = 0;
      return {q, base < 0 ? std::string(kNegativeBaseText) : std::string()};
    }
  }
  return {};
}

}  // namespace

Figure computeTotal(const StatementDef& def, int total, const ColumnValues& column, const ColumnValues* previous) {
  Figure f = rawTotal(def, total, column, previous);
  // Overflowing results of any rule are turned into an empty Figure here, so callers never store
  // infinity or NaN.
  if (!std::isfinite(f.value)) return {};
  return f;
}

void setTotal(const StatementDef& def, ColumnValues& column, int total, const Figure& figure) {
  const double value = std::isfinite(figure.value) ? figure.value : 0.0;
  // The stored value is read back from the formatted text, so it carries only the precision that
  // the label shows.
  std::string shown = formatValue(def.totals[total].format, value);
  column.totals[total] = textToNumber(shown);
  // A rule's own text replaces only the label; the value still comes from the formatted number.
  if (figure.text.empty())
    column.totalTexts[total] = std::move(shown);
  else
    column.totalTexts[total] = figure.text;
}

void setTotal(const StatementDef& def, ColumnValues& column, int total, double value) {
  setTotal(def, column, total, Figure{value, {}});
}

namespace {

void recomputeList(const StatementDef& def, ColumnValues& column, const ColumnValues* previous,
                   const std::vector<int>& totals, std::vector<int>* changed) {
  for (int t : totals) {
    // The old text is kept only when the caller wants the changed list, so that a change can be
    // detected by comparing texts.
    const std::string before = changed ? column.totalTexts[t] : std::string();
    setTotal(def, column, t, computeTotal(def, t, column, previous));
    if (changed && column.totalTexts[t] != before) changed->push_back(t);
  }
}

}  // namespace

void recompute(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, Ref what,
               std::vector<int>* changed) {
  switch (what.kind) {
    case Ref::Kind::Item:
      return recomputeList(def, column, previous, def.itemDependents[what.index], changed);
    case Ref::Kind::Total:
      return recomputeList(def, column, previous, def.totalDependents[what.index], changed);
    case Ref::Kind::Other:
      return recomputeList(def, column, previous, def.otherDependents[what.index], changed);
  }
}

void setOtherRow(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, const Record* row,
                 std::vector<int>* changed) {
  // Reset to zeros first, so a year without a row (nullptr) leaves every other figure at 0.
  column.others.assign(def.otherColumns.size(), 0.0);
  column.otherRowFound = row != nullptr;
  if (row)
    for (size_t i = 0; i < def.otherColumns.size(); ++i) column.others[i] = row->number(def.otherColumns[i]);
  // Whatever reads any of the figures, once each, in evaluation order.
  std::vector<bool> reads(def.totals.size(), false);
  // Any total listed under any other-table figure is marked once. Filtering evaluationOrder then
  // recomputes each marked total exactly once, after the totals it depends on.
  for (const std::vector<int>& deps : def.otherDependents)
    for (int t : deps) reads[t] = true;
  std::vector<int> list;
  for (int t : def.evaluationOrder)
    if (reads[t]) list.push_back(t);
  recomputeList(def, column, previous, list, changed);
}

void recomputeAll(const StatementDef& def, ColumnValues& column, const ColumnValues* previous) {
  recomputeList(def, column, previous, def.evaluationOrder, nullptr);
}

// Totals marked filled are skipped; every other total is recomputed in evaluation order.
void recomputeNotFilled(const StatementDef& def, ColumnValues& column, const ColumnValues* previous) {
  std::vector<int> list;
  for (int t : def.evaluationOrder)
    if (!def.totals[t].filled) list.push_back(t);
  recomputeList(def, column, previous, list, nullptr);
}

}  // namespace fc::core::statements
