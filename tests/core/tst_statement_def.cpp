// The definition format on the shapes the balance-sheet screens need: totals
// shown above their parts, heading lines, totals that are only shown, and
// figures brought from another table's stored rows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"

using namespace fc::core::statements;

namespace {

// Inventory is shown above raw materials, which it uses; the balance check
// compares with assets stored elsewhere.
StatementDef balanceSheetLike() {
  StatementDef base;
  base.table = "ASSETS";
  base.lastLine = LastLineRule::NextShown;
  StatementBuilder b(std::move(base));
  b.page(0)
      .item("CbBalance", "Cash and bank balances", "cbbalance")
      .sum("LblInventory", "Inventory", {{"inventory"}}, {"LblRaw", "StkInPro"}, "raw + StkInPro")
      .sum("LblRaw", "Raw materials", {{"raw"}}, {"RawImp", "RawInd"}, "RawImp + RawInd")
      .item("RawImp", "a) Imported", "RawImp")
      .item("RawInd", "b) Indigenous", "RawInd")
      .item("StkInPro", "Stocks-in-process", "StkInPro")
      .heading("FIXED ASSETS")
      .sum("LblTotal", "TOTAL", {{"totassets"}}, {"CbBalance", "LblInventory"}, "CbBalance + inventory")
      .external("LblAsLia", "ASSETS - LIABILITIES", {}, {"LblTotal"}, "stored liabilities - total");
  return b.build();
}

}  // namespace

TEST(StatementDef, TotalsShownAboveTheirParts) {
  const StatementDef d = balanceSheetLike();
  // Evaluation puts raw materials before the inventory that uses it.
  const auto& order = d.evaluationOrder;
  EXPECT_LT(std::find(order.begin(), order.end(), d.totalIndex("LblRaw")) - order.begin(),
            std::find(order.begin(), order.end(), d.totalIndex("LblInventory")) - order.begin());
  EXPECT_EQ(d.pages[0][1].kind, PageLine::Kind::Total);
  EXPECT_EQ(d.pages[0][6].kind, PageLine::Kind::Heading);
  EXPECT_EQ(d.lastItemOfPage(0), d.itemIndex("StkInPro"));
  const std::vector<std::string> stored = d.storedColumns();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "totassets"), 1);
  EXPECT_EQ(stored.size(), 7u);  // the balance check is not stored

  ColumnValues c = emptyColumn(d);
  const ExternalTotal liabilities = [](int, const ColumnValues& col) { return 500 - col.totals[2]; };
  c.items[d.itemIndex("RawImp")] = 100;
  std::vector<int> changed;
  recompute(d, c, nullptr, {Ref::Kind::Item, d.itemIndex("RawImp")}, &changed, liabilities);
  EXPECT_EQ(c.totalTexts[d.totalIndex("LblRaw")], "100.00");
  EXPECT_EQ(c.totalTexts[d.totalIndex("LblInventory")], "100.00");
  EXPECT_EQ(c.totalTexts[d.totalIndex("LblTotal")], "100.00");
  EXPECT_EQ(c.totalTexts[d.totalIndex("LblAsLia")], "400.00");
  EXPECT_EQ(changed.size(), 4u);
}

TEST(StatementBuilder, RefusesWrongFormulas) {
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").sum("T", "t", {}, {"B"}, "").build(), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").item("A", "a", "a"), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).sum("T", "t", {}, {"U"}, "").sum("U", "u", {}, {"T"}, "").build(),
               std::logic_error);
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").carriedFrom("A", "Z").build(), std::logic_error);
}
