// Lines declared as sums, differences and ratios of others: evaluated in
// order over a row and another table's figures, a base that must be above 0,
// and a misspelt figure refused rather than read as 0.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/statements/assets.h"
#include "core/statements/line_rules.h"

using namespace fc::core::statements;
using fc::core::Record;

namespace {

LineRules example() {
  LineRules l{"REPX", {}};
  l.sum("T", {"A", "-B", "ASSETS.cbbalance"})
      .sum("U", {"T", "T"})
      .ratio("P", "A", "B", 100)
      .ratio("Q", "A", "-B", 1, true);
  return l;
}

}  // namespace

TEST(LineRules, EvaluatedInOrderOverTheRowAndOtherTables) {
  Record row{{"A", 30.0}, {"B", 12.0}};
  applyLines(example(), row, [](const LineTerm& t) { return t.column == "cbbalance" ? 100.0 : -1.0; });
  EXPECT_DOUBLE_EQ(row.number("T"), 118);
  EXPECT_DOUBLE_EQ(row.number("U"), 236);
  EXPECT_DOUBLE_EQ(row.number("P"), 250);
  // -B is below 0: no base.
  EXPECT_DOUBLE_EQ(row.number("Q"), 0);

  Record noBase{{"A", 30.0}, {"B", -12.0}};
  applyLines(example(), noBase, [](const LineTerm&) { return 0.0; });
  EXPECT_DOUBLE_EQ(noBase.number("Q"), 2.5);
  EXPECT_DOUBLE_EQ(noBase.number("P"), -250);
  Record zero{{"A", 30.0}};
  applyLines(example(), zero, [](const LineTerm&) { return 0.0; });
  EXPECT_DOUBLE_EQ(zero.number("P"), 0);
  EXPECT_DOUBLE_EQ(zero.number("Q"), 0);
}

TEST(LineRules, RefusesWhatWouldReadNothing) {
  LineRules l{"REPX", {}};
  EXPECT_THROW(l.sum("T", {"ASSETS.cbbalanse"}), std::logic_error);
  EXPECT_THROW(l.sum("T", {"NOTABLE.x"}), std::logic_error);
  Record row;
  EXPECT_THROW(applyLines(example(), row), std::logic_error);
}

// A definition's totals read as lines: a term of the other table keeps its
// table, a total read as a term is the column it is stored in.
TEST(LineRules, OfAStatementDefinition) {
  std::map<std::string, const LineRule*> byColumn;
  const std::vector<LineRule> lines = linesOf(assets());
  for (const LineRule& r : lines) byColumn[r.column] = &r;
  auto termsOf = [&](const char* column) {
    std::string out;
    for (const LineTerm& t : byColumn.at(column)->terms) out += (t.sign < 0 ? "-" : "+") + t.table + "." + t.column;
    return out;
  };
  EXPECT_EQ(termsOf("tannetworth"), "+LIABILITIES.nw-ASSETS.IntAssets");
  EXPECT_EQ(byColumn.at("tolbytnw")->kind, LineRuleKind::Ratio);
  EXPECT_EQ(termsOf("tolbytnw"), "+LIABILITIES.termlia+LIABILITIES.totcurlia+ASSETS.tannetworth");
}
