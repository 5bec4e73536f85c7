/*
 * Tests the comparative statement's current-assets and current-liabilities rows. Each test fills a
 * StatementInput for a range of years with per-year rows of the operating statement, the
 * balance-sheet tables and the calculation area. It then calls the compute function and reads
 * named figures off the returned Records. The figures pinned down are months shown only where the
 * year's flow is positive, totals rounded from unrounded parts, rounding half to even, and the
 * AYEAR label of each row.
 */
#include <gtest/gtest.h>

#include "core/statements/comparative_statement.h"
#include "statement_builder.h"

using namespace fc::core;
using fc::test::statementInput;
using fc::test::yearRow;

// Imported raw material has stock of 40 but raw_imp consumption of 0, so its months F1AII stay 0.
// Indigenous raw material has consumption of 100, so F1BII takes the calculation area's 3.6.
TEST(CurrentAssets, MonthsOnlyWhereTheFlowIsPositive) {
  StatementInput in = statementInput(2007, 2007, 1);
  in.oprstat = {yearRow(2007, {{"raw_imp", 0}, {"raw_ind", 100}, {"total1", 500}})};
  in.assets = {yearRow(2007, {{"RawImp", 40}, {"RawInd", 30}, {"Receivables", 70}})};
  in.calcArea = {yearRow(2007, {{"F1", 9.99}, {"F6", 3.6}, {"F31", 1.68}})};
  const Record r = computeCurrentAssets(in)[0];
  EXPECT_EQ(r.number("F1AI"), 40);
  EXPECT_EQ(r.number("F1AII"), 0);  // stock shown, no consumption: 0 months
  EXPECT_EQ(r.number("F1BII"), 3.6);
  EXPECT_EQ(r.number("F5II"), 1.68);
  // F9 adds the amounts 40 + 30 + 70 = 140.
  EXPECT_EQ(r.number("F9"), 140);
  EXPECT_EQ(r.text("AYEAR"), "2007-2008 Curr Year");
}

TEST(CurrentAssets, TotalsFromUnroundedParts) {
  StatementInput in = statementInput(2008, 2008, 2);  // whole units
  in.assets = {yearRow(2008, {{"cbbalance", 0.5}, {"Investments", 0.5}, {"InDef", 0.4}, {"AdvPay", 0.2}})};
  const Record r = computeCurrentAssets(in)[0];
  EXPECT_EQ(r.number("F8I"), 0);  // half to even
  EXPECT_EQ(r.number("F8II"), 0);
  EXPECT_EQ(r.number("F8III"), 0);
  EXPECT_EQ(r.number("F8IV"), 0);
  EXPECT_EQ(r.number("F8"), 2);  // 1.6
  EXPECT_EQ(r.number("F9"), 2);
  EXPECT_EQ(r.text("AYEAR"), "2008-2009 Following Yr Proj.");
}

// Two years are computed. In 2006, total4 is 0, so that row's creditors months stay 0 even though
// F41 holds 4.
TEST(CurrentLiabilities, LinesTotalsAndCreditorsMonths) {
  StatementInput in = statementInput(2006, 2007, 1);
  in.oprstat = {yearRow(2006, {{"total4", 0}}), yearRow(2007, {{"total4", 300}})};
  in.liabilities = {yearRow(2006, {{"sundry", 10}}), yearRow(2007, {{"sundry", 50},
                                                                    {"advpay", 5},
                                                                    {"provtax", 3},
                                                                    {"othlia", 2},
                                                                    {"borrowing", 7},
                                                                    {"dividend", 1},
                                                                    {"deposits", 4},
                                                                    {"OthCurLia1", 1},
                                                                    {"OthCurLia4", 0.255}})};
  in.calcArea = {yearRow(2006, {{"F41", 4}}), yearRow(2007, {{"F41", 2.14}})};
  const auto rows = computeCurrentLiabilities(in);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number("F10II"), 0);  // nothing consumed that year
  EXPECT_EQ(rows[0].text("AYEAR"), "2006-2007 Last Year");
  const Record& r = rows[1];
  EXPECT_EQ(r.number("F10I"), 50);
  EXPECT_EQ(r.number("F10II"), 2.14);
  EXPECT_EQ(r.number("F12"), 5);
  EXPECT_EQ(r.number("F13D"), 1.26);  // 1.255 half to even
  // F13 carries F13D's rounded 1.26, not the raw 1.255.
  EXPECT_EQ(r.number("F13"), 13.26);
  EXPECT_EQ(r.number("F14"), 73.26);
}
