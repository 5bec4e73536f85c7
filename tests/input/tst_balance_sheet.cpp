// FrmLiabilities and FrmAssets driven as a user drives them: totals and the
// balance check following the typing, the analysis figures from the stored
// liabilities, saving and reopening, the moves between pages, and the bank
// finance print made from figures typed on the screens.
#include <QFontMetrics>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "input/assets_form.h"
#include "input/liabilities_form.h"
#include "opstat_fixture.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_grid.h"
#include "reports/jobs/report_job.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"

using namespace fc;
using fc::test::OpStatFixture;

namespace {

// The screen of the statement named "liabilities" or "assets".
struct SheetFixture : OpStatFixture {
  // Picks the factory, screen object name and table for one of the two statements; any name other
  // than "liabilities" gives the assets screen.
  explicit SheetFixture(const QString& which) {
    if (which == QLatin1String("liabilities")) {
      create = input::createLiabilities;
      screenName = QStringLiteral("FrmLiabilities");
      table = QStringLiteral("LIABILITIES");
    } else {
      create = input::createAssets;
      screenName = QStringLiteral("FrmAssets");
      table = QStringLiteral("ASSETS");
    }
  }
  // "Item=text" typed into column k, in order.
  void typeAll(const QStringList& typed, int k) {
    // Each entry is split at its first '=' into the item name, prefixed with "Txt" to name the
    // cell, and the text to type. The screen evaluates sums, so "Sundry=1200+350-75" shows
    // 1475.00.
    for (const QString& t : typed)
      type(QStringLiteral("Txt") + t.section(QLatin1Char('='), 0, 0), k, t.section(QLatin1Char('='), 1));
  }
  // Totals are labels named "<name>_<column>": LblAsLia in column 1 is "LblAsLia_1".
  QLabel* labelWidget(const QString& name, int k) const {
    return screen->findChild<QLabel*>(QStringLiteral("%1_%2").arg(name).arg(k));
  }
};

// A stored 'A' row of the other table.
void storeRow(const QSqlDatabase& db, const QString& table, int year, const QList<QPair<QString, double>>& figures) {
  // Builds one amount ('A') row for company 1 and one year, then sets only the named figures, so
  // screens reading it see those figures and nothing else.
  data::Row r;
  r.set(QStringLiteral("cmpno"), 1);
  r.set(QStringLiteral("year1"), year);
  r.set(QStringLiteral("AMTPER"), QStringLiteral("A"));
  for (const auto& [name, v] : figures) r.set(name, v);
  data::YearlyTable(db, table).save({r});
}

// The balance check is flagged by a pure red text colour in the label's palette, so a different
// shade of red would not count as flagged.
bool shownRed(const QLabel* l) {
  return l->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows its partner is
// run once for.
class TstBalanceSheet : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void totalsCascade_data();
  void totalsCascade();
  void balanceCheck();
  void derivedFigures_data();
  void derivedFigures();
  void wholeUnitCompanyTotalsFollowTyping();
  void saveWritesRowsAndReloadsThem_data();
  void saveWritesRowsAndReloadsThem();
  void saveQuestionAnsweredNo();
  void liabilitiesSaveRenewsTheAssetAnalysis();
  void keyMovesBetweenPages_data();
  void keyMovesBetweenPages();
  void bankFinancePrintFromTypedFigures();
  void messages_data();
  void messages();
  void captionsReadableAndHeadingsInView_data();
  void captionsReadableAndHeadingsInView();
};

// Each row types "Item=text" entries into column 1 and then checks "Label=shown" pairs.
void TstBalanceSheet::totalsCascade_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("expected");
  // Bills purchased (BpBd) are a part of the bank borrowings and count nowhere;
  // a deficit lowers the net worth; without stored assets the check is minus
  // the total liabilities.
  QTest::addRow("liabilities") << "liabilities"
                               << QStringList{"FrmAplBank=100",     "FrmOthBank=50", "BpBd=30",    "Borrowing=10",
                                              "Sundry=1200+350-75", "OthCurLia4=5",  "TLoans=200", "TOthLia=20",
                                              "OrdSCapital=300",    "SurPlus=-40"}
                               << QStringList{"LblSTotalA=150.00", "LblSTotalB=1490.00", "LblTotCurLia=1640.00",
                                              "LblTermLia=220.00", "LblOutLia=1860.00",  "LblNW=260.00",
                                              "LblTotLia=2120.00", "LblAsLia=-2120.00"};
  // The investments line is shown only: the two securities count once; a
  // depreciation above the gross block gives a negative net block.
  QTest::addRow("assets") << "assets"
                          << QStringList{"CbBalance=100", "Govern=5",    "FixedDep=15", "RawImp=50", "RawInd=30",
                                         "StkInPro=20",   "FinGoods=10", "SpImp=5",     "SpInd=5",   "AdvPay=10",
                                         "GrsBlock=600",  "Depr=700",    "InvSubCD=20", "NonCon=4",  "IntAssets=12"}
                          << QStringList{"LblInvestments=20.00", "LblRaw=80.00",        "LblInventory=120.00",
                                         "LblTotCAssets=250.00", "LblNetBlock=-100.00", "LblNInv=20.00",
                                         "LblTotNCAssets=24.00", "LblTotAssets=186.00", "LblTanNetWorth=-12.00",
                                         "LblNetWCap=64.00",     "LblCRatio=0.00",      "LblTOLbyTNW=0",
                                         "LblTTLbyTNW=0",        "LblAsLia=186.00"};
}

