/*
 * Drives the loan register screen through its named controls with real key and mouse events. Loans
 * are added, saved, browsed, edited and deleted, and their monthly schedules are checked both on
 * the grid and in the LOAN and SCHEDULE tables. Screen builds the form on a temporary home and
 * wraps finding, typing and reading by object name; count() reads figures back through the home's
 * database. Further tests cover the rate and tenure limits, the keys the number fields refuse, the
 * checks a save makes, and printing through the shipped schedule template into a preview.
 */
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include "core/statements/loan_schedule.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_document.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "utilities/loan_mast.h"

using namespace fc;

namespace {

// The terms as a user types them, with the date as dd/mm/yyyy.
struct LoanTerms {
  const char* name;
  const char* number;
  const char* type;
  const char* amount;
  const char* date;
  const char* rate;
  const char* tenure;
};

// home is held by reference and must outlive the screen. ctx is filled in the body, once this
// object's messages and state exist to point at.
struct Screen {
  const test::TempHome& home;
  test::ScriptedMessages messages;
  entry::AppState state;
  entry::AppContext ctx;
  std::unique_ptr<utilities::LoanMast> form;

  explicit Screen(const test::TempHome& h) : home(h) {
    ctx = test::contextFor(home, messages, state);
    form = std::make_unique<utilities::LoanMast>(ctx);
    form->show();
  }
  // A print preview opened by the form is deleted here, before the form itself goes.
  ~Screen() {
    if (form && form->preview()) delete form->preview();
  }
  QLineEdit* edit(const char* name) const { return form->findChild<QLineEdit*>(QLatin1String(name)); }
  QString text(const char* name) const { return edit(name)->text(); }
  void click(const char* name) const { form->findChild<QPushButton*>(QLatin1String(name))->click(); }
  // Selects all, then types, so the keys replace the old text and pass through the field's own key
  // filtering.
  void type(const char* name, const char* keys) const {
    QLineEdit* e = edit(name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QLatin1String(keys));
  }
  void enter(const LoanTerms& t) const {
    type("txtName", t.name);
    type("txtLNO", t.number);
    auto* types = form->findChild<QComboBox*>(QStringLiteral("txtLTYPE"));
    types->setCurrentIndex(types->findText(QLatin1String(t.type)));
    type("txtLAMT", t.amount);
    // The date is typed from the field's start without its slashes: "31/01/2025" becomes the keys
    // 31012025, and the field's mask supplies the slashes.
    edit("txtLDT")->setFocus();
    edit("txtLDT")->setCursorPosition(0);
    QTest::keyClicks(edit("txtLDT"), QString::fromLatin1(t.date).remove(QLatin1Char('/')));
    type("txtRT", t.rate);
    type("txtTENUR", t.tenure);
  }
  // The caption beside a field, as the user reads it.
  QString label(const char* name) const {
    // Finds the field's cell in its grid layout and reads the label one column to its left. A
    // field outside a grid, or with no label there, would crash this.
    auto* layout = qobject_cast<QGridLayout*>(edit(name)->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    layout->getItemPosition(layout->indexOf(edit(name)), &row, &column, &rowSpan, &columnSpan);
    return qobject_cast<QLabel*>(layout->itemAtPosition(row, column - 1)->widget())->text();
  }
  // An empty cell has no item and reads as an empty string.
  QString cell(int row, int column) const {
    const QTableWidgetItem* item = form->grid()->item(row, column);
    return item ? item->text() : QString();
  }
};

// Returns -1 when the query fails or finds no row, a value no real count can take.
int count(const test::TempHome& home, const QString& sql) {
  QSqlQuery q(home.db());
  if (!q.exec(sql) || !q.next()) return -1;
  return q.value(0).toInt();
}

// 100,000 at 12% a year over 12 months. At 1% a month the usual EMI is 100000 × 0.01 × 1.01^12 /
// (1.01^12 − 1) ≈ 8,884.88, the figure registerFlow checks.
const LoanTerms kCar{"Ravi Kumar", "CAR/17", "Auto", "100000", "31/01/2025", "12", "12"};
// 240 months is the tenure limit, so this schedule fills several print pages.
const LoanTerms kHome{"Meena Shah", "HL/9", "Home", "2500000", "15/06/2024", "8.5", "240"};

}  // namespace

class TestLoanMast : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Add, save, navigate, edit, delete and reopen, as a user would in one sitting.
  void registerFlow() {
    const test::TempHome home;
    {
      Screen s(home);
      QVERIFY(!s.edit("txtName")->isEnabled());  // browse mode on an empty register
      s.click("cmdedit");
      // Edit on an empty register only says there is nothing to edit.
      QCOMPARE(s.messages.last().text, QStringLiteral("No More Record Found For Edit.."));

      s.click("cmdadd");
      QVERIFY(s.form->adding());
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("1"));
      s.enter(kCar);
      // The schedule is computed as the terms are typed, before any save: one row a month.
      QCOMPARE(s.form->grid()->rowCount(), 12);
      QCOMPARE(s.text("txtEMI"), QStringLiteral("8,884.88"));
      // Save asks first. The test then expects the record saved and the form back in browse mode.
      s.click("CmdSave");
      QCOMPARE(s.messages.last().text, QStringLiteral("Do you want to save record?"));
      QVERIFY(!s.form->adding());
      QVERIFY(!s.edit("txtName")->isEnabled());

      s.click("cmdadd");
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("2"));
      s.enter(kHome);
      // A focus-out event is sent directly so the amount is reformatted without moving focus.
      QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(s.edit("txtLAMT"), &left);
      // Rupee figures with Indian grouping and two decimals; the count of payments is a count.
      QCOMPARE(s.text("txtLAMT"), QStringLiteral("25,00,000.00"));
      QCOMPARE(s.text("txtTotPrnc"), QStringLiteral("25,00,000.00"));
      QCOMPARE(s.text("txtTotPayments"), QStringLiteral("240"));
      // Row 0, column 2 carries the full principal at the start.
      QCOMPARE(s.cell(0, 2), QStringLiteral("25,00,000.00"));
      QCOMPARE(s.label("txtTotPayments"), QStringLiteral("No. of Payments"));
      QCOMPARE(s.label("txtEMI"), QStringLiteral("EMI (Rs.)"));
      s.click("CmdSave");
      // Both loans are in LOAN, each with one SCHEDULE row a month, keyed by its serial as text.
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN WHERE LAMT = 2500000")), 1);
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN")), 2);
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM SCHEDULE WHERE SRNO = '1'")), 12);
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM SCHEDULE WHERE SRNO = '2'")), 240);

