/*
 * Parses a report's record-selection text into a list of comparisons and tests rows against it. A
 * Reader walks the text with a single position. Each step skips blanks first and, on a mismatch,
 * writes what it expected and where. parseSelectionFormula calls field, op and value for each
 * comparison, then wants either the end or "and". satisfies checks one field value, and passes
 * applies only the comparisons that name the row's table, all of which must hold.
 */
#include "core/report/selection_formula.h"

#include <cctype>

#include "core/numbers.h"
#include "core/report/expression.h"

namespace fc::core {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool atEnd() {
    skip();
    return pos_ >= s_.size();
  }
  // Always returns false, so callers can return its result directly; pos_ + 1 reports the position
  // counting from 1.
  bool fail(const std::string& what, std::string* error) const {
    if (error) *error = what + " expected at position " + std::to_string(pos_ + 1);
    return false;
  }

  bool field(Comparison& c, std::string* error) {
    skip();
    if (pos_ >= s_.size() || s_[pos_] != '{') return fail("\"{TABLE.Column}\"", error);
    const std::size_t close = s_.find('}', pos_);
    if (close == std::string_view::npos) return fail("\"}\"", error);
    const std::string_view inside = s_.substr(pos_ + 1, close - pos_ - 1);
    const std::size_t dot = inside.find('.');
    // The table is what comes before the first dot and the column is everything after it, so
    // "{A.b.c}" gives column "b.c"; an empty side fails.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == inside.size()) return fail("\"TABLE.Column\"", error);
    c.table = std::string(inside.substr(0, dot));
    c.column = std::string(inside.substr(dot + 1));
    pos_ = close + 1;
    return true;
  }

  bool op(Comparison& c, std::string* error) {
    skip();
    if (s_.substr(pos_, 2) == ">=") {
      c.op = CompareOp::AtLeast;
      pos_ += 2;
    } else if (s_.substr(pos_, 2) == "<=") {
      c.op = CompareOp::AtMost;
      pos_ += 2;
    } else if (s_.substr(pos_, 1) == "=") {
      c.op = CompareOp::Equal;
      pos_ += 1;
    } else {
      return fail("\"=\", \">=\" or \"<=\"", error);
    }
    return true;
  }

  bool value(Comparison& c, std::string* error) {
    skip();
    // Quoted text runs to the next quote, so a quote cannot appear inside it.
    if (pos_ < s_.size() && s_[pos_] == '\'') {
      const std::size_t close = s_.find('\'', pos_ + 1);
      if (close == std::string_view::npos) return fail("closing \"'\"", error);
      c.isText = true;
      c.text = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return true;
    }
    std::size_t end = pos_;
    if (end < s_.size() && (s_[end] == '-' || s_[end] == '+')) ++end;
    const std::size_t digitsFrom = end;
    while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.')) ++end;
    // A sign needs at least one digit or dot after it; the digits and dots go to textToNumber as
    // they stand, sign included.
    if (end == digitsFrom) return fail("a number or a 'text'", error);
    c.number = textToNumber(s_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }

  bool conjunction(std::string* error) {
    skip();
    if (s_.size() - pos_ >= 3) {
      std::string word;
      for (std::size_t i = 0; i < 3; ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_ + i])));
      // The word must end at the text's end, a blank or a "{", so "andx" fails while "and{T.c}" is
      // read.
      const bool bounded =
          pos_ + 3 == s_.size() || std::isspace(static_cast<unsigned char>(s_[pos_ + 3])) || s_[pos_ + 3] == '{';
      if (word == "and" && bounded) {
        pos_ += 3;
        return true;
      }
    }
    return fail("\"and\"", error);
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<SelectionFormula> parseSelectionFormula(std::string_view text, std::string* error) {
  SelectionFormula f;
  Reader r(text);
  // Blank text gives a formula with no terms, which every row passes.
  if (r.atEnd()) return f;
  for (;;) {
    Comparison c;
    if (!r.field(c, error) || !r.op(c, error) || !r.value(c, error)) return std::nullopt;
    f.terms.push_back(std::move(c));
    if (r.atEnd()) return f;
    if (!r.conjunction(error)) return std::nullopt;
  }
}

bool satisfies(const Comparison& c, const Value& field) {
  int order = 0;
  if (c.isText) {
    std::string have;
    // A number field becomes text through numberToText, and a value holding neither gives an empty
    // text; std::string::compare then orders character by character, so '10' comes before '9'.
    if (const std::string* s = std::get_if<std::string>(&field))
      have = *s;
    else if (const double* d = std::get_if<double>(&field))
      have = numberToText(*d);
    order = have.compare(c.text);
  } else {
    const double have = valueNumber(field);
    order = have < c.number ? -1 : have > c.number ? 1 : 0;
  }
  switch (c.op) {
    case CompareOp::Equal:
      return order == 0;
    case CompareOp::AtLeast:
      return order >= 0;
    case CompareOp::AtMost:
      return order <= 0;
  }
  return false;
}

bool passes(const SelectionFormula& f, std::string_view table, const Record& row) {
  for (const Comparison& c : f.terms)
    if (sameName(c.table, table) && !satisfies(c, row.value(c.column))) return false;
  return true;
}

}  // namespace fc::core
