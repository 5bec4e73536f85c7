// A figure is named once, by a key of its table: a misspelt or undeclared
// name fails loudly wherever it is written, never reads 0.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/record.h"
#include "core/statements/assets.h"
#include "core/statements/figure_tables.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/typed_column.h"

using namespace fc::core;
using namespace fc::core::statements;

// A key constant is checked while compiling; this one reads the stored spelling.
static_assert(OPRSTAT::total2.column() == "total2");
static_assert(OPRSTAT::Key("TOTAL2") == OPRSTAT::total2);

TEST(FigureKeys, ReadTheStoredColumnInAnySpelling) {
  const Record row{{"TOTAL2", 1250.0}, {"Op_Stk_Process", 40.0}};
  EXPECT_EQ(row.number(OPRSTAT::total2), 1250);
  EXPECT_EQ(row.number(OPRSTAT::Op_Stk_Process), 40);
  // A year without a row still reads 0 by a declared name.
  EXPECT_EQ(Record().number(OPRSTAT::total2), 0);
}

TEST(FigureKeys, AnUndeclaredNameThrows) {
  EXPECT_THROW(OPRSTAT::Key("totl2"), std::logic_error);
  // A figure of another table is not one of this table's.
  EXPECT_THROW(OPRSTAT::Key("totassets"), std::logic_error);
  EXPECT_THROW(figureKey("OPRSTAT", "totl2"), std::logic_error);
  EXPECT_THROW(figureKey("NOSUCHTABLE", "total2"), std::logic_error);
  const AnyFigureKey found = figureKey("assets", "TOTASSETS");
  EXPECT_EQ(found.table, "ASSETS");
  EXPECT_EQ(found.column, "totassets");
}

TEST(FigureKeys, DefinitionsRefuseFiguresOfAnotherTableOrUndeclared) {
  StatementDef base;
  base.table = "ASSETS";
  EXPECT_THROW(StatementBuilder(base).item("Sales", "Sales", OPRSTAT::dom_sales), std::logic_error);
  EXPECT_THROW(StatementBuilder(base).sum("T", "t", {}, {"LIABILITIES.nwx"}).build(), std::logic_error);
  EXPECT_NO_THROW(StatementBuilder(base).sum("T", "t", {}, {otherTerm(LIABILITIES::nw)}).build());
}

TEST(FigureKeys, TypedDataRefusesAColumnNoItemIsStoredIn) {
  TypedColumn col(operatingStatement());
  EXPECT_THROW(col.put("dom_salse", 100), std::logic_error);
  EXPECT_THROW(col.total("LblTotal99"), std::logic_error);
  col.put("DOM_SALES", 100);
  col.recompute(nullptr, nullptr);
  EXPECT_EQ(col.total("LblTotal2"), 100);
}
