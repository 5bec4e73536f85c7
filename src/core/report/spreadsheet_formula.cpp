/*
 * Writes a parsed template expression as spreadsheet formula text. Writer walks the ExprNode tree:
 * write gives a node's formula, part wraps a child in parentheses by binding strength, and
 * fraction turns a per-cent figure into its fraction before handing the rest to write. Names
 * become cells through the caller's FormulaName. Any node that cannot be written leaves the whole
 * result empty.
 */
#include "core/report/spreadsheet_formula.h"

#include "core/base_text.h"
#include "core/numbers.h"
#include "core/report/expression_node.h"

namespace fc::core {

std::string formulaNumber(double value) {
  return numberToText(value);
}

std::string formulaText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Each double quote inside is doubled, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string formulaRatio(const std::string& numerator, const std::string& denominator) {
  // For x over y this gives IF(y=0,0,x/y).
  return "IF(" + denominator + "=0,0," + numerator + "/" + denominator + ")";
}

namespace {

// Binding strength: a part binds weaker than its place needs is put in parentheses.
int strength(const ExprNode& n) {
  switch (n.op) {
    case Op::Add:
    case Op::Sub:
      return 1;
    case Op::Mul:
    case Op::Div:
      return 2;
    case Op::Neg:
      return 3;
    default:
      return 4;
  }
}

class Writer {
 public:
  Writer(const FormulaName& name, const FormulaName& fractionName) : name_(name), fractionName_(fractionName) {}

  // A figure in per cent as its fraction. Only a figure is divided: the
  // texts of onbase() (and the branches of an if) stay as they are.
  std::optional<std::string> fraction(const ExprNode& n) {
    // "x * 100" in per cent is x as a fraction.
    if (n.op == Op::Mul && n.args[1]->op == Op::Number && n.args[1]->number == 100) return write(*n.args[0]);
    if (n.op == Op::Call && n.name == "onbase") {
      auto value = fraction(*n.args[0]);
      auto base = write(*n.args[1]);
      if (!value || !base) return std::nullopt;
      return onbase(*value, *base);
    }
    if (n.op == Op::Call && n.name == "if") {
      auto c = write(*n.args[0]);
      auto a = fraction(*n.args[1]);
      auto b = fraction(*n.args[2]);
      if (!c || !a || !b) return std::nullopt;
      // The condition stays whole; only the two branches become fractions.
      return "IF(" + *c + "<>0," + *a + "," + *b + ")";
    }
    if (n.op == Op::Text) return write(n);
    // A name tries fractionName_ first; when that is unset or gives nothing, the name falls
    // through to the general case below.
    if (n.op == Op::Name && fractionName_)
      if (auto asFraction = fractionName_(n.name)) return asFraction;
    auto whole = write(n);
    if (!whole) return std::nullopt;
    // Sums and differences are wrapped before dividing, so a+b gives (a+b)/100, while a*b gives
    // a*b/100.
    return (strength(n) < 2 ? "(" + *whole + ")" : *whole) + "/100";
  }

  std::optional<std::string> write(const ExprNode& n) {
    switch (n.op) {
      case Op::Number:
        return formulaNumber(n.number);
      case Op::Text:
        return formulaText(n.name);
      case Op::Name:
        return name_(n.name);
      case Op::Neg: {
        // Place 3 wraps any sum or product, as in -(a+b) and -(a*b).
        auto a = part(*n.args[0], 3, false);
        return a ? std::optional("-" + *a) : std::nullopt;
      }
      case Op::Add:
      case Op::Sub:
      case Op::Mul: {
        const int s = strength(n);
        auto a = part(*n.args[0], s, false);
        // Only the right side of "-" is wrapped at equal strength, so a-(b+c) keeps its
        // parentheses while a+(b+c) is written a+b+c.
        auto b = part(*n.args[1], s, n.op == Op::Sub);
        if (!a || !b) return std::nullopt;
        return *a + (n.op == Op::Add ? "+" : n.op == Op::Sub ? "-" : "*") + *b;
      }
      case Op::Div: {
        // A fixed divisor other than 0 needs no guard.
        if (n.args[1]->op == Op::Number && n.args[1]->number != 0) {
          auto a = part(*n.args[0], 2, false);
          auto b = part(*n.args[1], 2, true);
          if (!a || !b) return std::nullopt;
          return *a + "/" + *b;
        }
        auto a = part(*n.args[0], 2, false);
        auto b = part(*n.args[1], 2, true);
        if (!a || !b) return std::nullopt;
        // Any other divisor, such as a cell, gets the guard: a/B2 becomes IF(B2=0,0,a/B2).
        return formulaRatio(*a, *b);
      }
      case Op::Call:
        return call(n);
    }
    return std::nullopt;
  }

 private:
  // A part of an operation, in parentheses where it binds weaker than its
  // place (or as weakly, on the right of "-" and "/").
  std::optional<std::string> part(const ExprNode& n, int place, bool right) {
    auto s = write(n);
    if (!s) return std::nullopt;
    const int own = strength(n);
    // own < place wraps a weaker child; right with equal strength wraps b+c in a-(b+c) and b*c in
    // a/(b*c).
    return own < place || (right && own == place) ? "(" + *s + ")" : *s;
  }

  std::optional<std::string> args(const ExprNode& n, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < n.args.size(); ++i) {
      auto a = write(*n.args[i]);
      if (!a) return std::nullopt;
      out += (i > from ? "," : "") + *a;
    }
    return out;
  }

  std::optional<std::string> call(const ExprNode& n) {
    if (n.name == "abs" || n.name == "min" || n.name == "max" || n.name == "round") {
      auto a = args(n);
      if (!a) return std::nullopt;
      std::string upper;
      // The four accepted names hold lower-case letters only, so shifting each letter gives ABS,
      // MIN, MAX or ROUND.
      for (char c : n.name) upper += static_cast<char>(c - 'a' + 'A');
      return upper + "(" + *a + ")";
    }
    if (n.name == "if") {
      auto c = write(*n.args[0]);
      auto rest = args(n, 1);
      if (!c || !rest) return std::nullopt;
      // if(c,a,b) is written IF(c<>0,a,b), with the branches taken from the second argument on.
      return "IF(" + *c + "<>0," + *rest + ")";
    }
    if (n.name == "onbase") {
      auto value = write(*n.args[0]);
      auto base = write(*n.args[1]);
      if (!value || !base) return std::nullopt;
      return onbase(*value, *base);
    }
    return std::nullopt;  // finyear, monthsdays: texts for the eye, not figures
  }

  static std::string onbase(const std::string& value, const std::string& base) {
    // With base B3 and value v this gives IF(B3>0,v,IF(B3<0,...,...)), with kNegativeBaseText and
    // kNoBaseText as quoted texts.
    return "IF(" + base + ">0," + value + ",IF(" + base + "<0," + formulaText(kNegativeBaseText) + "," +
           formulaText(kNoBaseText) + "))";
  }

  // These are references to the caller's FormulaName objects, so the Writer must not outlive them;
  // spreadsheetFormula builds it and drops it within one call.
  const FormulaName& name_;
  const FormulaName& fractionName_;
};

}  // namespace

std::optional<std::string> spreadsheetFormula(const Expression& e, const FormulaName& name, bool fraction,
                                              const FormulaName& fractionName) {
  const ExprNode* root = e.root();
  // An expression without a parsed root gives no formula.
  if (!root) return std::nullopt;
  Writer w(name, fractionName);
  return fraction ? w.fraction(*root) : w.write(*root);
}

}  // namespace fc::core
