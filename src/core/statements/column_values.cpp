#include "core/statements/column_values.h"

#include <cmath>

#include "core/numbers.h"

namespace fc::core::statements {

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

ColumnValues emptyColumn(const StatementDef& def) {
  ColumnValues c;
  c.items.assign(def.items.size(), 0.0);
  c.totals.assign(def.totals.size(), 0.0);
  c.totalTexts.assign(def.totals.size(), std::string());
  recomputeAll(def, c, nullptr);
  return c;
}

namespace {

double valueOf(const ColumnValues& c, const Ref& r) {
  return r.kind == Ref::Kind::Item ? c.items[r.index] : c.totals[r.index];
}

}  // namespace

double computeTotal(const StatementDef& def, int total, const ColumnValues& column, const ColumnValues* previous,
                    const ExternalTotal& external) {
  const TotalDef& t = def.totals[total];
  switch (t.rule) {
    case TotalRule::Sum: {
      double s = 0;
      for (const Term& term : t.terms) s += term.sign * valueOf(column, term.ref);
      return s;
    }
    case TotalRule::Growth: {
      if (!previous) return 0;
      const double before = valueOf(*previous, t.terms[0].ref);
      if (before == 0) return 0;  // no growth from nothing
      const double g = valueOf(column, t.terms[0].ref) / before * 100 - 100;
      return std::isfinite(g) ? g : 0;
    }
    case TotalRule::Ratio: {
      const double d = valueOf(column, t.terms[1].ref);
      if (d == 0) return 0;
      const double r = valueOf(column, t.terms[0].ref) / d * 100;
      return std::isfinite(r) ? r : 0;
    }
    case TotalRule::External:
      return external ? external(total, column) : 0;
  }
  return 0;
}

void setTotal(const StatementDef& def, ColumnValues& column, int total, double value) {
  std::string text = formatValue(def.totals[total].format, value);
  column.totals[total] = textToNumber(text);
  column.totalTexts[total] = std::move(text);
}

void recompute(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, Ref what,
               std::vector<int>* changed, const ExternalTotal& external) {
  const std::vector<int>& deps =
      what.kind == Ref::Kind::Item ? def.itemDependents[what.index] : def.totalDependents[what.index];
  for (int t : deps) {
    const std::string before = changed ? column.totalTexts[t] : std::string();
    setTotal(def, column, t, computeTotal(def, t, column, previous, external));
    if (changed && column.totalTexts[t] != before) changed->push_back(t);
  }
}

void recomputeAll(const StatementDef& def, ColumnValues& column, const ColumnValues* previous,
                  const ExternalTotal& external) {
  for (int t : def.evaluationOrder) setTotal(def, column, t, computeTotal(def, t, column, previous, external));
}

void recomputeNotFilled(const StatementDef& def, ColumnValues& column, const ColumnValues* previous,
                        const ExternalTotal& external) {
  for (int t : def.evaluationOrder)
    if (!def.totals[t].filled) setTotal(def, column, t, computeTotal(def, t, column, previous, external));
}

}  // namespace fc::core::statements
