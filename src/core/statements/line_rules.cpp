/*
 * Turns declared statement lines into rules and evaluates them. The sum and ratio builders parse
 * term names into LineTerms and append LineRules in call order. evaluate computes one rule from a
 * callback that supplies each term's figure. applyLines runs every rule of a table into one row,
 * in order, so a later line reads the results of earlier ones. linesOf recasts a StatementDef's
 * totals as the same LineRule form, including Growth rules, which evaluate refuses.
 */
#include "core/statements/line_rules.h"

#include <stdexcept>

#include "core/statements/figure_tables.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

namespace {

// Only the first dot splits, so "-ASSETS.raw" gives sign -1, table ASSETS and column raw, while
// "F8I" keeps `table` and gives column F8I. A name such as "-" or ".x" leaves a part empty and
// throws.
LineTerm termOf(const std::string& table, std::string_view name) {
  LineTerm t;
  if (!name.empty() && name.front() == '-') {
    t.sign = -1;
    name.remove_prefix(1);
  }
  const std::size_t dot = name.find('.');
  t.table = dot == std::string_view::npos ? table : std::string(name.substr(0, dot));
  t.column = std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
  if (t.table.empty() || t.column.empty()) throw std::logic_error("a term without its figure: " + std::string(name));
  // Another table's figure must be one it declares: a misspelt name would read 0.
  if (t.table != table) figureKey(t.table, t.column);
  return t;
}

}  // namespace

// Appending fixes the evaluation order: a line may only read lines added before it. The builder
// returns *this so calls chain.
LineRules& LineRules::sum(std::string column, const std::vector<std::string>& terms) {
  LineRule r{table, std::move(column), LineRuleKind::Sum, {}, 1, false};
  for (const std::string& t : terms) r.terms.push_back(termOf(table, t));
  lines.push_back(std::move(r));
  return *this;
}

// The numerator goes in first and the denominator last, because evaluate takes the last term as
// the base.
LineRules& LineRules::ratio(std::string column, const std::string& numerator, const std::string& denominator,
                            double scale, bool positiveBase) {
  lines.push_back({table,
                   std::move(column),
                   LineRuleKind::Ratio,
                   {termOf(table, numerator), termOf(table, denominator)},
                   scale,
                   positiveBase});
  return *this;
}

// A linear scan; if two rules share a column, the first one declared is returned.
const LineRule* LineRules::find(std::string_view column) const {
  for (const LineRule& r : lines)
    if (r.column == column) return &r;
  return nullptr;
}

// For a Sum with terms "a" and "-b" worth 5 and 3, the result is 5 - 3 = 2.
double evaluate(const LineRule& rule, const TermValue& value) {
  switch (rule.kind) {
    case LineRuleKind::Sum: {
      double s = 0;
      for (const LineTerm& t : rule.terms) s += t.sign * value(t);
      return s;
    }
    case LineRuleKind::Ratio: {
      const LineTerm& base = rule.terms.back();
      const double d = base.sign * value(base);
      // With positiveBase, a zero, negative or NaN base gives 0. Without it, only an exact 0 does,
      // so a negative base still divides. For example, numerator 25, base 200 and scale 100 give
      // 12.5.
      if (rule.positiveBase ? !(d > 0) : d == 0) return 0;
      double n = 0;
      for (std::size_t i = 0; i + 1 < rule.terms.size(); ++i) n += rule.terms[i].sign * value(rule.terms[i]);
      return rule.scale * n / d;
    }
    case LineRuleKind::Growth:
      break;  // reads the year before: only the statement definitions compute it
  }
  // Growth, and any kind not handled above, ends here with a logic_error.
  throw std::logic_error("no rule to evaluate " + rule.column + " within its year");
}

void applyLines(const LineRules& rules, Record& row, const TermValue& other) {
  // A term of the table itself reads `row` as already updated by earlier lines in this call. A
  // term of another table needs `other`; without it the call throws.
  const TermValue value = [&](const LineTerm& t) {
    if (t.table == rules.table) return row.number(t.column);
    if (!other) throw std::logic_error(rules.table + " reads no other table: " + t.table);
    return other(t);
  };
  for (const LineRule& r : rules.lines) row.set(r.column, evaluate(r, value));
}

std::vector<LineRule> linesOf(const StatementDef& def) {
  // An Item index maps to that item's column, and an Other index to the other table's column. A
  // Total maps to its first stored column, or keeps an empty column when the total is stored
  // nowhere.
  auto termOfRef = [&def](const Term& term) {
    LineTerm t{term.sign, def.table, {}};
    const auto i = static_cast<std::size_t>(term.ref.index);
    switch (term.ref.kind) {
      case Ref::Kind::Item:
        t.column = def.items[i].column;
        break;
      case Ref::Kind::Total:
        if (!def.totals[i].columns.empty()) t.column = def.totals[i].columns.front().name;
        break;
      case Ref::Kind::Other:
        t.table = def.otherTable;
        t.column = def.otherColumns[i];
        break;
    }
    return t;
  };
  std::vector<LineRule> out;
  for (const TotalDef& total : def.totals) {
    // Ratio totals get scale 100, giving per cent, while Quotient and OverBase keep 1.
    LineRule r{def.table, {}, LineRuleKind::Sum, {}, 1, false};
    switch (total.rule) {
      case TotalRule::Sum:
        break;
      case TotalRule::Ratio:
        r.kind = LineRuleKind::Ratio;
        r.scale = 100;
        break;
      case TotalRule::Quotient:
      case TotalRule::OverBase:  // its texts are the print's own (onbase)
        r.kind = LineRuleKind::Ratio;
        break;
      case TotalRule::Growth:
        r.kind = LineRuleKind::Growth;
        break;
    }
    for (const Term& term : total.terms) r.terms.push_back(termOfRef(term));
    // The rule is copied once per stored column, so a total stored in two columns yields two rules
    // and an unstored total yields none.
    for (const StoredColumn& c : total.columns) {
      r.column = c.name;
      out.push_back(r);
    }
  }
  return out;
}

}  // namespace fc::core::statements