// Only column 1 is typed, so columns 0 and 2 must show equal totals; otherwise a total would be
// picking up cells from other columns. Liabilities row: 100+50 = 150; 1475+10+5 = 1490; 150+1490 =
// 1640; 200+20 = 220; 1640+220 = 1860; 300-40 = 260; 1860+260 = 2120. BpBd's 30 appears in none of
// them.
void TstBalanceSheet::totalsCascade() {
  QFETCH(QString, screen);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, expected);
  SheetFixture f(screen);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.typeAll(typed, 1);
  for (const QString& e : expected) {
    const QString name = e.section(QLatin1Char('='), 0, 0);
    QCOMPARE(f.label(name, 1), e.section(QLatin1Char('='), 1));
    // Compares the two untouched neighbours of column 1 with each other.
    QCOMPARE(f.label(name, 0), f.label(name, 2));  // a column's totals use only its own cells
  }
}

// Company 1 starts its columns at 2005, so column 0 is 2005 and column 1 is 2006. The stored 2005
// assets of 1475 make the check read assets less liabilities.
void TstBalanceSheet::balanceCheck() {
  SheetFixture f(QStringLiteral("liabilities"));
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  storeRow(f.ctx.db, QStringLiteral("ASSETS"), 2005, {{QStringLiteral("totassets"), 1475}});
  f.open(1);
  f.typeAll({QStringLiteral("Sundry=1200+350-75")}, 0);
  // Sundry 1475 against assets 1475: balanced, shown as 0.00, not red.
  QCOMPARE(f.label(QStringLiteral("LblAsLia"), 0), QStringLiteral("0.00"));
  QVERIFY(!shownRed(f.labelWidget(QStringLiteral("LblAsLia"), 0)));
  f.typeAll({QStringLiteral("Sundry=1400")}, 0);
  // 1475 - 1400 = 75, shown in red.
  QCOMPARE(f.label(QStringLiteral("LblAsLia"), 0), QStringLiteral("75.00"));
  QVERIFY(shownRed(f.labelWidget(QStringLiteral("LblAsLia"), 0)));
  // A year without stored assets.
  f.typeAll({QStringLiteral("Sundry=20")}, 1);
  // With no stored 2006 assets the check is 0 - 20 = -20.
  QCOMPARE(f.label(QStringLiteral("LblAsLia"), 1), QStringLiteral("-20.00"));
  QVERIFY(shownRed(f.labelWidget(QStringLiteral("LblAsLia"), 1)));
  // Assets saved meanwhile count once the screen is active again.
  storeRow(f.ctx.db, QStringLiteral("ASSETS"), 2006, {{QStringLiteral("totassets"), 20}});
  // Stores 2006 assets of 20 while the screen is open, then sends a window-activation event by
  // hand. The check re-reads stored assets only on activation, so 20 - 20 = 0.00 after it.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(f.screen, &activate);
  QCOMPARE(f.label(QStringLiteral("LblAsLia"), 1), QStringLiteral("0.00"));
  QVERIFY(!shownRed(f.labelWidget(QStringLiteral("LblAsLia"), 1)));
  // An unbalanced sheet is saved as typed.
  f.button("CmdSave")->click();
  // The first amount row, 2005, keeps the typed 1400 even though the sheet was red.
  QCOMPARE(f.rows(1, QStringLiteral("A")).front().number(QStringLiteral("totlia")), 1400.0);
}

