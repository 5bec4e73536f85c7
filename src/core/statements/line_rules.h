#pragma once
// The lines of a statement the program computes (comparative statement, funds
// flow, ratios, sensitivity) that are a plain sum, difference or ratio of
// other figures of the same year, declared as data. The computation evaluates
// these declarations, and the workbook writes the same ones as formulas over
// the cells of their terms, so that the two cannot tell different stories.
// The totals of the statements keyed in (operating statement, liabilities,
// assets) are their StatementDefs' and read the same way (linesOf).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"

namespace fc::core::statements {

struct StatementDef;

struct LineTerm {
  double sign = 1;
  std::string table;   // as the tables are named: "REPCASSETS", "ASSETS"
  std::string column;  // empty: a figure no table stores (no formula can read it)
};

enum class LineRuleKind {
  Sum,     // sign times each term, added in order
  Ratio,   // the terms but the last, added, over the last, times scale; 0 without a base
  Growth,  // change of terms[0] against the year before, in per cent
};

struct LineRule {
  std::string table;
  std::string column;
  LineRuleKind kind = LineRuleKind::Sum;
  std::vector<LineTerm> terms;
  double scale = 1;           // Ratio: 100 for one in per cent
  bool positiveBase = false;  // Ratio: a base must be above 0, not only other than 0
};

// The lines of one computed table, each after the lines it reads.
struct LineRules {
  std::string table;
  std::vector<LineRule> lines;

  // terms: "F8I" is a column of this table, "ASSETS.raw" one of another
  // table's row of the same year; a leading "-" subtracts.
  LineRules& sum(std::string column, const std::vector<std::string>& terms);
  LineRules& ratio(std::string column, const std::string& numerator, const std::string& denominator, double scale = 1,
                   bool positiveBase = false);
  const LineRule* find(std::string_view column) const;  // nullptr: not declared
};

// The figure of a term as the computation has it.
using TermValue = std::function<double(const LineTerm&)>;

double evaluate(const LineRule& rule, const TermValue& value);

// Evaluates every line in order into `row`: a term of the table itself reads
// `row` as it stands (its parts unrounded), one of another table `other`
// (none: the lines read only their own table).
void applyLines(const LineRules& rules, Record& row, const TermValue& other = {});

// The totals of a statement definition as rules of its table; a total stored
// nowhere (and so never a term) is left out, a term naming one has no column.
std::vector<LineRule> linesOf(const StatementDef& def);

}  // namespace fc::core::statements
