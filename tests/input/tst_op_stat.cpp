// FrmOpStat driven as a user drives it: choosing a company, typing, switching
// the calculation mode, saving and reopening.
#include <QAbstractItemView>
#include <QFrame>
#include <QScrollBar>
#include <QTabWidget>

#include "data/row_versions.h"
#include "opstat_fixture.h"
#include "support/test_main.h"

using namespace fc;
using fc::test::OpStatFixture;

// Each slot builds its own OpStatFixture and company, so no test depends on rows or screen state
// left by another. A slot ending in _data feeds rows to the slot of the same name.
class TstOpStat : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void columnsFramesAndLabels_data();
  void columnsFramesAndLabels();
  void saveWritesEveryColumn_data();
  void saveWritesEveryColumn();
  void totalsFollowTheTyping();
  void leaveFormats_data();
  void leaveFormats();
  void percentageProjection();
  void zeroAmountLeavesThePercentage();
  void openingStocksCarriedForward();
  void lastLineItemMovesOnThenBack_data();
  void lastLineItemMovesOnThenBack();
  void savedAndReopened();
  void rowsPlacedByTheirYear();
  void saveFailureChangesNothing();
  void saveTakesTheSumBeingTyped();
  void messages();
  void f2OpensTheCompanyMaster();
  void closingAsksToSaveChanges_data();
  void closingAsksToSaveChanges();
  void companyTakenFromTheListWithTheMouse();
  void anotherUsersSaveIsNeverReplacedSilently();
};

// Company type 1 gets columns 0 to 5, from 2005-2006 to 2010-2011, and ten frames that need one
// step of scrolling. Type 2 drops the two past years: it starts at column 2 and frame 3, and its
// scroll range is 0.
void TstOpStat::columnsFramesAndLabels_data() {
  QTest::addColumn<int>("cmptype");
  QTest::addColumn<QList<int>>("frames");
  QTest::addColumn<QList<int>>("columns");
  QTest::addColumn<int>("scrollMax");
  QTest::addRow("existing") << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{0, 1, 2, 3, 4, 5} << 1;
  QTest::addRow("new") << 2 << QList<int>{3, 4, 5, 6, 7, 8, 9} << QList<int>{2, 3, 4, 5} << 0;
}

void TstOpStat::columnsFramesAndLabels() {
  QFETCH(int, cmptype);
  QFETCH(QList<int>, frames);
  QFETCH(QList<int>, columns);
  QFETCH(int, scrollMax);
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, cmptype);
  auto* w = f.open(1);
  QCOMPARE(w->state(), input::YearColumnScreen::State::NewEntry);
  // All 28 frame slots of each of the three pages are checked. A slot counts as shown only if it
  // exists and is not hidden, so a frame outside the list may be missing or only hidden.
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 28; ++i) {
      QFrame* fr = w->frame(p, i);
      QCOMPARE(fr != nullptr && !fr->isHidden(), frames.contains(i));
    }
    QCOMPARE(w->scrollBar(p)->maximum(), scrollMax);
    // Scrolling to the end and back must restore the layout. The first listed frame returns to x 0
    // and the next sits exactly one kFrameWidth to its right.
    w->scrollBar(p)->setValue(scrollMax);
    w->scrollBar(p)->setValue(0);
    QCOMPARE(w->frame(p, frames.first())->x(), 0);  // the first shown frame at the left edge
    QCOMPARE(w->frame(p, frames.at(1))->x(), input::YearColumnScreen::kFrameWidth);
  }
  for (int k = 0; k < 6; ++k) {
    // Year labels start at 2005-2006 in column 0, so column 2 reads 2007-2008. The label set
    // numbered from 30 must exist for exactly the same columns as the first set.
    auto* year = w->findChild<QLabel*>(QStringLiteral("LblYear_%1").arg(k));
    QCOMPARE(year != nullptr, columns.contains(k));
    if (year) QCOMPARE(year->text(), QStringLiteral("%1-%2").arg(2005 + k).arg(2006 + k));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("LblYear_%1").arg(30 + k)) != nullptr, columns.contains(k));
  }
  // The first line item of the first saved column has the focus.
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(QStringLiteral("TxtDom_Sales"), columns.first()));
  // Percentage mode enables the percentage frames only.
  f.host.mode = entry::CalcMode::Percentage;
  // AmtPer reads the mode from the host, so host.mode is set before the call. The ternary picks
  // frame 1 when the layout starts at frame 0 (type 1) and frame 3 when it starts at frame 3 (type
  // 2).
  w->AmtPer();
  QVERIFY(!w->frame(1, frames.first() == 0 ? 1 : 3)->isEnabled());
  QVERIFY(w->frame(1, 4)->isEnabled());
}