// Each row stores, or leaves out, a 2007 liabilities row with term liabilities of 200. It lists
// the analysis labels expected after typing cash 600, gross block 290 and intangibles 10 into
// column 2, and gives the current ratio expected in the saved row.
void TstBalanceSheet::derivedFigures_data() {
  QTest::addColumn<bool>("liabilitiesStored");
  QTest::addColumn<double>("nw");
  QTest::addColumn<double>("totcurlia");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<double>("storedCRatio");
  // Assets typed: cash 600, gross block 290, intangibles 10; term liabilities 200.
  QTest::addRow("balanced") << true << 300.0 << 400.0
                            << QStringList{"LblTanNetWorth=290.00", "LblNetWCap=200.00", "LblCRatio=1.50",
                                           "LblTOLbyTNW=2.07",      "LblTTLbyTNW=0.69",  "LblAsLia=0.00"}
                            << 1.5;
  // Net worth 5 less intangibles 10 gives a tangible net worth of -5. Both gearing ratios then
  // show the text NEGATIVE. The working capital is 205 - 300 = -95, and the stored current ratio
  // is 600/695, rounded to 0.86.
  QTest::addRow("negative tangible net worth")
      << true << 5.0 << 695.0
      << QStringList{"LblTanNetWorth=-5.00", "LblNetWCap=-95.00", "LblTOLbyTNW=NEGATIVE", "LblTTLbyTNW=NEGATIVE",
                     "LblAsLia=0.00"}
      << 0.86;
  // With no current liabilities the current ratio is 0. Outside liabilities over tangible net
  // worth is 200/690, about 0.29.
  QTest::addRow("no current liabilities")
      << true << 700.0 << 0.0 << QStringList{"LblCRatio=0.00", "LblTOLbyTNW=0.29", "LblAsLia=0.00"} << 0.0;
  // With no liabilities row, net worth counts as 0. Tangible net worth is then 0 - 10 = -10, and
  // the check is 900 - 0 = 900.
  QTest::addRow("no liabilities row") << false << 0.0 << 0.0
                                      << QStringList{"LblTanNetWorth=-10.00", "LblCRatio=0.00", "LblTOLbyTNW=0",
                                                     "LblTTLbyTNW=0", "LblAsLia=900.00"}
                                      << 0.0;
}

// Balanced case traced: tangible net worth 300-10 = 290; working capital (300+200)-(290+10) = 200;
// current ratio 600/400 = 1.5; outside liabilities over tangible net worth (200+400)/290 = 2.07;
// term liabilities over it 200/290 = 0.69.
void TstBalanceSheet::derivedFigures() {
  QFETCH(bool, liabilitiesStored);
  QFETCH(double, nw);
  QFETCH(double, totcurlia);
  QFETCH(QStringList, expected);
  QFETCH(double, storedCRatio);
  SheetFixture f(QStringLiteral("assets"));
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  if (liabilitiesStored)
    storeRow(f.ctx.db, QStringLiteral("LIABILITIES"), 2007,
             {{QStringLiteral("nw"), nw},
              {QStringLiteral("termlia"), 200},
              {QStringLiteral("totcurlia"), totcurlia},
              {QStringLiteral("totlia"), nw + 200 + totcurlia}});
  f.open(1);
  f.typeAll({QStringLiteral("CbBalance=600"), QStringLiteral("GrsBlock=290"), QStringLiteral("IntAssets=10")}, 2);
  for (const QString& e : expected)
    QCOMPARE(f.label(e.section(QLatin1Char('='), 0, 0), 2), e.section(QLatin1Char('='), 1));
  // After saving, only the 2007 amount row is checked. It must hold the expected current ratio and
  // total assets of 600+290+10 = 900.
  f.button("CmdSave")->click();
  for (const data::Row& r : f.rows(1, QStringLiteral("A"))) {
    if (int(r.number(QStringLiteral("year1"))) != 2007) continue;
    QCOMPARE(r.number(QStringLiteral("cratio")), storedCRatio);
    QCOMPARE(r.number(QStringLiteral("totassets")), 900.0);
  }
  // Reopened, the figures read the stored liabilities again and show the same.
  f.open(1);
  for (const QString& e : expected)
    QCOMPARE(f.label(e.section(QLatin1Char('='), 0, 0), 2), e.section(QLatin1Char('='), 1));
}

