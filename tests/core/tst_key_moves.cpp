// Where Enter, Down and Up lead on the three yearly statements: on to the next
// tab page and back, and from the last line to the next column.
#include <gtest/gtest.h>

#include <string>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

using namespace fc::core::statements;

// One expected key move. From the named item's cell of the given kind on def, pressing key should
// give a KeyMove of kind. When to is set, the move should land on that item.
struct MoveCase {
  const StatementDef* def;
  const char* item;
  CellKind cell;
  MoveKey key;
  KeyMove::Kind kind;
  const char* to;  // nullptr: no cell
};

// Lets gtest label a case by screen, item, cell kind and key. Any key other than Up prints as
// Down.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.def->screen << " " << c.item << (c.cell == CellKind::Amount ? " amount " : " percent ")
      << (c.key == MoveKey::Up ? "Up" : "Down");
}

class StatementKeyMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(StatementKeyMoves, LeadAcrossPagesAndColumns) {
  const MoveCase& c = GetParam();
  // itemIndex turns item names into the positions that keyMove takes and returns.
  const KeyMove m = c.def->keyMove(c.def->itemIndex(c.item), c.cell, c.key, 0);
  EXPECT_EQ(m.kind, c.kind);
  // The Ignore and TabOrder cases carry no target, so the item is compared only where to is set.
  if (c.to) {
    EXPECT_EQ(m.item, c.def->itemIndex(c.to));
  }
}

namespace {

// The three statement definitions and short names keep each case on one line.
const StatementDef* const L = &liabilities();
const StatementDef* const A = &assets();
const StatementDef* const O = &operatingStatement();
constexpr auto Amt = CellKind::Amount;
constexpr auto Pct = CellKind::Percent;
constexpr auto Up = MoveKey::Up;
constexpr auto Down = MoveKey::Down;
using K = KeyMove::Kind;

}  // namespace

// OthCurLia4 and Debentures move to each other by Down and Up, for amount and percent cells alike;
// so do TOthLia and OrdSCapital. Down from Others2 goes on to the next column at FrmAplBank, and
// Up from FrmAplBank is ignored.
INSTANTIATE_TEST_SUITE_P(Liabilities, StatementKeyMoves,
                         ::testing::Values(MoveCase{L, "OthCurLia4", Amt, Down, K::Cell, "Debentures"},
                                           MoveCase{L, "OthCurLia4", Pct, Down, K::Cell, "Debentures"},
                                           MoveCase{L, "Debentures", Pct, Up, K::Cell, "OthCurLia4"},
                                           MoveCase{L, "TOthLia", Amt, Down, K::Cell, "OrdSCapital"},
                                           MoveCase{L, "OrdSCapital", Amt, Up, K::Cell, "TOthLia"},
                                           MoveCase{L, "Others2", Amt, Down, K::NextColumn, "FrmAplBank"},
                                           MoveCase{L, "Others2", Pct, Down, K::NextColumn, "FrmAplBank"},
                                           MoveCase{L, "FrmAplBank", Amt, Up, K::Ignore, nullptr}));

// AdvSup and AdvPay, and Others4 and NonCon, are linked by Down and Up. Down from the IntAssets
// amount leads to the next column at CbBalance.
INSTANTIATE_TEST_SUITE_P(Assets, StatementKeyMoves,
                         ::testing::Values(MoveCase{A, "AdvSup", Amt, Down, K::Cell, "AdvPay"},
                                           MoveCase{A, "AdvPay", Pct, Up, K::Cell, "AdvSup"},
                                           MoveCase{A, "Others4", Amt, Down, K::Cell, "NonCon"},
                                           MoveCase{A, "NonCon", Amt, Up, K::Cell, "Others4"},
                                           MoveCase{A, "IntAssets", Amt, Down, K::NextColumn, "CbBalance"},
                                           // The percentage of the last line has no move of its own.
                                           MoveCase{A, "IntAssets", Pct, Down, K::TabOrder, nullptr}));

// Oth_Ded leads on to Raw_Imp, and the stock and expense pairs are linked both ways. Down from the
// Div_Rate percentage goes to the next column at Dom_Sales, and Up from Dom_Sales is ignored.
INSTANTIATE_TEST_SUITE_P(OperatingStatement, StatementKeyMoves,
                         ::testing::Values(MoveCase{O, "Oth_Ded", Amt, Down, K::Cell, "Raw_Imp"},
                                           MoveCase{O, "Op_Stk_Process", Pct, Down, K::Cell, "Cls_Stk_Process"},
                                           MoveCase{O, "Cls_Stk_Process", Amt, Up, K::Cell, "Op_Stk_Process"},
                                           MoveCase{O, "NO_Exp4", Amt, Down, K::Cell, "Prov_Tax"},
                                           MoveCase{O, "Prov_Tax", Pct, Up, K::Cell, "NO_Exp4"},
                                           MoveCase{O, "Div_Rate", Pct, Down, K::NextColumn, "Dom_Sales"},
                                           MoveCase{O, "Dom_Sales", Amt, Up, K::Ignore, nullptr}));