// In both cases the percentage rows end at 2009 while the amount rows reach 2010. Type 1 also has
// no percentage row for 2005.
void TstOpStat::saveWritesEveryColumn_data() {
  QTest::addColumn<int>("cmptype");
  QTest::addColumn<QList<int>>("amountYears");
  QTest::addColumn<QList<int>>("percentYears");
  QTest::addRow("existing") << 1 << QList<int>{2005, 2006, 2007, 2008, 2009, 2010}
                            << QList<int>{2006, 2007, 2008, 2009};
  QTest::addRow("new") << 2 << QList<int>{2007, 2008, 2009, 2010} << QList<int>{2007, 2008, 2009};
}

void TstOpStat::saveWritesEveryColumn() {
  QFETCH(int, cmptype);
  QFETCH(QList<int>, amountYears);
  QFETCH(QList<int>, percentYears);
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, cmptype);
  f.open(1);
  // Column 2 is 2007-2008 in both layouts. That is the current year, so the 2007 row checked below
  // is the one labelled Curr Year.
  f.type(QStringLiteral("TxtDom_Sales"), 2, QStringLiteral("500"));
  f.button("CmdSave")->click();
  // An empty asked list means Save raised no dialog of any kind.
  QVERIFY(f.messages.asked.isEmpty());
  const auto a = f.rows(1, QStringLiteral("A"));
  const auto p = f.rows(1, QStringLiteral("P"));
  QList<int> ay, py;
  // The year lists are compared whole, so this relies on f.rows returning the rows in year order.
  for (const auto& r : a) ay << int(r.number(QStringLiteral("year1")));
  for (const auto& r : p) py << int(r.number(QStringLiteral("year1")));
  QCOMPARE(ay, amountYears);
  QCOMPARE(py, percentYears);
  // Y1 must repeat year1 in every amount row. With only domestic sales typed, the 2007 row carries
  // 500 in dom_sales, total2 and netp alike, and 100 in rp/np.
  for (const auto& r : a) {
    const int y = int(r.number(QStringLiteral("year1")));
    QCOMPARE(int(r.number(QStringLiteral("Y1"))), y);
    if (y == 2007) {
      QCOMPARE(r.text(QStringLiteral("AYEAR")), QStringLiteral("2007-2008 Curr Year"));
      QCOMPARE(r.number(QStringLiteral("dom_sales")), 500.0);
      QCOMPARE(r.number(QStringLiteral("total2")), 500.0);
      QCOMPARE(r.number(QStringLiteral("netp")), 500.0);
      QCOMPARE(r.number(QStringLiteral("rp/np")), 100.0);
    }
  }
  // Percentage rows label their year with the bare number rather than a span like 2007-2008. An
  // untyped percentage is stored as NULL, not 0.
  QCOMPARE(p.front().text(QStringLiteral("AYEAR")), QString::number(percentYears.first()));
  QCOMPARE(p.front().value(QStringLiteral("%age")).isNull(), true);
  // A successful save moves the screen to Display: cells become read-only, Edit is offered and
  // Save is withdrawn.
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
  QVERIFY(f.cell(QStringLiteral("TxtDom_Sales"), 2)->isReadOnly());
  QVERIFY(f.button("CmdEdit")->isEnabled());
  QVERIFY(!f.button("CmdSave")->isEnabled());
}