// Uses the company option with figr 2, which the shown comment calls whole units. These two
// screens still show 100+25-5 as 120.00, both right after typing and after a save and reopen.
void TstBalanceSheet::wholeUnitCompanyTotalsFollowTyping() {
  for (const QString& which : {QStringLiteral("liabilities"), QStringLiteral("assets")}) {
    SheetFixture f(which);
    test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
    // Sets the options of company 1; the last argument is figr.
    data::CompanyTable(f.ctx.db).saveOptions(1, 1, 1, 1, 2);  // figr 2: whole units
    f.open(1);
    const bool liab = which == QLatin1String("liabilities");
    const QString item = liab ? QStringLiteral("Sundry=100+25-5") : QStringLiteral("CbBalance=100+25-5");
    const QString total = liab ? QStringLiteral("LblTotLia") : QStringLiteral("LblTotAssets");
    f.typeAll({item}, 0);
    QCOMPARE(f.cell(QStringLiteral("Txt") + item.section(QLatin1Char('='), 0, 0), 0)->text(), QStringLiteral("120.00"));
    QCOMPARE(f.label(total, 0), QStringLiteral("120.00"));
    f.button("CmdSave")->click();
    f.open(1);
    QCOMPARE(f.cell(QStringLiteral("Txt") + item.section(QLatin1Char('='), 0, 0), 0)->text(), QStringLiteral("120.00"));
    QCOMPARE(f.label(total, 0), QStringLiteral("120.00"));
  }
}

// A company of type 1 gets amount rows for 2005–2010 and percent rows for 2006–2009. A company of
// type 2 gets amount rows from 2007 and percent rows for 2007–2009.
void TstBalanceSheet::saveWritesRowsAndReloadsThem_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<int>("cmptype");
  QTest::addColumn<QList<int>>("amountYears");
  QTest::addColumn<QList<int>>("percentYears");
  const QList<int> existingA{2005, 2006, 2007, 2008, 2009, 2010}, existingP{2006, 2007, 2008, 2009};
  const QList<int> newA{2007, 2008, 2009, 2010}, newP{2007, 2008, 2009};
  QTest::addRow("liabilities, existing company") << "liabilities" << 1 << existingA << existingP;
  QTest::addRow("liabilities, new company") << "liabilities" << 2 << newA << newP;
  QTest::addRow("assets, existing company") << "assets" << 1 << existingA << existingP;
  QTest::addRow("assets, new company") << "assets" << 2 << newA << newP;
}

