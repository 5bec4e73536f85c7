#pragma once
// One year column of a statement filled in as a user types it: each figure put
// by its stored column and rounded to the cent, every total from the
// statement's own definition. Companies made for demonstration and tests are
// built with it, so their stored totals are what the input screen stores.
#include "core/record.h"
#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

class TypedColumn {
 public:
  explicit TypedColumn(const StatementDef& def);

  // Every item whose stored column has this name (any case); a name no item
  // is stored under throws std::logic_error.
  void put(const char* column, double value);
  // Puts the other table's row of the year (nullptr: the year has none) and
  // recomputes every total; previous is the column before (nullptr: first).
  void recompute(const Record* otherRow, const ColumnValues* previous);
  // A total as its label shows it, after recompute; an unknown label throws.
  double total(const char* label) const;

  const ColumnValues& values() const { return values_; }
  // The stored "A" row of the column.
  Record row(int cmpno, int year, int cyear) const;

 private:
  const StatementDef& def_;
  ColumnValues values_;
};

}  // namespace fc::core::statements
