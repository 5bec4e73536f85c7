#pragma once
// The figures of one year column of an input screen and how its totals follow
// from them. Totals read the texts their labels show, so a total that feeds
// another enters it as displayed, with two decimals.
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

struct ColumnValues {
  std::vector<double> items;            // values of the amount cells
  std::vector<double> totals;           // values of the label texts
  std::vector<std::string> totalTexts;  // what the labels show
  // The other table's stored "A" row of the same year: the figures the totals
  // read (StatementDef::otherColumns) and whether the year has such a row.
  std::vector<double> others;
  bool otherRowFound = false;
};

// The change of a line's amount against the same line of the column before, in
// per cent; none when the column before holds nothing.
std::optional<double> growthPercent(double before, double now);
// The amount a percentage projects from the same line of the column before.
double projectedAmount(double before, double percent);

// The text of a value in a display format.
std::string formatValue(CellFormat format, double value);

// A column with every cell empty, no row of the other table, and its totals computed.
ColumnValues emptyColumn(const StatementDef& def);

// previous: the column before, or nullptr when this is the first saved column
// (growth is then 0). Returns one total from the column as it stands; never
// infinite or not a number.
Figure computeTotal(const StatementDef& def, int total, const ColumnValues& column, const ColumnValues* previous);

// Sets one total: the text in its format (or the rule's own text) and the
// value read back from the formatted value.
void setTotal(const StatementDef& def, ColumnValues& column, int total, const Figure& figure);
void setTotal(const StatementDef& def, ColumnValues& column, int total, double value);

// After an item or total changed: recomputes, in order, every total that depends
// on it. changed receives the totals whose text changed.
void recompute(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, Ref what,
               std::vector<int>* changed = nullptr);

// Puts the other table's stored row of the column's year (nullptr: the year has
// none) into the column and recomputes every total that reads it.
void setOtherRow(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, const Record* row,
                 std::vector<int>* changed = nullptr);

// Every total of the column, in order; or only those that loading does not fill.
void recomputeAll(const StatementDef& def, ColumnValues& column, const ColumnValues* previous);
void recomputeNotFilled(const StatementDef& def, ColumnValues& column, const ColumnValues* previous);

}  // namespace fc::core::statements