// Types 250 into column 3 (2008) on a screen that starts empty, then saves. Every other year's
// amount row must still be written with zeros.
void TstBalanceSheet::saveWritesRowsAndReloadsThem() {
  QFETCH(QString, screen);
  QFETCH(int, cmptype);
  QFETCH(QList<int>, amountYears);
  QFETCH(QList<int>, percentYears);
  SheetFixture f(screen);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, cmptype);
  const bool liab = screen == QLatin1String("liabilities");
  const QString item = liab ? QStringLiteral("OrdSCapital") : QStringLiteral("Depr");
  const QString stored = liab ? QStringLiteral("OrdSCapital") : QStringLiteral("Depr");
  // The stored total that follows the item. Net worth equals the share capital (250). The net
  // block is gross block less depreciation, so 0 - 250 = -250.
  const QString total = liab ? QStringLiteral("nw") : QStringLiteral("NetBlock");
  f.open(1);
  f.type(QStringLiteral("Txt") + item, 3, QStringLiteral("250"));
  f.button("CmdSave")->click();
  // Saving asks exactly one question, with the question icon. The fixture's scripted messages
  // supply the answer.
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Want to Save Record ?")});
  QCOMPARE(f.messages.last().icon, entry::MsgIcon::Question);
  QList<int> ay, py;
  for (const data::Row& r : f.rows(1, QStringLiteral("A"))) {
    const int y = int(r.number(QStringLiteral("year1")));
    ay << y;
    QCOMPARE(r.number(stored), y == 2008 ? 250.0 : 0.0);
    QCOMPARE(r.number(total), y == 2008 ? (liab ? 250.0 : -250.0) : 0.0);
  }
  for (const data::Row& r : f.rows(1, QStringLiteral("P"))) {
    py << int(r.number(QStringLiteral("year1")));
    // Percent rows are written for their years but carry 0 for the total here.
    QCOMPARE(r.number(total), 0.0);
  }
  QCOMPARE(ay, amountYears);
  QCOMPARE(py, percentYears);
  // After a save the screen is back in Display. The Edit button is enabled and Save is disabled.
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
  // The liabilities lock after a save, the assets stay open.
  QCOMPARE(f.cell(QStringLiteral("Txt") + item, 3)->isReadOnly(), liab);
  QVERIFY(f.button("CmdEdit")->isEnabled());
  QVERIFY(!f.button("CmdSave")->isEnabled());

  // Reopening reloads from the table: column 3 shows the saved 250.00 with its total, and column
  // 4, never typed, shows an empty cell.
  f.open(1);
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
  QCOMPARE(f.cell(QStringLiteral("Txt") + item, 3)->text(), QStringLiteral("250.00"));
  QCOMPARE(f.cell(QStringLiteral("Txt") + item, 4)->text(), QString());
  QCOMPARE(f.label(liab ? QStringLiteral("LblNW") : QStringLiteral("LblNetBlock"), 3),
           liab ? QStringLiteral("250.00") : QStringLiteral("-250.00"));
}

// Answers No to the save question. No row may be written, and the typed figure, its total, the
// enabled Save button and the unsaved flag must all remain.
void TstBalanceSheet::saveQuestionAnsweredNo() {
  SheetFixture f(QStringLiteral("assets"));
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.typeAll({QStringLiteral("CbBalance=100")}, 0);
  f.messages.answers = {entry::MsgAnswer::No};
  f.button("CmdSave")->click();
  QVERIFY(f.rows(1, {}).empty());
  // Not now: the figure stays as typed, to be saved later.
  QCOMPARE(f.cell(QStringLiteral("TxtCbBalance"), 0)->text(), QStringLiteral("100.00"));
  QCOMPARE(f.label(QStringLiteral("LblTotAssets"), 0), QStringLiteral("100.00"));
  QVERIFY(f.button("CmdSave")->isEnabled());
  QVERIFY(f.screen->unsaved());
}

