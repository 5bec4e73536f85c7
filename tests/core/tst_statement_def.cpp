// The definition format on the shapes the balance-sheet statements need: totals
// shown above their parts, heading lines, totals that are only shown, figures
// read from another table's stored row, and key moves that know the cell kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"
#include "core/statements/statement_rows.h"

using namespace fc::core::statements;
using fc::core::Record;

namespace {

// Inventory is shown above raw materials, which it uses; the balance check
// reads the liabilities stored for the year.
StatementDef balanceSheetLike() {
  // The own table is named so the builder can tell a part written as "LIABILITIES.totlia" as
  // another table's column; a part naming ASSETS itself is refused, as RefusesWrongTotals checks.
  StatementDef base;
  base.table = "ASSETS";
  StatementBuilder b(std::move(base));
  // Page 0 holds ten lines in the order given, so index 1 is LblInventory and index 6 the heading.
  // The third argument lists a total's stored column, and an empty list leaves it shown only. A
  // part with a leading minus is subtracted, so LblGap is LblTotal less the liabilities' totlia.
  b.page(0)
      .item("CbBalance", "Cash and bank balances", "cbbalance")
      .sum("LblInventory", "Inventory", {{"inventory"}}, {"LblRaw", "StkInPro"})
      .sum("LblRaw", "Raw materials", {{"raw"}}, {"RawImp", "RawInd"})
      .item("RawImp", "a) Imported", "RawImp")
      .item("RawInd", "b) Indigenous", "RawInd")
      .item("StkInPro", "Stocks-in-process", "StkInPro")
      .heading("FIXED ASSETS")
      .sum("LblTotal", "TOTAL", {{"totassets"}}, {"CbBalance", "LblInventory"})
      .sum("LblGap", "ASSETS - LIABILITIES", {{"gap"}}, {"LblTotal", "-LIABILITIES.totlia"})
      .sum("LblAsLia", "shown only", {}, {"LblGap"});
  b.page(1).item("Depr", "Depreciation", "Depr");
  // RawImp's Up jump holds only in amount cells, StkInPro's Up with an empty target is ignored,
  // and Depr's Down in a percent cell goes to the tab order. The KeyMoves cases show RawInd's Down
  // jump taken at a figure of 0 and the plain next item at 5.
  b.key("RawImp", MoveKey::Up, "StkInPro", CellKinds::Amount)
      .key("RawInd", MoveKey::Down, "Depr", CellKinds::Both, true)
      .key("StkInPro", MoveKey::Up, "")
      .keyToTabOrder("Depr", MoveKey::Down, CellKinds::Percent);
  return b.build();
}

std::string text(const StatementDef& d, const ColumnValues& c, const char* label) {
  return c.totalTexts[d.totalIndex(label)];
}

}  // namespace

TEST(StatementDef, TotalsShownAboveTheirPartsAndFiguresOfAnotherTable) {
  const StatementDef d = balanceSheetLike();
  const auto& order = d.evaluationOrder;
  // Iterators into evaluationOrder compare as positions, so the smaller one is computed earlier.
  auto position = [&](const char* label) { return std::find(order.begin(), order.end(), d.totalIndex(label)); };
  // LblRaw is worked out first though shown below LblInventory, because Inventory adds it.
  EXPECT_LT(position("LblRaw"), position("LblInventory"));
  EXPECT_EQ(d.pages[0][1].kind, PageLine::Kind::Total);
  EXPECT_EQ(d.pages[0][6].kind, PageLine::Kind::Heading);
  // The heading and totals after StkInPro are not items, so StkInPro ends page 0.
  EXPECT_EQ(d.lastItemOfPage(0), d.itemIndex("StkInPro"));
  EXPECT_EQ(d.otherTable, "LIABILITIES");
  EXPECT_EQ(d.otherColumns, std::vector<std::string>{"totlia"});
  // A figure that is not stored, or that reads the other table, is never taken as stored.
  EXPECT_TRUE(d.totals[d.totalIndex("LblTotal")].filled);
  EXPECT_FALSE(d.totals[d.totalIndex("LblGap")].filled);
  EXPECT_FALSE(d.totals[d.totalIndex("LblAsLia")].filled);
  // Five item columns plus inventory, raw, totassets and gap make nine; the heading and the
  // shown-only LblAsLia add none, and totassets comes once.
  const std::vector<std::string> stored = d.storedColumns();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "totassets"), 1);
  EXPECT_EQ(stored.size(), 9u);

  ColumnValues c = emptyColumn(d);
  c.items[d.itemIndex("RawImp")] = 100;
  std::vector<int> changed;
  recompute(d, c, nullptr, {Ref::Kind::Item, d.itemIndex("RawImp")}, &changed);
  EXPECT_EQ(text(d, c, "LblInventory"), "100.00");
  EXPECT_EQ(text(d, c, "LblGap"), "100.00");  // no liabilities row: they count 0
  // RawImp feeds LblRaw, LblInventory, LblTotal, LblGap and LblAsLia, so all five change.
  EXPECT_EQ(changed.size(), 5u);

  // The key is upper case while the part says totlia, and the figure is still found: 100 - 250
  // gives the -150 below.
  const Record liabilities{{"TOTLIA", 250.0}};
  changed.clear();
  setOtherRow(d, c, nullptr, &liabilities, &changed);
  EXPECT_TRUE(c.otherRowFound);
  EXPECT_EQ(text(d, c, "LblGap"), "-150.00");
  EXPECT_EQ(text(d, c, "LblAsLia"), "-150.00");
  // Only LblGap and LblAsLia read the other row, so just these two change.
  EXPECT_EQ(changed.size(), 2u);
  // The row stays with the column: typing on keeps reading it.
  c.items[d.itemIndex("CbBalance")] = 200;
  recompute(d, c, nullptr, {Ref::Kind::Item, d.itemIndex("CbBalance")});
  // CbBalance 200 plus inventory 100 make a total of 300, less the kept 250.
  EXPECT_EQ(text(d, c, "LblGap"), "50.00");

  // A stored row loaded against a changed other row: the stored totals stay,
  // what reads the other table follows it.
  const Record row = amountRow(d, c, 7, 2007, 2007);
  const Record less{{"totlia", 300.0}};
  // The row stores totassets 300 and gap 50; against totlia 300 the gap becomes 0, and with no
  // other row the liabilities count 0, giving 300.
  const Record again = withOtherRow(d, row, &less);
  EXPECT_EQ(again.number("gap"), 0.0);
  EXPECT_EQ(again.number("totassets"), 300.0);
  EXPECT_EQ(withOtherRow(d, row, nullptr).number("gap"), 300.0);
}