void TstOpStat::totalsFollowTheTyping() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  // Column 0 sums 1000 + 200 + 50 = 1250 for total 1. Total 2 then takes off 100 of duty and 50 of
  // other deductions: 1250 − 100 − 50 = 1100.
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("1000"));
  f.type(QStringLiteral("TxtExp_Sales"), 0, QStringLiteral("200"));
  f.type(QStringLiteral("TxtOth_Income1"), 0, QStringLiteral("50"));
  f.type(QStringLiteral("TxtExc_Duty"), 0, QStringLiteral("100"));
  f.type(QStringLiteral("TxtOth_Ded"), 0, QStringLiteral("50"));
  QCOMPARE(f.total(1, 0), QStringLiteral("1250.00"));
  QCOMPARE(f.total(2, 0), QStringLiteral("1100.00"));
  QCOMPARE(f.total(20, 0), QStringLiteral("100.00%"));
  // An arithmetic expression is evaluated when the cell is left: 1200 + 350 − 75 − 250 = 1225,
  // shown with two decimals. Total 2 of column 1 takes that value.
  f.type(QStringLiteral("TxtDom_Sales"), 1, QStringLiteral("1200+350-75-250"));
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 1)->text(), QStringLiteral("1225.00"));
  QCOMPARE(f.total(2, 1), QStringLiteral("1225.00"));
  // Typing duty into column 1 changes total 3 of column 1 only. Column 0's total 3 stays at 0.00.
  f.type(QStringLiteral("TxtExc_Duty"), 1, QStringLiteral("15"));
  QCOMPARE(f.total(3, 1), QStringLiteral("10.00"));
  QCOMPARE(f.total(3, 0), QStringLiteral("0.00"));
  // Net profit 0 gives a ratio of 0.00%; the dividend rate is not an amount.
  f.type(QStringLiteral("TxtProv_Tax"), 1, QStringLiteral("1210"));
  // Column 1 now holds 1225 of sales less 15 of duty less 1210 of tax, which leaves exactly 0.
  // This is the zero case of the ratio in total 20.
  QCOMPARE(f.total(20, 1), QStringLiteral("0.00%"));
  // In column 2, total 19 is the 200 of sales less the 50 typed as equity, which gives 150. Total
  // 20 is 150 of 200, which is 75.00%.
  f.type(QStringLiteral("TxtDom_Sales"), 2, QStringLiteral("200"));
  f.type(QStringLiteral("TxtEquity"), 2, QStringLiteral("50"));
  f.type(QStringLiteral("TxtDiv_Rate"), 2, QStringLiteral("10"));
  // The growth check after these lines compares column 1 with column 0: (1225 − 1000) / 1000 gives
  // 22.50 per cent.
  QCOMPARE(f.total(18, 2), QStringLiteral("200.00"));
  QCOMPARE(f.total(19, 2), QStringLiteral("150.00"));
  QCOMPARE(f.total(20, 2), QStringLiteral("75.00%"));
  // Growth percentages follow the amounts while figures are entered.
  QCOMPARE(f.cell(QStringLiteral("PerDom_Sales"), 1)->text(), QStringLiteral("22.50"));
}

// Export sales drop the leading zero of a fraction, while domestic sales keep it. A lone minus
// counts as zero. Trailing letters are discarded and the number before them is kept.
void TstOpStat::leaveFormats_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addRow("export sales") << "TxtExp_Sales"
                                << "0.5"
                                << ".50";
  QTest::addRow("domestic sales") << "TxtDom_Sales"
                                  << "0.5"
                                  << "0.50";
  QTest::addRow("lone minus") << "TxtSelling"
                              << "-"
                              << "0.00";
  QTest::addRow("letters refused") << "TxtGen_Exp"
                                   << "12abc"
                                   << "12.00";
}

void TstOpStat::leaveFormats() {
  QFETCH(QString, item);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  // Every row types into column 0 of a type 1 company, so only the item differs between cases.
  f.type(item, 0, typed);
  QCOMPARE(f.cell(item, 0)->text(), shown);
}

// Type 2 starts at column 2. The 100 typed there is the base from which the percentages project.
void TstOpStat::percentageProjection() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 2);
  f.open(1);
  f.type(QStringLiteral("TxtDom_Sales"), 2, QStringLiteral("100"));
  // The percentage column beside 2008-2009 says what it holds in each mode.
  auto* head = f.screen->findChild<QLabel*>(QStringLiteral("LblPerHead_3"));
  QVERIFY(head);
  QCOMPARE(head->text(), QStringLiteral("% change over 2007-2008"));
  QCOMPARE(f.cell(QStringLiteral("PerDom_Sales"), 3)->toolTip(),
           QStringLiteral("Amount entry: the change of 2008-2009 over 2007-2008, in per cent."));
  // The mode switch relabels the same heading object, so the head pointer fetched before AmtPer is
  // still the one checked after it.
  f.host.mode = entry::CalcMode::Percentage;
  f.screen->AmtPer();
  QCOMPARE(head->text(), QStringLiteral("% growth to 2009-2010"));
  QCOMPARE(f.cell(QStringLiteral("PerDom_Sales"), 3)->toolTip(),
           QStringLiteral("Percentage entry: the growth typed here is applied to 2008-2009 to reach 2009-2010."));
  QCOMPARE(f.screen->findChild<QLabel*>(QStringLiteral("LblPerHead_33"))->text(), head->text());  // every page

  // Typed and copied percentages show two decimals.
  f.type(QStringLiteral("PerDom_Sales"), 2, QStringLiteral("10"));
  // The 10 typed in column 2 is copied into columns 3 and 4. Each column's percentage grows the
  // next column: 100 × 1.1 = 110, 110 × 1.1 = 121, and 121 × 1.1 = 133.10 in column 5.
  for (int k = 2; k <= 4; ++k) QCOMPARE(f.cell(QStringLiteral("PerDom_Sales"), k)->text(), QStringLiteral("10.00"));
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 3)->text(), QStringLiteral("110.00"));
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 4)->text(), QStringLiteral("121.00"));
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 5)->text(), QStringLiteral("133.10"));
  // Total 1 of column 5 is just the projected sales, because nothing else was typed.
  QCOMPARE(f.total(1, 5), QStringLiteral("133.10"));
  QCOMPARE(f.total(3, 4), QStringLiteral("10.00"));
}

