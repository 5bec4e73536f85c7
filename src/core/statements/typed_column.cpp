/*
 * TypedColumn holds a reference to a statement definition and a column that starts empty. put
 * writes items, recompute fills every total, and total and row read the result. put never touches
 * totals, so recompute must run before total or row is used. The definition must outlive the
 * column.
 */
#include "core/statements/typed_column.h"

#include <cmath>
#include <stdexcept>

#include "core/statements/statement_rows.h"

namespace fc::core::statements {

TypedColumn::TypedColumn(const StatementDef& def) : def_(def), values_(emptyColumn(def)) {}

void TypedColumn::put(const char* column, double value) {
  // Rounds to cents; for example, 7.126 becomes 713 / 100 = 7.13.
  const double typed = std::round(value * 100) / 100;
  bool found = false;
  // The loop does not stop at a match, so items sharing a stored column all get the value.
  for (size_t k = 0; k < def_.items.size(); ++k) {
    if (!sameName(def_.items[k].column, column)) continue;
    values_.items[k] = typed;
    found = true;
  }
  if (!found) throw std::logic_error(def_.table + " has no line item stored in " + column);
}

void TypedColumn::recompute(const Record* otherRow, const ColumnValues* previous) {
  setOtherRow(def_, values_, previous, otherRow);
  recomputeAll(def_, values_, previous);
}

double TypedColumn::total(const char* label) const {
  const int t = def_.totalIndex(label);
  if (t < 0) throw std::logic_error(def_.table + " has no total " + label);
  return values_.totals[size_t(t)];
}

Record TypedColumn::row(int cmpno, int year, int cyear) const {
  return amountRow(def_, values_, cmpno, year, cyear);
}

}  // namespace fc::core::statements
