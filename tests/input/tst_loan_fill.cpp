// "Take figures from term loans" on the liabilities and operating statement
// screens: the chosen projected years' loan lines from the schedules, a figure
// typed there replaced only when the user says so, and the filled cells marked
// until typed in, the marks saved with the figures.
#include <QListWidget>
#include <QSqlQuery>

#include "data/term_loan_table.h"
#include "entry/year_choice_dialog.h"
#include "input/liabilities_form.h"
#include "opstat_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Rs. 10,00,000 at 12%, one interest-only quarter on 31/03/2026, then sixteen
// quarterly instalments of 62,500. In lakhs, by year (columns 3 to 5 are the
// projected years of a company whose current year is 2025):
//   2026-27: repays 2.50, owes 7.50 on 31 March, 2.50 due within a year, term loans 5.00;
//            interest 30,000 + 28,125 + 26,250 + 24,375 = 1.0875, shown 1.09.
//   2027-28: owes 5.00, 2.50 due within a year, term loans 2.50.
//   2028-29: owes 2.50, all of it due within a year, term loans 0.
void addLoan(const QSqlDatabase& db) {
  core::TermLoan l;
  l.lender = "State Bank of India";
  l.amount = 1000000;
  l.rate = 12;
  l.tenure = 16;
  l.moratorium = 3;
  l.method = core::Repayment::EqualPrincipal;
  l.frequency = core::Frequency::Quarterly;
  l.firstInstalment = {2026, 3, 31};
  data::TermLoanTable(db).add(1, l);
}

}  // namespace

class TestLoanFill : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void liabilitiesAskBeforeReplacingAndMarkWhatTheyFill() {
    test::OpStatFixture f;
    f.create = input::createLiabilities;
    f.screenName = QStringLiteral("FrmLiabilities");
    test::addCompany(f.ctx.db, 1, QStringLiteral("Loan Co"), 3, 2025, 1);
    addLoan(f.ctx.db);
    f.open(1);
    f.type(QStringLiteral("TxtDeposits"), 3, QStringLiteral("4"));  // public deposits, typed