// On a type 2 company, 120 over 100 gives 20.00. Typing 0 afterwards does not turn this into −100;
// the old percentage stays.
void TstOpStat::zeroAmountLeavesThePercentage() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 2);
  f.open(1);
  f.type(QStringLiteral("TxtSelling"), 2, QStringLiteral("100"));
  f.type(QStringLiteral("TxtSelling"), 3, QStringLiteral("120"));
  QCOMPARE(f.cell(QStringLiteral("PerSelling"), 3)->text(), QStringLiteral("20.00"));
  f.type(QStringLiteral("TxtSelling"), 3, QStringLiteral("0"));
  QCOMPARE(f.cell(QStringLiteral("PerSelling"), 3)->text(), QStringLiteral("20.00"));
  // Emptying the column before makes the growth fail; the old text stays.
  f.type(QStringLiteral("TxtSelling"), 3, QStringLiteral("150"));
  // The 150 typed just before already set column 3's growth to 50.00 over 100. clear() then
  // empties column 2 directly, and that 50.00 survives the empty base.
  f.cell(QStringLiteral("TxtSelling"), 2)->clear();
  QCOMPARE(f.cell(QStringLiteral("PerSelling"), 3)->text(), QStringLiteral("50.00"));
}

// Type 2 starts at column 2, so column 2 is the first column whose opening stock is typed. The
// columns after it receive their opening stock from the column before.
void TstOpStat::openingStocksCarriedForward() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 2);
  f.open(1);
  f.type(QStringLiteral("TxtOp_Stk_Process"), 2, QStringLiteral("30"));
  QVERIFY(!f.cell(QStringLiteral("TxtOp_Stk_Process"), 2)->isReadOnly());  // the first saved column is typed
  f.type(QStringLiteral("TxtCls_Stk_Process"), 2, QStringLiteral("40"));
  f.type(QStringLiteral("TxtCls_Stk_Goods"), 2, QStringLiteral("70"));
  // Carried forward in the amount format, as typed figures show once entered.
  QLineEdit* op = f.cell(QStringLiteral("TxtOp_Stk_Process"), 3);
  // The 40 shown is column 2's closing stock of work in process. The cell cannot be typed into,
  // and total 7 of column 3 counts it.
  op->setFocus();
  QTRY_VERIFY(op->hasFocus());
  QCOMPARE(op->text(), QStringLiteral("40.00"));
  QVERIFY(op->isReadOnly());
  QCOMPARE(f.total(7, 3), QStringLiteral("40.00"));
  // Finished goods carry forward the same way: column 2's closing 70 becomes column 3's opening.
  // QTRY waits for the text once the cell has the focus.
  f.cell(QStringLiteral("TxtOp_Stk_Goods"), 3)->setFocus();
  QTRY_COMPARE(f.cell(QStringLiteral("TxtOp_Stk_Goods"), 3)->text(), QStringLiteral("70.00"));
  // A corrected closing stock renews the opening stock after it.
  f.type(QStringLiteral("TxtCls_Stk_Process"), 2, QStringLiteral("45"));
  // The opening cell already has the focus, yet it updates without being entered again, and total
  // 7 follows to 45.
  QCOMPARE(op->text(), QStringLiteral("45.00"));
  QCOMPARE(f.total(7, 3), QStringLiteral("45.00"));
}

// first is the first saved column: 0 for type 1, and 2 for type 2, which has no past-year columns.
void TstOpStat::lastLineItemMovesOnThenBack_data() {
  QTest::addColumn<int>("cmptype");
  QTest::addColumn<int>("first");
  // Two past years, the current year and five projections: columns 0 to 7.
  QTest::addRow("existing company") << 1 << 0;
  QTest::addRow("new company") << 2 << 2;
}