      s.click("cmdfirst");
      QCOMPARE(s.text("txtName"), QStringLiteral("Ravi Kumar"));
      s.click("cmdprev");  // stays on the first
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("1"));
      s.click("cmdnext");
      QCOMPARE(s.text("txtName"), QStringLiteral("Meena Shah"));
      s.click("cmdnext");  // stays on the last
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("2"));
      // The grid follows the current loan: 240 rows for the home loan.
      QCOMPARE(s.form->grid()->rowCount(), 240);

      // Edit the first loan down to six months: its schedule is replaced.
      s.click("cmdfirst");
      s.click("cmdedit");
      QVERIFY(s.form->editing());
      s.type("txtTENUR", "6");
      QTest::keyClick(s.edit("txtTENUR"), Qt::Key_Return);  // Enter in the tenure saves
      QVERIFY(!s.form->editing());
      // Both the schedule rows and the stored tenure drop to 6.
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM SCHEDULE WHERE SRNO = '1'")), 6);
      QCOMPARE(count(home, QStringLiteral("SELECT TENUR FROM LOAN WHERE SRNO = '1'")), 6);

      // A third loan, then the second goes: its months go with it.
      s.click("cmdadd");
      s.enter(kCar);
      s.click("CmdSave");
      s.click("cmdfirst");
      s.click("cmdnext");
      // No to the delete question leaves all three loans.
      s.messages.answers = {entry::MsgAnswer::No};
      s.click("cmddelete");
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN")), 3);
      s.click("cmddelete");
      QCOMPARE(s.messages.last().text, QStringLiteral("Do You Want to Delete Record ?"));
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN")), 2);
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM SCHEDULE WHERE SRNO = '2'")), 0);
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("3"));  // the loan that followed

      // Serials continue from the largest stored, gaps and all.
      s.click("cmdadd");
      // The largest stored serial is 3 while only two loans remain, so the next serial is 4, not
      // 3.
      QCOMPARE(s.text("txtSRNO"), QStringLiteral("4"));
      s.messages.answers = {entry::MsgAnswer::No};
      s.click("CmdSave");  // declined: back to browsing, nothing written
      QVERIFY(!s.form->adding());
      QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN")), 2);
    }
    // Reopening shows the last loan with its schedule.
    Screen again(home);
    // Reopening lands on serial 3, the second kCar loan.
    QCOMPARE(again.text("txtSRNO"), QStringLiteral("3"));
    QCOMPARE(again.text("txtLNO"), QStringLiteral("CAR/17"));
    QCOMPARE(again.form->grid()->rowCount(), 12);
    // Row 0, column 7 is 1,000.00: one month at 1% on 100,000.
    QCOMPARE(again.cell(0, 7), QStringLiteral("1,000.00"));
    // The last row's column 3 is 8,884.85, three paise under the EMI, and column 8 ends at 0.00.
    QCOMPARE(again.cell(11, 3), QStringLiteral("8,884.85"));
    QCOMPARE(again.cell(11, 8), QStringLiteral("0.00"));
    // Month ends are kept: 31/01, then the end of February, then 31/03.
    QCOMPARE(again.cell(1, 1), QStringLiteral("28/02/2025"));
    QCOMPARE(again.cell(2, 1), QStringLiteral("31/03/2025"));
    // Columns 4 and 5 are kept in the grid but hidden.
    QVERIFY(again.form->grid()->isColumnHidden(4) && again.form->grid()->isColumnHidden(5));
  }

  // Beyond the limits (a 36% rate, 240 months) the value is corrected to the limit with an alert.
  // At the limits nothing is said.
  void limitsAreCorrected_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addRow("rate 37") << "txtRT"
                             << "37"
                             << "36" << QString::fromLatin1(core::kRateLimitMessage);
    QTest::addRow("tenure 241") << "txtTENUR"
                                << "241"
                                << "240" << QString::fromLatin1(core::kTenureLimitMessage);
    QTest::addRow("rate 36") << "txtRT"
                             << "36"
                             << "36" << QString();
    QTest::addRow("tenure 240") << "txtTENUR"
                                << "240"
                                << "240" << QString();
  }
  void limitsAreCorrected() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    const test::TempHome home;
    Screen s(home);
    s.click("cmdadd");
    s.enter(kCar);
    // Cleared after entering, so only messages from the one typed field count.
    s.messages.clear();
    // The field name comes as a QString row and is turned into a Latin-1 string for the helpers.
    s.type(field.toLatin1().constData(), typed.toLatin1().constData());
    QCOMPARE(s.text(field.toLatin1().constData()), shown);
    QCOMPARE(s.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) QCOMPARE(s.messages.last().title, QStringLiteral("Velmora's Alert.."));
    QVERIFY(s.form->grid()->rowCount() > 0);  // recomputed with the corrected value
  }

  void keysOfTheNumberFields() {
    const test::TempHome home;
    Screen s(home);
    s.click("cmdadd");
    // "-1.2.5a" becomes 1.25: the minus, the second point and the letter are refused.
    s.type("txtLAMT", "-1.2.5a");
    QCOMPARE(s.text("txtLAMT"), QStringLiteral("1.25"));
    // ".9.5" becomes 9.5: a leading point is refused, and the point after a digit is kept.
    s.type("txtRT", ".9.5");
    QCOMPARE(s.text("txtRT"), QStringLiteral("9.5"));
    // Tenure is a whole count: points and minus are refused, so "1.2-4" becomes 124.
    s.type("txtTENUR", "1.2-4");
    QCOMPARE(s.text("txtTENUR"), QStringLiteral("124"));
  }

  void saveChecksStopAtTheFirstGap() {
    const test::TempHome home;
    Screen s(home);
    s.click("cmdadd");
    LoanTerms noDate = kCar;
    // 31 February does not exist.
    noDate.date = "31/02/2025";
    s.enter(noDate);
    QCOMPARE(s.form->grid()->rowCount(), 0);  // no such day: no schedule
    s.click("CmdSave");
    QCOMPARE(s.messages.last().text, QStringLiteral("Please enter loan starting date."));
    // The bad date is cleared back to the empty mask, and the form stays in adding mode.
    QCOMPARE(s.edit("txtLDT")->displayText(), QStringLiteral("__/__/____"));
    QVERIFY(s.form->adding());
    QCOMPARE(count(home, QStringLiteral("SELECT COUNT(*) FROM LOAN")), 0);

    // Closing with a loan half entered asks to save; a failed check keeps the screen.
    s.type("txtName", " ");
    s.edit("txtName")->clear();
    QVERIFY(!s.form->close());
    QCOMPARE(s.messages.last().text, QStringLiteral("Please enter name."));
  }

  void scheduleCalculatesOnlyWhenComplete() {
    const test::TempHome home;
    Screen s(home);
    s.click("cmdadd");
    // Asking for the schedule with nothing entered gives the incomplete-loan message under the
    // Info title.
    s.click("CmdLoan");
    QCOMPARE(s.messages.last().text, QString::fromLatin1(core::kLoanIncompleteMessage));
    QCOMPARE(s.messages.last().title, QStringLiteral("Velmora's Info.."));
  }

  // The print goes through the schedule template with the loan on every page.
  void schedulePrints() {
    const test::TempHome home;
    // Printing reads the shipped templates from the home.
    test::copyShippedTemplates(home.path());
    Screen s(home);
    s.click("CmdPrint");
    // With no loan saved, the print is refused.
    QCOMPARE(s.messages.last().text, QStringLiteral("NO RECORD FOUND FOR PRINT REPORT.."));
    s.click("cmdadd");
    s.enter(kHome);
    s.click("CmdSave");
    s.messages.clear();
    s.click("CmdPrint");
    // Any message during the print fails the test and lists every text.
    QVERIFY2(s.messages.asked.isEmpty(), qPrintable(s.messages.texts().join(QLatin1Char('\n'))));
    auto* preview = qobject_cast<reports::PreviewWindow*>(s.form->preview());
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Print Schedule"));
    const reports::ReportDocument& doc = preview->document();
    QVERIFY(doc.pageCount() >= 4);  // 240 months
    QStringList first, last;
    for (const reports::PageItem& item : doc.page(0).items) first << item.text;
    for (const reports::PageItem& item : doc.page(doc.pageCount() - 1).items) last << item.text;
    // The name is checked as a substring of the joined items, while the start date, the total and
    // the principal must each be a whole item.
    QVERIFY(first.join(QLatin1Char('|')).contains(QStringLiteral("Name : Meena Shah")));
    QVERIFY(first.contains(QStringLiteral("15/06/2024")));
    QVERIFY(last.contains(QStringLiteral("Total")));
    QVERIFY(last.contains(QStringLiteral("25,00,000.00")));  // the principal repaid
  }
};

FC_TEST_MAIN(TestLoanMast)
#include "tst_loan_mast.moc"