// Saves assets for 2005 (cash 600, intangibles 10) and opens a separate 2003 row that no screen
// column covers. The assets screen is deleted before the liabilities screen opens on the same
// context.
void TstBalanceSheet::liabilitiesSaveRenewsTheAssetAnalysis() {
  SheetFixture assets(QStringLiteral("assets"));
  test::addCompany(assets.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  storeRow(assets.ctx.db, QStringLiteral("ASSETS"), 2003, {{QStringLiteral("tannetworth"), 77}});
  assets.open(1);
  assets.button("CmdEdit")->click();
  assets.typeAll({QStringLiteral("CbBalance=600"), QStringLiteral("IntAssets=10")}, 0);
  assets.button("CmdSave")->click();
  delete assets.screen.data();

  SheetFixture liab(QStringLiteral("liabilities"));
  // The liabilities fixture takes over the assets fixture's context, so both screens work on the
  // same database.
  liab.ctx = assets.ctx;
  liab.open(1);
  // No liabilities are typed yet, so the check is 610 - 0.
  QCOMPARE(liab.label(QStringLiteral("LblAsLia"), 0), QStringLiteral("610.00"));
  // 400 + 100 + 110 = 610 balances the sheet. Saving then rewrites the 2005 asset analysis:
  // tangible net worth 110 - 10 = 100, working capital 600 - 400 = 200, current ratio 1.5, outside
  // liabilities (100+400)/100 = 5, term liabilities 100/100 = 1.
  liab.typeAll({QStringLiteral("Sundry=400"), QStringLiteral("TLoans=100"), QStringLiteral("OrdSCapital=110")}, 0);
  QCOMPARE(liab.label(QStringLiteral("LblAsLia"), 0), QStringLiteral("0.00"));
  liab.button("CmdSave")->click();
  const auto rows = data::YearlyTable(assets.ctx.db, QStringLiteral("ASSETS")).rows(1, QStringLiteral("A"));
  // The rows come back in year order: 2003 first, then 2005.
  QCOMPARE(rows.front().number(QStringLiteral("tannetworth")), 77.0);  // a year without a column is left alone
  const data::Row& y2005 = rows.at(1);
  QCOMPARE(int(y2005.number(QStringLiteral("year1"))), 2005);
  QCOMPARE(y2005.number(QStringLiteral("tannetworth")), 100.0);
  QCOMPARE(y2005.number(QStringLiteral("netwcap")), 200.0);
  QCOMPARE(y2005.number(QStringLiteral("cratio")), 1.5);
  QCOMPARE(y2005.number(QStringLiteral("tolbytnw")), 5.0);
  QCOMPARE(y2005.number(QStringLiteral("ttlbytnw")), 1.0);
  QCOMPARE(y2005.number(QStringLiteral("CbBalance")), 600.0);  // the typed figures stay
}

// Each row names a start cell and column, a key, and the cell and column that must get the focus,
// plus the tab page expected afterwards. Down, Up and Enter cross page boundaries. Enter on the
// last line goes to the first line of the next column and wraps from column 5 to column 0.
void TstBalanceSheet::keyMovesBetweenPages_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("from");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("to");
  QTest::addColumn<int>("toColumn");
  QTest::addColumn<int>("page");
  const int down = Qt::Key_Down, up = Qt::Key_Up, enter = Qt::Key_Return;
  QTest::addRow("L current to term") << "liabilities"
                                     << "TxtOthCurLia4" << 1 << down << "TxtDebentures" << 1 << 1;
  QTest::addRow("L term back") << "liabilities"
                               << "TxtDebentures" << 1 << up << "TxtOthCurLia4" << 1 << 0;
  QTest::addRow("L term to net worth") << "liabilities"
                                       << "TxtTOthLia" << 1 << enter << "TxtOrdSCapital" << 1 << 2;
  QTest::addRow("L net worth back") << "liabilities"
                                    << "TxtOrdSCapital" << 1 << up << "TxtTOthLia" << 1 << 1;
  QTest::addRow("L percent page") << "liabilities"
                                  << "PerOthCurLia4" << 2 << down << "PerDebentures" << 2 << 1;
  QTest::addRow("L last line, next column") << "liabilities"
                                            << "TxtOthers2" << 1 << enter << "TxtFrmAplBank" << 2 << 0;
  QTest::addRow("L last line, on past noofyear") << "liabilities"
                                                 << "TxtOthers2" << 2 << enter << "TxtFrmAplBank" << 3 << 0;
  QTest::addRow("L last line, back to first") << "liabilities"
                                              << "TxtOthers2" << 5 << enter << "TxtFrmAplBank" << 0 << 0;
  QTest::addRow("A current to fixed") << "assets"
                                      << "TxtAdvSup" << 1 << down << "TxtAdvPay" << 1 << 1;
  QTest::addRow("A fixed back") << "assets"
                                << "TxtAdvPay" << 1 << up << "TxtAdvSup" << 1 << 0;
  QTest::addRow("A fixed to intangibles") << "assets"
                                          << "TxtOthers4" << 1 << enter << "TxtNonCon" << 1 << 2;
  QTest::addRow("A intangibles back") << "assets"
                                      << "TxtNonCon" << 1 << up << "TxtOthers4" << 1 << 1;
  QTest::addRow("A last line, next shown column") << "assets"
                                                  << "TxtIntAssets" << 4 << enter << "TxtCbBalance" << 5 << 0;
  QTest::addRow("A last line, back to first") << "assets"
                                              << "TxtIntAssets" << 5 << enter << "TxtCbBalance" << 0 << 0;
}