void TstOpStat::lastLineItemMovesOnThenBack() {
  QFETCH(int, cmptype);
  QFETCH(int, first);
  OpStatFixture f;
  // Five projection years here, instead of the three used elsewhere, give eight columns in all.
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 5, 2007, cmptype);
  auto* w = f.open(1);
  // Enter and Down in the last line item reach every column up to the last
  // projected year, then go back to the first saved one.
  for (int k = first; k <= 7; ++k) {
    // Odd columns use Down and even ones use Return, so both keys are exercised. This includes the
    // wrap from column 7 back to first.
    const int key = k % 2 ? Qt::Key_Down : Qt::Key_Return;
    QLineEdit* last = f.cell(QStringLiteral("TxtDiv_Rate"), k);
    // The dividend rate lives on page 2, so that page is made current before focusing the cell.
    // Arriving at sales must bring page 0 back.
    w->tabs()->setCurrentIndex(2);
    last->setFocus();
    QTRY_VERIFY(last->hasFocus());
    QTest::keyClick(last, Qt::Key(key));
    QLineEdit* next = f.cell(QStringLiteral("TxtDom_Sales"), k < 7 ? k + 1 : first);
    QTRY_COMPARE(QApplication::focusWidget(), next);
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QVERIFY2(next->visibleRegion().boundingRect().width() > 0, "the column is scrolled into view");
  }
  // Pages change at their last and first line items.
  QLineEdit* op = f.cell(QStringLiteral("TxtOp_Stk_Process"), first);
  // The work-in-process opening stock is the last item of page 0, and its closing stock is the
  // first item of page 1. Down and Up therefore cross between those two pages.
  op->setFocus();
  QTest::keyClick(op, Qt::Key_Down);
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(QStringLiteral("TxtCls_Stk_Process"), first));
  QCOMPARE(w->tabs()->currentIndex(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(QStringLiteral("TxtOp_Stk_Process"), first));
  QCOMPARE(w->tabs()->currentIndex(), 0);
}

// Column 0 is 2005-2006 for type 1. On reopening, total 7 rebuilds as 300 of raw materials plus 20
// of opening stock, which is 320.
void TstOpStat::savedAndReopened() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.type(QStringLiteral("TxtRaw_Imp"), 0, QStringLiteral("300"));
  f.type(QStringLiteral("TxtOp_Stk_Process"), 0, QStringLiteral("20"));
  f.type(QStringLiteral("TxtDom_Sales"), 1, QStringLiteral("0"));
  f.button("CmdSave")->click();
  // Reopening a company that has stored rows lands in Display, not NewEntry.
  f.open(1);
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
  QCOMPARE(f.total(7, 0), QStringLiteral("320.00"));
  QCOMPARE(f.cell(QStringLiteral("TxtRaw_Imp"), 0)->text(), QStringLiteral("300.00"));
  // Stored zeros show as empty cells and are saved as 0.
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 1)->text(), QString());
  QVERIFY(f.cell(QStringLiteral("TxtRaw_Imp"), 0)->isReadOnly());
  // Edit is needed to make the cells writable. Saving again while column 1's cell is blank must
  // keep 0, not NULL, in the 2006 row.
  f.button("CmdEdit")->click();
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Editing);
  QVERIFY(!f.cell(QStringLiteral("TxtRaw_Imp"), 0)->isReadOnly());
  f.button("CmdSave")->click();
  const auto a = f.rows(1, QStringLiteral("A"));
  // There are six rows, one for each column from 2005 to 2010, and saving twice adds no
  // duplicates.
  QCOMPARE(a.size(), size_t(6));
  QCOMPARE(a[1].value(QStringLiteral("dom_sales")).toDouble(), 0.0);
  QVERIFY(!a[1].value(QStringLiteral("dom_sales")).isNull());
  QCOMPARE(a[0].number(QStringLiteral("total7")), 320.0);
}

