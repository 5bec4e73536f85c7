#pragma once
// A template expression written as a spreadsheet formula over the cells that
// show its figures, so that a workbook recomputes a line when a figure it is
// made of is changed, by the same rules the report computes it by: a division
// by zero gives 0, if() takes "not 0" as true, onbase() gives "NEGATIVE" or
// "n.a." without a positive base.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/report/expression.h"

namespace fc::core {

// What a name of the expression stands for in the formula: a cell ("B12",
// "'Assets'!C30") or a formula of its own in parentheses; nothing when no
// cell shows it.
using FormulaName = std::function<std::optional<std::string>(std::string_view name)>;

// The formula without its leading "=", or nothing when a name has no cell or
// the expression makes a text a spreadsheet would not (finyear, monthsdays).
// `fraction`: the expression computes a figure in per cent that the cell holds
// as a fraction (8.55 as 0.0855), so the formula divides it by 100.
// `fractionName`: what a name stands for as a fraction, where the name's own
// formula would compute per cent (a ratio of two lines); nothing: the
// name's formula divided by 100.
std::optional<std::string> spreadsheetFormula(const Expression& e, const FormulaName& name, bool fraction = false,
                                              const FormulaName& fractionName = {});

// A number as a formula writes it: the shortest text that reads back as it.
std::string formulaNumber(double value);

// A text as a formula writes it, in double quotes.
std::string formulaText(std::string_view text);

// The spreadsheet's "a / b", giving 0 where b is 0 as the statements define their ratios.
std::string formulaRatio(const std::string& numerator, const std::string& denominator);

}  // namespace fc::core