// A cell named "Per…" exists in percent mode only, so the fake host is set to Percentage and
// AmtPer is called to switch the screen first.
void TstBalanceSheet::keyMovesBetweenPages() {
  QFETCH(QString, screen);
  QFETCH(QString, from);
  QFETCH(int, column);
  QFETCH(int, key);
  QFETCH(QString, to);
  QFETCH(int, toColumn);
  QFETCH(int, page);
  SheetFixture f(screen);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  auto* w = f.open(1);
  if (from.startsWith(QLatin1String("Per"))) {
    f.host.mode = entry::CalcMode::Percentage;
    w->AmtPer();
  }
  QLineEdit* start = f.cell(from, column);
  QVERIFY(start);
  // The three-letter prefix ("Txt" or "Per") is stripped to find the item in the screen
  // definition. The tab holding that item is shown first so the cell can take the focus.
  w->tabs()->setCurrentIndex(w->definition().items[size_t(w->definition().itemIndex(from.mid(3).toStdString()))].page);
  start->setFocus();
  QTRY_VERIFY(start->hasFocus());
  QTest::keyClick(start, Qt::Key(key));
  // The focus moves after event processing, so this polls rather than checks once.
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(to, toColumn));
  QCOMPARE(w->tabs()->currentIndex(), page);
}

// The bank finance print (first method) from a three-year company whose
// balance sheet was typed on the two screens.
void TstBalanceSheet::bankFinancePrintFromTypedFigures() {
  // One fixture opens both screens in turn by swapping its factory and screen name. Shipped
  // templates are copied to its home so the report can be prepared.
  SheetFixture f(QStringLiteral("liabilities"));
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  test::copyShippedTemplates(f.home.path());
  // Cash, and current liabilities other than bank borrowings, rising by year.
  const double cash[] = {600, 700, 800}, sundry[] = {300, 320, 340};
  f.create = input::createAssets;
  f.screenName = QStringLiteral("FrmAssets");
  f.open(1);
  // Columns 0–2 are 2005–2007. Gross block 400 and cash 600/700/800 give total assets of
  // 1000/1100/1200.
  for (int k = 0; k < 3; ++k)
    f.typeAll({QStringLiteral("CbBalance=%1").arg(cash[k]), QStringLiteral("GrsBlock=400")}, k);
  f.button("CmdSave")->click();
  f.create = input::createLiabilities;
  f.screenName = QStringLiteral("FrmLiabilities");
  f.open(1);
  for (int k = 0; k < 3; ++k) {
    // Share capital is picked to balance the sheet. For 2005 it is 600 + 400 - 200 - 300 = 500, so
    // liabilities are 200 + 300 + 500 = 1000.
    f.typeAll({QStringLiteral("FrmAplBank=200"), QStringLiteral("Sundry=%1").arg(sundry[k]),
               QStringLiteral("OrdSCapital=%1").arg(cash[k] + 400 - 200 - sundry[k])},
              k);
    QCOMPARE(f.label(QStringLiteral("LblAsLia"), k), QStringLiteral("0.00"));
  }
  f.button("CmdSave")->click();

  // Runs the report looked up as "maxwc" for company 1 over 2005–2007 and prepares its document.
  // Rows are found by the start of their label.
  const reports::ReportSettings* s = reports::findReport(QStringLiteral("maxwc"));
  QVERIFY(s);
  const reports::JobResult job =
      reports::runReport({f.ctx.db, f.home.path()}, *s, {1, QStringLiteral("2005"), QStringLiteral("2007")});
  QVERIFY2(job.ran, job.messages.empty() ? "" : qPrintable(job.messages.front().text));
  const reports::PreparedReport prepared = test::engineFor(f.home.path(), job).prepare();
  QVERIFY2(prepared.document, qPrintable(prepared.error));
  const reports::ReportGrid& grid = prepared.document->grid();
  auto row = [&grid](const QString& label) -> const reports::GridRow* {
    for (const reports::GridRow& r : grid.rows)
      if (r.element && r.element->label.startsWith(label)) return &r;
    return nullptr;
  };
  const reports::GridRow* tca = row(QStringLiteral("1. Total current assets"));
  const reports::GridRow* other = row(QStringLiteral("2. Other current liabilities"));
  // For 2005 the working capital is net worth 500 less net block 400, which is 100.
  const reports::GridRow* nwc = row(QStringLiteral("5. Actual / projected net working capital"));
  QVERIFY(tca && other && nwc);
  // One value per year of the range.
  QCOMPARE(int(tca->values.size()), 3);
  for (int k = 0; k < 3; ++k) {
    QCOMPARE(std::get<double>(tca->values[size_t(k)]), cash[k]);
    QCOMPARE(std::get<double>(other->values[size_t(k)]), sundry[k]);
    // Long-term sources less long-term uses: the net worth less the net block.
    QCOMPARE(std::get<double>(nwc->values[size_t(k)]), cash[k] + 400 - 200 - sundry[k] - 400);
  }
}