void TstOpStat::rowsPlacedByTheirYear() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  // The rows are written through YearlyTable directly, bypassing the screen, to test how stored
  // years are mapped onto columns.
  data::YearlyTable t(f.ctx.db, QStringLiteral("OPRSTAT"));
  // Each row carries only the company number, the year, the A marker, one sales figure and its
  // total 1.
  auto row = [](int year, double sales) {
    data::Row r;
    r.set(QStringLiteral("cmpno"), 1);
    r.set(QStringLiteral("year1"), year);
    r.set(QStringLiteral("AMTPER"), QStringLiteral("A"));
    r.set(QStringLiteral("dom_sales"), sales);
    r.set(QStringLiteral("total1"), sales);
    return r;
  };
  // 2003 has no column; 2006 belongs in column 1, not in column 0.
  t.save({row(2003, 7), row(2006, 600)});
  f.open(1);
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 0)->text(), QString());
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 1)->text(), QStringLiteral("600.00"));
  QCOMPARE(f.total(1, 1), QStringLiteral("600.00"));
  // Edit and save: columns without a stored row are added, 2003 is left alone.
  f.button("CmdEdit")->click();
  f.type(QStringLiteral("TxtDom_Sales"), 2, QStringLiteral("700"));
  f.button("CmdSave")->click();
  QVERIFY(f.messages.asked.isEmpty());
  const auto a = f.rows(1, QStringLiteral("A"));
  // There are seven rows in year order. The 2003 row stays untouched at index 0, then come 2005 to
  // 2010, with 2006 still 600 and 2007 holding the 700 just typed.
  QCOMPARE(a.size(), size_t(7));
  QCOMPARE(a[0].number(QStringLiteral("dom_sales")), 7.0);
  QCOMPARE(a[2].number(QStringLiteral("dom_sales")), 600.0);
  QCOMPARE(a[3].number(QStringLiteral("dom_sales")), 700.0);
}

void TstOpStat::saveFailureChangesNothing() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  // The trigger aborts only the insert for 2010, the last of type 1's six columns, so the rows for
  // earlier years are reached before the failure.
  QSqlQuery q(f.ctx.db);
  QVERIFY(
      q.exec(QStringLiteral("CREATE TRIGGER refuse_add BEFORE INSERT ON OPRSTAT WHEN NEW.year1 = 2010 "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
  f.open(1);
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("100"));
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.asked.size(), 1);
  // There is exactly one message, and it is critical. The unfiltered row query then finds nothing,
  // so the whole save was undone. The screen stays in NewEntry with Save enabled and the typed
  // figure kept.
  QVERIFY(f.messages.last().text.startsWith(QStringLiteral("The figures could not be saved")));
  QCOMPARE(f.messages.last().icon, entry::MsgIcon::Critical);
  QVERIFY(f.rows(1, {}).empty());
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::NewEntry);
  QVERIFY(f.button("CmdSave")->isEnabled());
  QCOMPARE(f.cell(QStringLiteral("TxtDom_Sales"), 0)->text(), QStringLiteral("100.00"));

  // Stored rows being rewritten stay as they were when a later row fails.
  QVERIFY(q.exec(QStringLiteral("DROP TRIGGER refuse_add")));
  // With the trigger dropped, the same screen saves normally. This shows the failed attempt left
  // it able to try again.
  f.button("CmdSave")->click();
  QCOMPARE(f.rows(1, QStringLiteral("A")).size(), size_t(6));
  // The second trigger refuses updates to the 2010 row, so rewriting the stored rows fails part
  // way through.
  QVERIFY(
      q.exec(QStringLiteral("CREATE TRIGGER refuse_change BEFORE UPDATE ON OPRSTAT WHEN NEW.year1 = 2010 "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
  f.button("CmdEdit")->click();
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("200"));
  // A row whose figures are unchanged is not rewritten: 2010's is changed too.
  f.type(QStringLiteral("TxtDom_Sales"), 5, QStringLiteral("300"));
  f.button("CmdSave")->click();
  // Only one new message appears. The stored 100 of 2005 survives even though that row was changed
  // too, and the screen stays in Editing.
  QCOMPARE(f.messages.asked.size(), 2);
  QCOMPARE(f.rows(1, QStringLiteral("A")).front().number(QStringLiteral("dom_sales")), 100.0);
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Editing);
}

void TstOpStat::saveTakesTheSumBeingTyped() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  // The sum is typed but the cell is never left. Alt+S must evaluate 100 + 50 before saving, store
  // 150 and rewrite the cell as 150.00.
  QLineEdit* e = f.cell(QStringLiteral("TxtDom_Sales"), 0);
  // QTRY waits for the screen to put the focus in the first cell, because keyClicks sends its keys
  // to that cell.
  QTRY_VERIFY(e->hasFocus());
  QTest::keyClicks(e, QStringLiteral("100+50"));
  QTest::keyClick(e, Qt::Key_S, Qt::AltModifier);
  QTRY_COMPARE(f.rows(1, QStringLiteral("A")).size(), size_t(6));
  QCOMPARE(f.rows(1, QStringLiteral("A")).front().number(QStringLiteral("dom_sales")), 150.0);
  QCOMPARE(e->text(), QStringLiteral("150.00"));
}