TEST(StatementBuilder, RefusesWrongTotals) {
  // Refused in turn: a part naming no line, a label used twice (thrown at once by item), two
  // totals adding each other, carriedFrom an unknown line, parts from two other tables, a part
  // from the own table, and a key aimed at an unknown item.
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").sum("T", "t", {}, {"B"}).build(), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").item("A", "a", "a"), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).sum("T", "t", {}, {"U"}).sum("U", "u", {}, {"T"}).build(), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").carriedFrom("A", "Z").build(), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).sum("T", "t", {}, {"ASSETS.x", "LIABILITIES.y"}).build(), std::logic_error);
  StatementDef own;
  own.table = "ASSETS";
  EXPECT_THROW(StatementBuilder(own).sum("T", "t", {}, {"ASSETS.x"}).build(), std::logic_error);
  EXPECT_THROW(StatementBuilder({}).item("A", "a", "a").key("A", MoveKey::Up, "Z").build(), std::logic_error);
}

struct MoveCase {
  const char* item;
  CellKind cell;
  MoveKey key;
  double value;
  KeyMove::Kind kind;
  const char* to;  // item, or nullptr
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.item << (c.cell == CellKind::Amount ? " amount " : " percent ") << (c.key == MoveKey::Up ? "Up" : "Down");
}

class KeyMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KeyMoves, FollowTheExceptionsOfTheCellKind) {
  // Static, so the definition is built once for every case.
  static const StatementDef d = balanceSheetLike();
  const MoveCase c = GetParam();
  const KeyMove m = d.keyMove(d.itemIndex(c.item), c.cell, c.key, c.value);
  EXPECT_EQ(m.kind, c.kind);
  // With no target named, the move lands on firstItem for NextColumn and on -1 otherwise.
  EXPECT_EQ(m.item, c.to ? d.itemIndex(c.to) : (c.kind == KeyMove::Kind::NextColumn ? d.firstItem : -1));
}

using K = KeyMove::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMoves,
    ::testing::Values(MoveCase{"RawImp", CellKind::Amount, MoveKey::Up, 0, K::Cell, "StkInPro"},
                      MoveCase{"RawImp", CellKind::Percent, MoveKey::Up, 0, K::Cell, "CbBalance"},
                      MoveCase{"RawImp", CellKind::Amount, MoveKey::Down, 0, K::Cell, "RawInd"},
                      MoveCase{"RawInd", CellKind::Percent, MoveKey::Down, 0, K::Cell, "Depr"},
                      MoveCase{"RawInd", CellKind::Amount, MoveKey::Down, 5, K::Cell, "StkInPro"},
                      MoveCase{"StkInPro", CellKind::Amount, MoveKey::Up, 0, K::Ignore, nullptr},
                      MoveCase{"StkInPro", CellKind::Amount, MoveKey::Down, 0, K::Cell, "Depr"},  // next page
                      MoveCase{"Depr", CellKind::Amount, MoveKey::Up, 0, K::Cell, "StkInPro"},
                      MoveCase{"Depr", CellKind::Amount, MoveKey::Down, 0, K::NextColumn, nullptr},
                      MoveCase{"Depr", CellKind::Percent, MoveKey::Down, 0, K::TabOrder, nullptr},
                      MoveCase{"CbBalance", CellKind::Amount, MoveKey::Up, 0, K::Ignore, nullptr}));