    // No: only the empty cells.
    f.messages.answers = {entry::MsgAnswer::No};
    f.button("CmdLoanFill")->click();
    QCOMPARE(f.messages.yearChoices.size(), 1);  // the projected years, offered first
    QCOMPARE(f.messages.yearChoices.last().years, (std::vector<int>{2026, 2027, 2028}));
    QCOMPARE(f.messages.yearChoices.last().formName, QStringLiteral("FrmLoanFillYears"));
    QCOMPARE(f.messages.asked.size(), 1);
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("2026-2027")) &&
                 f.messages.last().text.contains(QStringLiteral("4.00 becomes 2.50")),
             qPrintable(f.messages.last().text));
    QCOMPARE(f.cell(QStringLiteral("TxtDeposits"), 3)->text(), QStringLiteral("4.00"));
    QVERIFY(!input::YearColumnScreen::filledFromLoans(f.cell(QStringLiteral("TxtDeposits"), 3)));
    const struct {
      const char* cell;
      int k;
      const char* text;
    } filled[] = {{"TxtTLoans", 3, "5.00"},
                  {"TxtDeposits", 4, "2.50"},
                  {"TxtTLoans", 4, "2.50"},
                  {"TxtDeposits", 5, "2.50"},
                  {"TxtTLoans", 5, "0.00"}};
    for (const auto& c : filled) {
      QLineEdit* e = f.cell(QLatin1String(c.cell), c.k);
      QCOMPARE(e->text(), QLatin1String(c.text));
      QVERIFY(input::YearColumnScreen::filledFromLoans(e));
    }
    QCOMPARE(f.label(QStringLiteral("LblTermLia"), 3), QStringLiteral("5.00"));  // the totals follow
    QVERIFY(f.cell(QStringLiteral("TxtTLoans"), 2)->text().isEmpty());           // the current year is left alone

    // Cancel changes nothing; Yes replaces.
    f.messages.answers = {entry::MsgAnswer::Cancel};
    f.button("CmdLoanFill")->click();
    QCOMPARE(f.cell(QStringLiteral("TxtDeposits"), 3)->text(), QStringLiteral("4.00"));
    f.messages.answers = {entry::MsgAnswer::Yes};
    f.button("CmdLoanFill")->click();
    QCOMPARE(f.cell(QStringLiteral("TxtDeposits"), 3)->text(), QStringLiteral("2.50"));
    QVERIFY(input::YearColumnScreen::filledFromLoans(f.cell(QStringLiteral("TxtDeposits"), 3)));

    // Typing in a filled cell takes its mark away; the others keep theirs.
    f.type(QStringLiteral("TxtTLoans"), 3, QStringLiteral("6"));
    QVERIFY(!input::YearColumnScreen::filledFromLoans(f.cell(QStringLiteral("TxtTLoans"), 3)));
    QVERIFY(input::YearColumnScreen::filledFromLoans(f.cell(QStringLiteral("TxtTLoans"), 4)));
    QVERIFY(f.screen->unsaved());
  }

  // Only the years ticked are filled and asked about; the marks are stored
  // with the figures' save and come back with the screen, and go once the
  // figure is typed over and saved, or changed by another road.
  void chosenYearsAreFilledAndTheirMarksLast() {
    test::OpStatFixture f;
    f.create = input::createLiabilities;
    f.screenName = QStringLiteral("FrmLiabilities");
    f.table = QStringLiteral("LIABILITIES");
    test::addCompany(f.ctx.db, 1, QStringLiteral("Loan Co"), 3, 2025, 1);
    addLoan(f.ctx.db);
    f.open(1);
    auto marked = [&f](const char* cell, int k) {
      return input::YearColumnScreen::filledFromLoans(f.cell(QLatin1String(cell), k));
    };
    f.type(QStringLiteral("TxtTLoans"), 4, QStringLiteral("9"));  // in a year left out: no question about it

    f.messages.yearAnswers = {std::nullopt};  // cancelled: nothing
    f.button("CmdLoanFill")->click();
    QVERIFY(f.cell(QStringLiteral("TxtTLoans"), 3)->text().isEmpty());
    f.messages.yearAnswers = {std::vector<int>{2026, 2028}};
    f.button("CmdLoanFill")->click();
    QVERIFY(f.messages.asked.isEmpty());
    QCOMPARE(f.cell(QStringLiteral("TxtTLoans"), 3)->text(), QStringLiteral("5.00"));
    QCOMPARE(f.cell(QStringLiteral("TxtDeposits"), 5)->text(), QStringLiteral("2.50"));
    QCOMPARE(f.cell(QStringLiteral("TxtTLoans"), 4)->text(), QStringLiteral("9.00"));
    QVERIFY(f.cell(QStringLiteral("TxtDeposits"), 4)->text().isEmpty());
    QVERIFY(marked("TxtTLoans", 3) && marked("TxtDeposits", 3) && marked("TxtTLoans", 5));
    QVERIFY(!marked("TxtTLoans", 4) && !marked("TxtDeposits", 4));

    f.button("CmdSave")->click();
    QVERIFY(!f.screen->unsaved());
    f.screen->close();
    f.open(1);
    QVERIFY(marked("TxtTLoans", 3) && marked("TxtDeposits", 3) && marked("TxtDeposits", 5));
    QVERIFY(marked("TxtTLoans", 5));  // 0.00, shown empty, still the loans' figure
    QVERIFY(!marked("TxtTLoans", 4) && !marked("TxtDeposits", 4));

    // Filled and closed unsaved: no mark is kept.
    f.button("CmdEdit")->click();
    f.messages.yearAnswers = {std::vector<int>{2027}};
    f.messages.answers = {entry::MsgAnswer::No};  // keep the typed 9.00
    f.button("CmdLoanFill")->click();
    QVERIFY(marked("TxtDeposits", 4));
    f.messages.answers = {entry::MsgAnswer::No};  // save changes? no
    f.screen->close();
    f.open(1);
    QVERIFY(!marked("TxtDeposits", 4));
    QVERIFY(f.cell(QStringLiteral("TxtDeposits"), 4)->text().isEmpty());

    // Typed over and saved: that mark goes, the others stay.
    f.button("CmdEdit")->click();
    f.type(QStringLiteral("TxtTLoans"), 3, QStringLiteral("6"));
    f.button("CmdSave")->click();
    f.screen->close();
    f.open(1);
    QVERIFY(!marked("TxtTLoans", 3));
    QVERIFY(marked("TxtDeposits", 3) && marked("TxtDeposits", 5));

    // A figure changed since by another road is no longer the loans'.
    f.screen->close();
    QSqlQuery q(f.ctx.db);
    QVERIFY(q.exec(
        QStringLiteral("UPDATE LIABILITIES SET Deposits = 3 WHERE cmpno = 1 AND year1 = 2028 AND AMTPER = 'A'")));
    f.open(1);
    QVERIFY(!marked("TxtDeposits", 5));
    QVERIFY(marked("TxtDeposits", 3));
  }

  // The dialog of the years: all ticked, Space unticks the highlighted one,
  // OK is off while none is ticked, Enter takes the choice.
  void theYearDialogWorksFromTheKeyboard() {
    entry::YearChoiceDialog d(
        {QStringLiteral("Years:"), QStringLiteral("Take"), {2026, 2027, 2028}, QStringLiteral("FrmLoanFillYears")});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.objectName(), QStringLiteral("FrmLoanFillYears"));
    QListWidget* list = d.findChild<QListWidget*>(QStringLiteral("LstYears"));
    QVERIFY(list && list->hasFocus());
    QCOMPARE(list->item(1)->text(), QStringLiteral("2027-2028"));
    QCOMPARE(d.chosen(), (std::vector<int>{2026, 2027, 2028}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(d.chosen(), (std::vector<int>{2026, 2028}));
    for (int i : {0, 2}) list->item(i)->setCheckState(Qt::Unchecked);
    QVERIFY(!d.okButton()->isEnabled());
    list->item(2)->setCheckState(Qt::Checked);
    QVERIFY(d.okButton()->isEnabled());
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosen(), (std::vector<int>{2028}));
  }

  void operatingStatementTakesTheInterest() {
    test::OpStatFixture f;
    test::addCompany(f.ctx.db, 1, QStringLiteral("Loan Co"), 3, 2025, 1);
    f.open(1);
    f.button("CmdLoanFill")->click();  // no loans yet: said so, nothing filled
    QVERIFY(f.messages.last().text.contains(QStringLiteral("no term loans")));
    addLoan(f.ctx.db);
    f.messages.clear();
    f.button("CmdLoanFill")->click();
    QVERIFY(f.messages.asked.isEmpty());  // nothing to replace: no question
    QCOMPARE(f.cell(QStringLiteral("TxtInterest"), 3)->text(), QStringLiteral("1.09"));
    QVERIFY(input::YearColumnScreen::filledFromLoans(f.cell(QStringLiteral("TxtInterest"), 3)));
  }
};

FC_TEST_MAIN(TestLoanFill)
#include "tst_loan_fill.moc"
