/*
 * Parses report-template arithmetic into an ExprNode tree and evaluates it against a caller's
 * lookup. Parser reads by recursive descent: sum calls product, product calls unary, and unary
 * calls primary. This gives + and - lower precedence than * and /, both left-associative, and
 * parentheses and call arguments go back into sum. Each field is appended to the expression's
 * names as it is read, and the first failure records the error and makes every caller up the chain
 * return null. eval walks the tree and turns operands into numbers with valueNumber.
 */
#include "core/report/expression.h"

#include <cctype>
#include <cmath>

#include "core/base_text.h"
#include "core/numbers.h"
#include "core/report/expression_node.h"

namespace fc::core {

// Reads a value the same way as Record::number: a text through textToNumber, no value as 0.
double valueNumber(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const std::string* s = std::get_if<std::string>(&v)) return textToNumber(*s);
  return 0;
}

namespace {

using Node = std::unique_ptr<ExprNode>;

bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Parser {
 public:
  Parser(std::string_view text, std::vector<std::string>& names) : s_(text), names_(names) {}

  Node parseAll() {
    Node n = sum();
    skip();
    // A parse must consume the whole text: "1 2" parses the 1, then fails on the 2.
    if (n && pos_ < s_.size()) return fail("unexpected \"" + std::string(1, s_[pos_]) + "\"");
    return n;
  }
  const std::string& error() const { return error_; }
  std::size_t terms() const { return terms_; }

 private:
  Node fail(const std::string& why) {
    // Only the first failure is kept, with a one-based position.
    if (error_.empty()) error_ = why + " at position " + std::to_string(pos_ + 1);
    return nullptr;
  }
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool eat(char c) {
    skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  static Node make(Op op, Node a, Node b = nullptr) {
    auto n = std::make_unique<ExprNode>();
    n->op = op;
    n->args.push_back(std::move(a));
    if (b) n->args.push_back(std::move(b));
    return n;
  }

  Node sum() {
    Node left = product();
    while (left) {
      if (eat('+'))
        left = binary(Op::Add, std::move(left), product());
      else if (eat('-'))
        left = binary(Op::Sub, std::move(left), product());
      else
        break;
    }
    return left;
  }
  Node product() {
    Node left = unary();
    while (left) {
      if (eat('*'))
        left = binary(Op::Mul, std::move(left), unary());
      else if (eat('/'))
        left = binary(Op::Div, std::move(left), unary());
      else
        break;
    }
    return left;
  }
  // A failed right operand makes the whole chain null, and the left side is dropped.
  Node binary(Op op, Node a, Node b) { return b ? make(op, std::move(a), std::move(b)) : nullptr; }
  Node unary() {
    // depth_ rises with each nested unary, which covers every prefix sign and every parenthesis
    // level, so nesting deeper than 64 is refused before the recursion can run deep.
    if (++depth_ > 64) return fail("expression nested too deeply");
    Node n;
    if (eat('-')) {
      Node inner = unary();
      n = inner ? make(Op::Neg, std::move(inner)) : nullptr;
    } else if (eat('+')) {
      n = unary();
    } else {
      n = primary();
    }
    --depth_;
    return n;
  }
  Node primary() {
    skip();
    if (pos_ >= s_.size()) return fail("value expected");
    const char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      Node inner = sum();
      if (inner && !eat(')')) return fail("\")\" expected");
      return inner;
    }
    // Every number, text, field or call counts as a term; parentheses do not.
    if (++terms_ > Expression::kMaxTerms)
      return fail("more than " + std::to_string(Expression::kMaxTerms) + " values in one expression");
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return numberLiteral();
    if (c == '[') return bracketName();
    if (c == '\'') return textLiteral();
    if (isNameStart(c)) return nameOrCall();
    return fail("unexpected \"" + std::string(1, c) + "\"");
  }
  Node numberLiteral() {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
    const std::string digits(s_.substr(start, pos_ - start));
    // Digits and points are taken together, so "1.2.3" and a lone "." are refused, while "5." and
    // ".5" are read.
    if (digits == "." || digits.find('.') != digits.rfind('.')) return fail("bad number \"" + digits + "\"");
    auto n = std::make_unique<ExprNode>();
    n->number = textToNumber(digits);
    return n;
  }
  Node textLiteral() {
    // A text runs to the next quote with no escape, so a text cannot hold a quote.
    const std::size_t close = s_.find('\'', pos_ + 1);
    if (close == std::string_view::npos) return fail("closing \"'\" expected");
    auto n = std::make_unique<ExprNode>();
    n->op = Op::Text;
    n->name = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return n;
  }
  Node field(std::string name) {
    auto n = std::make_unique<ExprNode>();
    n->op = Op::Name;
    n->name = name;
    names_.push_back(std::move(name));
    return n;
  }
  Node bracketName() {
    // A bracketed name takes every character up to the first "]", blanks and symbols included.
    const std::size_t close = s_.find(']', pos_);
    if (close == std::string_view::npos) return fail("\"]\" expected");
    std::string name(s_.substr(pos_ + 1, close - pos_ - 1));
    if (name.empty()) return fail("empty field name");
    pos_ = close + 1;
    return field(std::move(name));
  }
  Node nameOrCall() {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
    // At most one dotted part is taken, so A.b.c stops at A.b, and parseAll then fails on the
    // second dot.
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && isNameStart(s_[pos_ + 1])) {
      ++pos_;
      while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
    }
    std::string name(s_.substr(start, pos_ - start));
    // A name followed by "(" is a call; function names match without regard to case and are stored
    // in lower case.
    if (!eat('(')) return field(std::move(name));
    std::string lower;
    for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t arity = 0;
    if (lower == "abs" || lower == "finyear")
      arity = 1;
    else if (lower == "if")
      arity = 3;
    else if (lower == "round" || lower == "min" || lower == "max" || lower == "onbase" || lower == "monthsdays")
      arity = 2;
    else
      return fail("unknown function \"" + name + "\"");
    auto call = std::make_unique<ExprNode>();
    call->op = Op::Call;
    call->name = lower;
    // Arguments are full sums separated by commas, and their count must match exactly: min(1)
    // fails on the missing comma, abs(1,2) on the missing ")".
    for (std::size_t i = 0; i < arity; ++i) {
      if (i > 0 && !eat(',')) return fail("\",\" expected");
      Node arg = sum();
      if (!arg) return nullptr;
      call->args.push_back(std::move(arg));
    }
    if (!eat(')')) return fail("\")\" expected");
    return call;
  }