void TstOpStat::messages() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  // A current company set before the screen opens must be cleared when it opens.
  f.state.currentCompany = 5;
  f.open();
  QCOMPARE(f.state.currentCompany, 0);  // no company is current until one is chosen here
  // Pressing OK with no company chosen leaves the screen in Choosing, with only an alert shown.
  f.button("CmdOk")->click();
  QCOMPARE(f.messages.last().text, QStringLiteral("No Data Found ..."));
  QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert .."));
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Choosing);
  f.choose(1);
  QCOMPARE(f.state.currentCompany, 1);
  QCOMPARE(f.state.currentCompanyName, QStringLiteral("Acme"));
  // After a save, the rows are deleted behind the screen. Edit then finds nothing, and the screen
  // stays in Display.
  f.button("CmdSave")->click();
  QSqlQuery q(f.ctx.db);
  QVERIFY(q.exec(QStringLiteral("DELETE FROM OPRSTAT")));
  f.button("CmdEdit")->click();
  QCOMPARE(f.messages.last().text, QStringLiteral("No Record for Edit ..."));
  QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert ..."));
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
}

// F2 on the company list closes this screen, records it as the one to return to, and asks the host
// to open the company master.
void TstOpStat::f2OpensTheCompanyMaster() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open();
  auto* combo = f.screen->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F2);
  // isNull confirms that the screen object is gone, not just hidden.
  QTRY_VERIFY(f.screen.isNull());
  QCOMPARE(f.state.returnScreen, QStringLiteral("FrmOpStat"));
  QTRY_COMPARE(f.host.opened, QStringList{QStringLiteral("FrmFirstInfo")});
}

// Closing with figures typed and not saved asks first: Cancel keeps the screen
// and the figures, No drops them, Yes saves them, the sum still being typed
// included. Nothing typed, nothing asked.
void TstOpStat::closingAsksToSaveChanges_data() {
  // An answer of −1 marks the case with no scripted answer, because no question is expected.
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<int>("rowsSaved");
  QTest::addRow("cancel") << "100+50" << int(entry::MsgAnswer::Cancel) << false << 0;
  QTest::addRow("no") << "100+50" << int(entry::MsgAnswer::No) << true << 0;
  QTest::addRow("yes") << "100+50" << int(entry::MsgAnswer::Yes) << true << 6;
  QTest::addRow("nothing typed") << "" << -1 << true << 0;
}

// The sum is typed without leaving the cell, so close() must evaluate it first. After Cancel the
// cell shows 150.00, and after Yes the stored figure is 150.
void TstOpStat::closingAsksToSaveChanges() {
  QFETCH(QString, typed);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(int, rowsSaved);
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  QLineEdit* e = f.cell(QStringLiteral("TxtDom_Sales"), 0);
  QTRY_VERIFY(e->hasFocus());
  QTest::keyClicks(e, typed);
  if (answer >= 0) f.messages.answers = {entry::MsgAnswer(answer)};
  // close() returns whether the screen accepted closing, which is false for the Cancel answer.
  QCOMPARE(f.screen->close(), closes);
  if (typed.isEmpty()) {
    QVERIFY(f.messages.asked.isEmpty());
    return;
  }
  // Exactly one question is asked, and it offers Yes, No and Cancel.
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Save changes?")});
  QCOMPARE(f.messages.last().buttons, entry::MsgButtons::YesNoCancel);
  const auto saved = f.rows(1, QStringLiteral("A"));
  QCOMPARE(int(saved.size()), rowsSaved);
  if (rowsSaved) QCOMPARE(saved.front().number(QStringLiteral("dom_sales")), 150.0);
  if (!closes) QCOMPARE(e->text(), QStringLiteral("150.00"));
}

