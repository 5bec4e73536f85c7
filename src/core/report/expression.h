#pragma once
// The arithmetic a report template may write for a row or a chart series:
// numbers, 'texts', field names, + - * /, parentheses and the functions abs,
// round, min, max, if(condition, then, else), finyear(year), onbase(value,
// base) ("NEGATIVE" over a negative base, "n.a." over none) and
// monthsdays(months, days) ("1 m 24 d"). Nothing else can be expressed, so a
// template can compute but never run anything.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"

namespace fc::core {

struct ExprNode;

class Expression {
 public:
  // An expression of more values than this is refused: a template's line of
  // thousands of terms is a mistake, and evaluation recurses per term.
  static constexpr std::size_t kMaxTerms = 200;

  // Field names are letters, digits, "_" and one "." (TABLE.column); a name
  // with other characters is written in brackets: [rp/np], [OPRSTAT.%age].
  // On failure the result is invalid and `error` says where and why.
  static Expression parse(std::string_view text, std::string* error);

  Expression();
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  bool valid() const { return root_ != nullptr; }
  const std::string& text() const { return text_; }

  // Every field name the expression reads, in order of appearance.
  const std::vector<std::string>& names() const { return names_; }
  // The values it is made of: numbers, texts and fields.
  std::size_t terms() const { return terms_; }

  // A lone field keeps its value as it stands (a text such as "NEGATIVE" stays
  // a text); arithmetic reads texts as numbers, and a division by zero gives 0.
  using Lookup = std::function<Value(std::string_view name)>;
  Value evaluate(const Lookup& lookup) const;
  double number(const Lookup& lookup) const;

  // The parsed form (core/report/expression_node.h); null when invalid.
  const ExprNode* root() const { return root_.get(); }

 private:
  std::unique_ptr<ExprNode> root_;
  std::vector<std::string> names_;
  std::size_t terms_ = 0;
  std::string text_;
};

double valueNumber(const Value& v);

}  // namespace fc::core
