// The company master driven through the main window's menu: numbering, the
// save question, the limit on the years, editing, View All and bound values.
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "company/company_harness.h"
#include "company/first_info_form.h"
#include "company/fresh_prop_form.h"
#include "support/test_main.h"

using fc::entry::MsgAnswer;
using fc::entry::MsgIcon;
using fc::test::CompanyHarness;
using namespace Qt::StringLiterals;

namespace {

// Opens the company master through its menu action and returns it by object name, or null if no
// such screen is open once events have settled.
QWidget* openMaster(CompanyHarness& h) {
  h.menu("mnuFresh");
  return h.screen("FrmFirstInfo");
}

// Empties a line or plain-text field, then sends the text as key presses, so the field's key
// filter and length limit act on each character in turn.
void type(QWidget* screen, const char* field, const QString& text) {
  QWidget* w = CompanyHarness::child<QWidget>(screen, field);
  w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->clear();
  QTest::keyClicks(w, text);
}

// Sets every required field directly, without key presses, so no key filter runs. The defaults are
// unit T, 5 years and current year 2007.
void fill(QWidget* master, const QString& name, const char* unitButton = "OptT",
          const QString& years = QStringLiteral("5"), const QString& cyear = QStringLiteral("2007")) {
  CompanyHarness::child<QLineEdit>(master, "TxtCmpName")->setText(name);
  CompanyHarness::child<QPlainTextEdit>(master, "TxtCmpAdd")->setPlainText(QStringLiteral("12 Mill Road\nSurat"));
  CompanyHarness::child<QRadioButton>(master, "OptL")->click();  // a unit other than the wanted one first
  // With the default OptT, the wanted unit is still picked as a change away from L.
  CompanyHarness::child<QRadioButton>(master, unitButton)->click();
  CompanyHarness::child<QLineEdit>(master, "TxtNoOfYear")->setText(years);
  CompanyHarness::child<QLineEdit>(master, "TxtCYear")->setText(cyear);
}

}  // namespace