// A company clicked in the dropped-down list is chosen as OK chooses it.
void TstOpStat::companyTakenFromTheListWithTheMouse() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  test::addCompany(f.ctx.db, 2, QStringLiteral("Bharat"), 3, 2007, 1);
  f.open();
  auto* combo = f.screen->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->showPopup();
  QVERIFY(combo->view()->isVisible());
  // Waiting longer than the double-click interval keeps the mouse click from pairing with any
  // earlier click into a double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex bharat = combo->model()->index(combo->findText(QStringLiteral("Bharat")), 0);
  // The click lands at the centre of the second company's row in the popup view.
  QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, combo->view()->visualRect(bharat).center());
  // NewEntry, company 2 as current and no message together show that the click chose the company
  // fully.
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::NewEntry);
  QCOMPARE(f.state.currentCompany, 2);
  QVERIFY(f.messages.asked.isEmpty());
}

// Another user saves the year behind the screen: Save asks, naming who and
// when. Cancel keeps the typed figure unsaved, Overwrite stores it, Reload
// shows theirs; on closing, Cancel keeps the screen open.
void TstOpStat::anotherUsersSaveIsNeverReplacedSilently() {
  OpStatFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("100"));
  // A first save creates the rows, and the helpers below then alter the 2005 amount row.
  f.button("CmdSave")->click();
  auto storedSales = [&f] { return f.rows(1, QStringLiteral("A")).front().number(QStringLiteral("dom_sales")); };
  // changeBehind writes through its own query, as another user's save would. It bumps ROWVER and
  // records CHGBY and CHGAT, which the prompt quotes.
  auto changeBehind = [&f](double sales) {
    QSqlQuery q(f.ctx.db);
    q.prepare(
        QStringLiteral("UPDATE OPRSTAT SET dom_sales = ?, ROWVER = ROWVER + 1, CHGBY = ?, CHGAT = ? "
                       "WHERE year1 = ? AND AMTPER = ?"));
    for (const QVariant& v :
         QVariantList{sales, QStringLiteral("asha"), QStringLiteral("2026-12-13T17:10:00Z"), 2005, QStringLiteral("A")})
      q.addBindValue(v);
    QVERIFY(q.exec());
  };
  auto sales = [&f] { return f.cell(QStringLiteral("TxtDom_Sales"), 0); };

  f.button("CmdEdit")->click();
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("200"));
  changeBehind(555);
  // Clearing the message log makes the count below cover only this save's question.
  f.messages.clear();
  f.messages.answers = {entry::MsgAnswer::Cancel};
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.asked.size(), 1);
  const entry::Message asked = f.messages.last();
  QCOMPARE(asked.buttons, entry::MsgButtons::ReloadOverwriteCancel);
  // The text names the year, the user and the change time, formatted by data::shownChangeTime. The
  // prompt therefore shows the stored CHGAT in its display form rather than raw.
  QVERIFY2(asked.text.startsWith(QStringLiteral("The figures of 2005-2006 were changed by asha ") +
                                 data::shownChangeTime(QStringLiteral("2026-12-13T17:10:00Z"))),
           qPrintable(asked.text));
  // Cancel writes nothing and keeps the edit open for another try.
  QCOMPARE(storedSales(), 555.0);
  QCOMPARE(sales()->text(), QStringLiteral("200.00"));
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Editing);
  QVERIFY(f.button("CmdSave")->isEnabled());

  // Overwrite stores the typed 200 over the other user's 555.
  f.messages.answers = {entry::MsgAnswer::Overwrite};
  f.button("CmdSave")->click();
  QCOMPARE(storedSales(), 200.0);
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);

  f.button("CmdEdit")->click();
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("300"));
  changeBehind(777);
  // Reload drops the typed 300 and shows the stored 777, leaving nothing unsaved.
  f.messages.answers = {entry::MsgAnswer::Reload};
  f.button("CmdSave")->click();
  QCOMPARE(sales()->text(), QStringLiteral("777.00"));
  QCOMPARE(storedSales(), 777.0);
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
  QVERIFY(!f.screen->unsaved());

  f.button("CmdEdit")->click();
  f.type(QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("400"));
  changeBehind(888);
  f.messages.clear();
  // Closing first asks whether to save changes, answered Yes. The save then meets the conflict,
  // answered Cancel. So close() fails, and both the typed 400 and the stored 888 stay.
  f.messages.answers = {entry::MsgAnswer::Yes, entry::MsgAnswer::Cancel};
  QVERIFY(!f.screen->close());
  QCOMPARE(f.messages.asked.size(), 2);
  QCOMPARE(sales()->text(), QStringLiteral("400.00"));
  QCOMPARE(storedSales(), 888.0);
}

// FC_TEST_MAIN supplies main for this class. The moc include below is needed because the class is
// declared with Q_OBJECT inside this .cpp file.
FC_TEST_MAIN(TstOpStat)
#include "tst_op_stat.moc"
