#pragma once
// The record selection a report form hands the engine:
//   {TABLE.Column} op value [and {TABLE.Column} op value ...]
// with op one of =, >=, <=, the value a number or a text in single quotes and
// "and" in any case. An empty formula selects everything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"

namespace fc::core {

enum class CompareOp { Equal, AtLeast, AtMost };

struct Comparison {
  std::string table;
  std::string column;
  CompareOp op = CompareOp::Equal;
  bool isText = false;  // 'quoted': compared as text; else as a number
  std::string text;
  double number = 0;
};

struct SelectionFormula {
  std::vector<Comparison> terms;
};

// nullopt when the text does not parse; `error` then says what was expected where.
std::optional<SelectionFormula> parseSelectionFormula(std::string_view text, std::string* error);

// Whether a field value satisfies one comparison: numbers compare as numbers
// (a text field read with the text-to-number rule), texts as texts.
bool satisfies(const Comparison& c, const Value& field);

// Whether a row of `table` satisfies every comparison that names that table;
// comparisons on other tables do not apply to it.
bool passes(const SelectionFormula& f, std::string_view table, const Record& row);

}  // namespace fc::core