  std::string_view s_;
  std::vector<std::string>& names_;
  std::size_t pos_ = 0;
  std::size_t terms_ = 0;
  int depth_ = 0;
  std::string error_;
};

Value eval(const ExprNode& n, const Expression::Lookup& lookup) {
  // Each argument is evaluated and read as a number where it is used.
  auto num = [&](std::size_t i) { return valueNumber(eval(*n.args[i], lookup)); };
  switch (n.op) {
    case Op::Number:
      return n.number;
    case Op::Text:
      return n.name;
    case Op::Name:
      return lookup(n.name);
    case Op::Neg:
      return -num(0);
    case Op::Add:
      return num(0) + num(1);
    case Op::Sub:
      return num(0) - num(1);
    case Op::Mul:
      return num(0) * num(1);
    case Op::Div: {
      const double d = num(1);
      // A zero divisor gives 0, so 5/0 is 0.
      return d == 0 ? 0.0 : num(0) / d;
    }
    case Op::Call:
      // Only the chosen branch is evaluated, and it keeps its Value, so if can return a text.
      if (n.name == "if") return num(0) != 0 ? eval(*n.args[1], lookup) : eval(*n.args[2], lookup);
      if (n.name == "abs") return std::fabs(num(0));
      if (n.name == "finyear") {
        // Example: finyear(2023.7) floors to 2023 and gives "2023-2024"; a non-finite year gives
        // an empty text.
        const double year = std::floor(num(0));
        if (!std::isfinite(year)) return std::string();
        return numberToText(year) + "-" + numberToText(year + 1);
      }
      if (n.name == "onbase") {
        const double base = num(1);
        // A positive base returns the value unchanged; a zero or negative base gives the matching
        // text, and the value is never evaluated.
        if (base > 0) return eval(*n.args[0], lookup);
        return std::string(base < 0 ? kNegativeBaseText : kNoBaseText);
      }
      if (n.name == "monthsdays") {
        const double months = num(0);
        const double days = num(1);
        if (!std::isfinite(months) || !std::isfinite(days)) return std::string();
        return numberToText(months) + " m " + numberToText(days) + " d";
      }
      // The decimal count is the second argument truncated toward zero, so round(x, 1.9) rounds to
      // one place.
      if (n.name == "round") return roundHalfEven(num(0), static_cast<int>(num(1)));
      if (n.name == "min") return std::min(num(0), num(1));
      return std::max(num(0), num(1));
  }
  return 0.0;
}

}  // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::parse(std::string_view text, std::string* error) {
  Expression e;
  e.text_ = std::string(text);
  Parser p(text, e.names_);
  e.root_ = p.parseAll();
  e.terms_ = p.terms();
  if (!e.root_) {
    // On failure the names read before the error are discarded, while the text and term count
    // stay.
    e.names_.clear();
    if (error) *error = p.error().empty() ? "empty expression" : p.error();
  }
  return e;
}

Value Expression::evaluate(const Lookup& lookup) const {
  // An invalid expression evaluates to no value, which number reads as 0.
  if (!root_) return {};
  return eval(*root_, lookup);
}

double Expression::number(const Lookup& lookup) const {
  return valueNumber(evaluate(lookup));
}

}  // namespace fc::core