class TestFirstInfo : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // A fresh master shows the entry frame Frame1 with Frame5 and FraView hidden. T is the default
  // unit, all four buttons are on, and the limits are 50, 2 and 4 characters.
  void opensAsNewCompany() {
    CompanyHarness h;
    QWidget* m = openMaster(h);
    QVERIFY(m);
    QCOMPARE(m->windowTitle(), QStringLiteral("Company Master"));
    QVERIFY(CompanyHarness::child<QGroupBox>(m, "Frame1")->isVisible());
    QVERIFY(!CompanyHarness::child<QWidget>(m, "Frame5")->isVisible());
    QVERIFY(!CompanyHarness::child<QWidget>(m, "FraView")->isVisible());
    QVERIFY(CompanyHarness::child<QRadioButton>(m, "OptT")->isChecked());
    for (const char* b : {"CmdView", "CmdEdit", "CmdSave", "CmdClose"})
      QVERIFY2(CompanyHarness::child<QWidget>(m, b)->isEnabled(), b);
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->maxLength(), 50);
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear")->maxLength(), 2);
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCYear")->maxLength(), 4);
    QCOMPARE(h.state.optionsResetFlag, 0);

    // Both number fields take digits and signs only, and no more than they hold.
    type(m, "TxtCYear", QStringLiteral("20o7x-Y20"));
    // Of "20o7x-Y20" the filter keeps 2, 0, 7, -, 2, 0; the 4-character limit stops after "207-".
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCYear")->text(), QStringLiteral("207-"));
    type(m, "TxtNoOfYear", QStringLiteral("a1b23"));
    // Of "a1b23" the digits 1, 2, 3 pass the filter, and the 2-character limit keeps "12".
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear")->text(), QStringLiteral("12"));
  }

  // A save asks, numbers the company and hands over to the report options; No
  // is "not now": nothing written, the entry stays on the screen, still to be
  // saved, and the current company number does not move.
  void saveNumbersAndOpensOptions_data() {
    // Each row gives the company numbers already stored, the answer to the save question and the
    // number a save takes.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<int>("number");
    QTest::addRow("first company") << QList<int>{} << true << 1;
    // With 1 and 4 stored, the new company takes 5, one above the highest, not the free 2.
    QTest::addRow("after 1 and 4") << QList<int>{1, 4} << true << 5;
    // With No the expected number is still computed, so the test can check that no row holds it.
    QTest::addRow("first, answered No") << QList<int>{} << false << 1;
    QTest::addRow("after 3, answered No") << QList<int>{3} << false << 4;
  }
  void saveNumbersAndOpensOptions() {
    QFETCH(QList<int>, stored);
    QFETCH(bool, answerYes);
    QFETCH(int, number);
    CompanyHarness h;
    for (int n : stored) h.addCompany(n, QStringLiteral("Company %1").arg(n));
    // The current company starts at the first stored number, or 0, so the test can see that No
    // leaves it and Yes moves it to the new number.
    h.state.currentCompany = stored.isEmpty() ? 0 : stored.front();
    const int current = h.state.currentCompany;
    QWidget* m = openMaster(h);
    // OptC, 7 and 2008 all differ from fill's defaults, so each stored column shows the typed
    // value reached the database.
    fill(m, QStringLiteral("Ganesh Spinners"), "OptC", QStringLiteral("7"), QStringLiteral("2008"));
    h.messages.answers = {answerYes ? MsgAnswer::Yes : MsgAnswer::No};
    CompanyHarness::click(m, "CmdSave");

    QCOMPARE(h.messages.asked.size(), 1);
    QCOMPARE(h.messages.last().text, QStringLiteral("Want to Save Record ?"));
    QCOMPARE(h.messages.last().title, QStringLiteral("Velmora's Alert ..."));
    QCOMPARE(h.messages.last().icon, MsgIcon::Question);
    // The row is looked up by the expected number; with No it must be absent and the count
    // unchanged.
    const auto row = fc::data::CompanyTable(h.home.db()).find(number);
    QCOMPARE(row.has_value(), answerYes);
    QCOMPARE(h.companyCount(), static_cast<int>(stored.size()) + (answerYes ? 1 : 0));
    if (!answerYes) {
      QCOMPARE(h.state.currentCompany, current);
      QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
      QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->text(), QStringLiteral("Ganesh Spinners"));
      QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear")->text(), QStringLiteral("7"));
      QVERIFY(CompanyHarness::child<QPushButton>(m, "CmdSave")->isEnabled());
      return;
    }
    QCOMPARE(h.state.currentCompany, number);
    // QTRY_COMPARE polls because the options screen opens after the save's queued steps; by then
    // the master has closed.
    QTRY_COMPARE(h.openNames(), QStringList{QStringLiteral("FrmFreshProp")});
    auto* options = h.screen<fc::company::FreshPropForm>("FrmFreshProp");
    QCOMPARE(row->cmpname, QStringLiteral("Ganesh Spinners"));
    QCOMPARE(row->cmpadd, QStringLiteral("12 Mill Road\nSurat"));
    QCOMPARE(row->amtin, QStringLiteral("C"));
    QCOMPARE(row->noofyear, 7);
    QCOMPARE(row->cyear, 2008);
    QCOMPARE(options->loaded()->cmpno, number);
  }

  // Closing with an entry typed and not saved asks: Cancel keeps the screen,
  // Yes writes the company and hands over to its options as Save does.
  void closingAsksToSaveTheEntry() {
    CompanyHarness h;
    QWidget* m = openMaster(h);
    fill(m, QStringLiteral("Ganesh Spinners"));
    h.messages.answers = {MsgAnswer::Cancel};
    // Cancel makes close() return false, so the screen stays and nothing is written.
    QVERIFY(!m->close());
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Save changes?")});
    QCOMPARE(h.companyCount(), 0);
    h.messages.answers = {MsgAnswer::Yes};
    QVERIFY(m->close());
    h.settle();
    // Two questions in all: one for each close attempt. The Yes close saves without also asking
    // "Want to Save Record ?".
    QCOMPARE(h.messages.asked.size(), 2);
    QCOMPARE(h.companyCount(), 1);
    QCOMPARE(fc::data::CompanyTable(h.home.db()).find(1)->cmpname, QStringLiteral("Ganesh Spinners"));
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFreshProp")});
  }

  void missingFieldRefusesSave_data() {
    QTest::addColumn<QString>("field");
    QTest::addRow("name") << "TxtCmpName";
    QTest::addRow("address") << "TxtCmpAdd";
    QTest::addRow("years") << "TxtNoOfYear";
    QTest::addRow("current year") << "TxtCYear";
  }
  // Each row empties one required field after a full fill. Save must refuse with the
  // incomplete-information message and write no company.
  void missingFieldRefusesSave() {
    QFETCH(QString, field);
    CompanyHarness h;
    QWidget* m = openMaster(h);
    fill(m, QStringLiteral("Ganesh Spinners"));
    // The Latin-1 bytes live until the end of this full expression, which is long enough for the
    // lookup.
    QWidget* w = CompanyHarness::child<QWidget>(m, field.toLatin1().constData());
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->clear();
    CompanyHarness::click(m, "CmdSave");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Please Fill all the information....")});
    QCOMPARE(h.messages.last().title, QStringLiteral("Incomplete Information"));
    QCOMPARE(h.messages.last().icon, MsgIcon::Exclamation);
    // Focus goes to the name field whichever field was left empty.
    QCOMPARE(QApplication::focusWidget(), CompanyHarness::child<QWidget>(m, "TxtCmpName"));
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
    QCOMPARE(h.companyCount(), 0);
  }

  // Leaving the years field above the limit is refused and the focus stays;
  // the key filter keeps letters out, and Save refuses what the field holds.
  void yearsLimit_data() {
    // Each row gives the keys typed, the text left after the filter, and whether leaving the field
    // is refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    // The limit is 12, so 13 and 99 are refused while 12 and 0 pass.
    QTest::addRow("13") << "13"
                        << "13" << true;
    QTest::addRow("12") << "12"
                        << "12" << false;
    QTest::addRow("letters filtered") << "1x2"
                                      << "12" << false;
    QTest::addRow("99") << "99"
                        << "99" << true;
    QTest::addRow("0") << "0"
                       << "0" << false;
  }
  void yearsLimit() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    CompanyHarness h;
    QWidget* m = openMaster(h);
    fill(m, QStringLiteral("Ganesh Spinners"));
    auto* years = CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear");
    type(m, "TxtNoOfYear", typed);
    QCOMPARE(years->text(), shown);
    QTest::keyClick(years, Qt::Key_Return);  // moves on, as Tab does
    CompanyHarness::settle();
    // A refusal shows this message once and keeps focus in the years field; an accepted value
    // moves focus to the current year with no message.
    const QString limit = QStringLiteral("The Max. limit of No. of Years is 12 after the Current Year....");
    QCOMPARE(h.messages.texts(), refused ? QStringList{limit} : QStringList{});
    QCOMPARE(QApplication::focusWidget(),
             refused ? static_cast<QWidget*>(years) : CompanyHarness::child<QWidget>(m, "TxtCYear"));
    if (refused) {
      QCOMPARE(h.messages.last().title, QStringLiteral("Invalid Data Entry"));
      QCOMPARE(h.messages.last().icon, MsgIcon::Exclamation);
    }

    // Save by its access key and by a click: a refusal is told once each time.
    h.messages.clear();
    // Alt+S goes to the window, so Save is reached through its access key as a user's keyboard
    // would reach it.
    QTest::keyClick(m->window()->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTest::qWait(150);  // the button's own click animation
    CompanyHarness::settle();
    // A refused value is told once by the access key and once more by the click, and no company is
    // written. An accepted value reaches the save question and one company is stored.
    if (refused) {
      QCOMPARE(h.messages.texts(), QStringList{limit});
      QCOMPARE(QApplication::focusWidget(), years);
      h.messages.clear();
      CompanyHarness::click(m, "CmdSave");
      QCOMPARE(h.messages.texts(), QStringList{limit});
      QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
      QCOMPARE(h.companyCount(), 0);
    } else {
      QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Want to Save Record ?")});
      QCOMPARE(h.companyCount(), 1);
    }
  }

  // Enter in the name moves to the address, while Enter in the address adds a line. Down leaves
  // for OptT and Up returns to the name.
  void addressKeepsEnterAndMovesWithArrows() {
    CompanyHarness h;
    QWidget* m = openMaster(h);
    auto* name = CompanyHarness::child<QLineEdit>(m, "TxtCmpName");
    auto* address = CompanyHarness::child<QPlainTextEdit>(m, "TxtCmpAdd");
    type(m, "TxtCmpName", QStringLiteral("Ganesh"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), address);
    QTest::keyClicks(address, QStringLiteral("12 Mill Road"));
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, QStringLiteral("Surat"));
    QCOMPARE(address->toPlainText(), QStringLiteral("12 Mill Road\nSurat"));
    QCOMPARE(QApplication::focusWidget(), address);
    QTest::keyClick(address, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), CompanyHarness::child<QWidget>(m, "OptT"));
    address->setFocus();
    QTest::keyClick(address, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), name);

    // Text set from code rather than typed is still cut to 200 characters.
    address->setPlainText(QString(250, QLatin1Char('a')));
    QCOMPARE(address->toPlainText().size(), 200);
  }

  // Edit swaps Frame1 for Frame5 with the company list and disables itself. Choosing a company
  // loads its fields and makes it current, and Save rewrites only that company.
  void editRewritesChosenCompany() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"), QStringLiteral("T"));
    h.addCompany(2, QStringLiteral("Bharat Dyes"), QStringLiteral("L"), 3, 2006);
    QWidget* m = openMaster(h);
    CompanyHarness::click(m, "CmdEdit");
    QVERIFY(CompanyHarness::child<QWidget>(m, "Frame5")->isVisible());
    QVERIFY(!CompanyHarness::child<QWidget>(m, "Frame1")->isVisible());
    QVERIFY(!CompanyHarness::child<QWidget>(m, "CmdEdit")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), CompanyHarness::child<QWidget>(m, "CmbCmpName"));

    CompanyHarness::click(m, "CmdOk1");  // nothing chosen yet
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("No Data Found ...")});
    QCOMPARE(h.messages.last().title, QStringLiteral("Velmora's Alert .."));

    CompanyHarness::choose(m, QStringLiteral("Bharat Dyes"));
    QVERIFY(CompanyHarness::child<QWidget>(m, "Frame1")->isVisible());
    QCOMPARE(h.state.currentCompany, 2);
    QCOMPARE(h.state.currentCompanyName, QStringLiteral("Bharat Dyes"));
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->text(), QStringLiteral("Bharat Dyes"));
    // The stored unit L comes back as OptL checked.
    QVERIFY(CompanyHarness::child<QRadioButton>(m, "OptL")->isChecked());
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear")->text(), QStringLiteral("3"));
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCYear")->text(), QStringLiteral("2006"));
    QCOMPARE(QApplication::focusWidget(), CompanyHarness::child<QWidget>(m, "TxtCmpName"));

    CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->setText(QStringLiteral("Bharat Dyes & Chemicals"));
    CompanyHarness::child<QRadioButton>(m, "OptC")->click();
    CompanyHarness::click(m, "CmdSave");
    // The count staying at 2 shows that company 2 was updated in place, not added again.
    QCOMPARE(h.companyCount(), 2);
    const auto row = fc::data::CompanyTable(h.home.db()).find(2);
    QCOMPARE(row->cmpname, QStringLiteral("Bharat Dyes & Chemicals"));
    QCOMPARE(row->amtin, QStringLiteral("C"));
    // The other company keeps its name.
    QCOMPARE(fc::data::CompanyTable(h.home.db()).find(1)->cmpname, QStringLiteral("Anand Mills"));
    QCOMPARE(h.state.currentCompany, 2);
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFreshProp")});
  }

  // Edit followed by Save without opening a company would rewrite whichever
  // company happens to be current; it is refused.
  void editWithoutChoiceWritesNothing() {
    // Company 1 is made current first, so a save that fell back on the current company would
    // overwrite its name with the typed one.
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.state.currentCompany = 1;
    QWidget* m = openMaster(h);
    fill(m, QStringLiteral("Typed Before Edit"));
    CompanyHarness::click(m, "CmdEdit");
    CompanyHarness::click(m, "CmdSave");
    // Save after Edit with no company chosen says "No Data Found ..." and leaves company 1 as it
    // was.
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("No Data Found ...")});
    QCOMPARE(fc::data::CompanyTable(h.home.db()).find(1)->cmpname, QStringLiteral("Anand Mills"));
    QCOMPARE(h.companyCount(), 1);
  }

  // Three companies cover all three units, T, L and C, and the years 12 and 0.
  void viewAllListsEveryCompany() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"), QStringLiteral("T"), 5, 2007);
    h.addCompany(2, QStringLiteral("Bharat Dyes"), QStringLiteral("L"), 12, 2006);
    h.addCompany(3, QStringLiteral("Chetan Steels"), QStringLiteral("C"), 0, 2009);
    QWidget* m = openMaster(h);
    CompanyHarness::click(m, "CmdView");
    QVERIFY(CompanyHarness::child<QWidget>(m, "FraView")->isVisible());
    QVERIFY(!CompanyHarness::child<QWidget>(m, "Frame1")->isVisible());
    // While the list shows, View, Edit and Save are disabled.
    for (const char* b : {"CmdView", "CmdEdit", "CmdSave"})
      QVERIFY2(!CompanyHarness::child<QWidget>(m, b)->isEnabled(), b);

    auto* dg = CompanyHarness::child<QTableWidget>(m, "dg");
    const QStringList headings{QStringLiteral("Company Name"), QStringLiteral("No.Of Year"),
                               QStringLiteral("Current Year"), QStringLiteral("Amount In")};
    const int widths[] = {213, 66, 80, 80};  // 3200, 1000, 1200, 1200 twips
    // At 15 twips per pixel (1440 per inch at 96 dpi) the widths truncate: 3200/15 = 213.3 gives
    // 213, 1000/15 = 66.7 gives 66, and 1200/15 gives 80.
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(dg->horizontalHeaderItem(c)->text(), headings[c]);
      QCOMPARE(dg->columnWidth(c), widths[c]);
    }
    // The grid spells out the stored units, T as Thousands, L as Lacs and C as Crores, with rows
    // in the order the companies were added.
    const QList<QStringList> rows{{u"Anand Mills"_s, u"5"_s, u"2007"_s, u"Thousands"_s},
                                  {u"Bharat Dyes"_s, u"12"_s, u"2006"_s, u"Lacs"_s},
                                  {u"Chetan Steels"_s, u"0"_s, u"2009"_s, u"Crores"_s}};
    QCOMPARE(dg->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) QCOMPARE(dg->item(r, c)->text(), rows[r][c]);

    // Cancel brings back the entry frame and turns View, Edit and Save on again.
    CompanyHarness::click(m, "CmdCancel");
    QVERIFY(!CompanyHarness::child<QWidget>(m, "FraView")->isVisible());
    QVERIFY(CompanyHarness::child<QWidget>(m, "Frame1")->isVisible());
    for (const char* b : {"CmdView", "CmdEdit", "CmdSave"})
      QVERIFY2(CompanyHarness::child<QWidget>(m, b)->isEnabled(), b);
  }

  // Names reach the database as bound values and come back exactly.
  void namesRoundTrip_data() {
    // Each name carries characters with a meaning in SQL text or LIKE patterns: an apostrophe, a
    // whole statement, double quotes, percent and underscore.
    QTest::addColumn<QString>("name");
    QTest::addRow("apostrophe") << "Sharma's Textiles";
    QTest::addRow("statement") << "'; DROP TABLE CMPINFO;--";
    QTest::addRow("quotes and percent") << "\"Best\" 100% Cotton_Co";
  }
  void namesRoundTrip() {
    QFETCH(QString, name);
    CompanyHarness h;
    QWidget* m = openMaster(h);
    fill(m, name);
    CompanyHarness::click(m, "CmdSave");
    QCOMPARE(fc::data::CompanyTable(h.home.db()).find(1)->cmpname, name);
    // The save opened the options screen; closing it lets the master be opened afresh from the
    // menu.
    h.screen("FrmFreshProp")->close();
    CompanyHarness::settle();

    m = openMaster(h);
    CompanyHarness::click(m, "CmdView");
    QCOMPARE(CompanyHarness::child<QTableWidget>(m, "dg")->item(0, 0)->text(), name);
    CompanyHarness::click(m, "CmdCancel");
    CompanyHarness::click(m, "CmdEdit");
    // choose finds the entry with findText, so the name must appear in the list exactly as saved.
    CompanyHarness::choose(m, name);
    QCOMPARE(h.state.currentCompany, 1);
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->text(), name);
  }

  void failedWriteKeepsScreen() {
    CompanyHarness h;
    // A trigger aborts every INSERT into CMPINFO, and saving a new company is an insert.
    h.failWrites("INSERT");
    QWidget* m = openMaster(h);
    fill(m, QStringLiteral("Ganesh Spinners"));
    CompanyHarness::click(m, "CmdSave");
    // Two messages: the save question, then a Critical one naming the company master. The screen
    // and its entry stay and no row is written.
    QCOMPARE(h.messages.asked.size(), 2);
    QCOMPARE(h.messages.last().icon, MsgIcon::Critical);
    QVERIFY2(h.messages.last().text.contains(QStringLiteral("company master")), qPrintable(h.messages.last().text));
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
    QCOMPARE(h.companyCount(), 0);
    QCOMPARE(CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->text(), QStringLiteral("Ganesh Spinners"));
  }
};

FC_TEST_MAIN(TestFirstInfo)
#include "tst_first_info.moc"
