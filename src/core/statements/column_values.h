#pragma once
// The figures of one year column of an input screen and how its totals follow
// from them. Totals read the texts their labels show, so a total that feeds
// another enters it as displayed, with two decimals.
#include <functional>
#include <string>
#include <vector>

#include "core/statements/statement_def.h"

namespace fc::core::statements {

struct ColumnValues {
  std::vector<double> items;            // values of the amount cells
  std::vector<double> totals;           // values of the label texts
  std::vector<std::string> totalTexts;  // what the labels show
};

// Totals of the External rule: the screen computes them from stored rows of other tables.
using ExternalTotal = std::function<double(int total, const ColumnValues& column)>;

// The text of a value in a display format.
std::string formatValue(CellFormat format, double value);

// A column with every cell empty and its totals computed.
ColumnValues emptyColumn(const StatementDef& def);

// previous: the column before, or nullptr when this is the first saved column
// (growth is then 0). Returns the value of one total from the column as it stands.
double computeTotal(const StatementDef& def, int total, const ColumnValues& column, const ColumnValues* previous,
                    const ExternalTotal& external = {});

// Sets one total from its value: the text in its format and the value read back from the text.
void setTotal(const StatementDef& def, ColumnValues& column, int total, double value);

// After an item or total changed: recomputes, in order, every total that depends
// on it. changed receives the totals whose text changed.
void recompute(const StatementDef& def, ColumnValues& column, const ColumnValues* previous, Ref what,
               std::vector<int>* changed = nullptr, const ExternalTotal& external = {});

// Every total of the column, in order; or only those that loading does not fill.
void recomputeAll(const StatementDef& def, ColumnValues& column, const ColumnValues* previous,
                  const ExternalTotal& external = {});
void recomputeNotFilled(const StatementDef& def, ColumnValues& column, const ColumnValues* previous,
                        const ExternalTotal& external = {});

}  // namespace fc::core::statements