// The text and icon shown when OK is pressed with no company chosen differ between the two
// screens.
void TstBalanceSheet::messages_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("noCompany");
  QTest::addColumn<int>("noCompanyIcon");
  QTest::addRow("liabilities") << "liabilities"
                               << "No Data Found ..." << int(entry::MsgIcon::None);
  QTest::addRow("assets") << "assets"
                          << "No Record Found ..." << int(entry::MsgIcon::Exclamation);
}

// Opens without choosing a company and presses OK. The warning appears and the screen stays in
// Choosing.
void TstBalanceSheet::messages() {
  QFETCH(QString, screen);
  QFETCH(QString, noCompany);
  QFETCH(int, noCompanyIcon);
  SheetFixture f(screen);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open();
  f.button("CmdOk")->click();
  QCOMPARE(f.messages.last().text, noCompany);
  QCOMPARE(int(f.messages.last().icon), noCompanyIcon);
  QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert .."));
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Choosing);
  // After choosing and saving, every row of the screen's table is deleted by SQL. Edit then finds
  // nothing, warns, and leaves the screen in Display.
  f.choose(1);
  f.button("CmdSave")->click();
  QSqlQuery q(f.ctx.db);
  QVERIFY(q.exec(QStringLiteral("DELETE FROM %1").arg(f.table)));
  f.messages.clear();
  f.button("CmdEdit")->click();
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No Record Found ...")});
  QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert .."));
  QCOMPARE(f.screen->state(), input::YearColumnScreen::State::Display);
}

// Runs the layout check once on each screen.
void TstBalanceSheet::captionsReadableAndHeadingsInView_data() {
  QTest::addColumn<QString>("screen");
  QTest::addRow("liabilities") << "liabilities";
  QTest::addRow("assets") << "assets";
}

// The long captions of the balance sheet wrap at 8 points or more, each whole
// within its own row; the year headings stay at the top while the lines scroll.
void TstBalanceSheet::captionsReadableAndHeadingsInView() {
  // Walks the caption panels of all three pages, sorted top to bottom. Each label must be at least
  // 8 points and start at or below the end of the previous one. Its height must fit its text as
  // measured with the label's own width and word wrap.
  QFETCH(QString, screen);
  SheetFixture f(screen);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  for (int p = 0; p < 3; ++p) {
    auto* captions = f.screen->findChild<QWidget*>(QStringLiteral("Captions%1").arg(p + 1));
    QList<QLabel*> labels = captions->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    int bottom = 0;
    for (const QLabel* l : labels) {
      QVERIFY2(l->font().pointSizeF() >= 8, qPrintable(l->text()));
      QVERIFY2(l->y() >= bottom, qPrintable(l->text()));  // clear of the caption above
      const QRect needed = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 1000),
                                                                l->wordWrap() ? Qt::TextWordWrap : 0, l->text());
      QVERIFY2(needed.height() <= l->height(), qPrintable(l->text()));
      bottom = l->y() + l->height();
    }
  }
  // A height of 420 pixels is short enough that the lines area needs a vertical scroll bar. The
  // maximum is polled because the layout settles after the resize.
  f.screen->resize(f.screen->width(), 420);
  QScrollArea* lines = f.screen->linesArea(0);
  QTRY_VERIFY(lines->verticalScrollBar()->maximum() > 0);
  auto* year = f.screen->findChild<QLabel*>(QStringLiteral("LblYear_1"));
  // The year heading's position is measured in viewport coordinates before and after scrolling to
  // the bottom. An unchanged value shows the heading does not scroll with the lines.
  const int top = year->mapTo(lines->viewport(), QPoint(0, 0)).y();
  lines->verticalScrollBar()->setValue(lines->verticalScrollBar()->maximum());
  QCOMPARE(year->mapTo(lines->viewport(), QPoint(0, 0)).y(), top);
  QVERIFY(year->isVisible());
}

// Supplies main for this test class.
FC_TEST_MAIN(TstBalanceSheet)
#include "tst_balance_sheet.moc"
