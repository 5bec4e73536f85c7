// FrmTermLoans: typed loans are saved whole or not at all, their years follow
// the lines, and a loan of the EMI calculator is copied in.
#include <QTableWidget>

#include "data/loan_table.h"
#include "data/term_loan_table.h"
#include "input/term_loans_form.h"
#include "opstat_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

void typeLine(QTableWidget* t, int row, const QStringList& texts) {
  for (int c = 0; c < texts.size(); ++c) t->item(row, c)->setText(texts[c]);
}

}  // namespace

class TestTermLoansForm : public QObject {
  Q_OBJECT

  // The opened screen and what it stands on.
  struct Fixture {
    test::TempHome home;
    test::ScriptedMessages messages;
    entry::AppState state;
    test::FakeHost host;
    entry::AppContext ctx;
    std::unique_ptr<input::TermLoansForm> screen;
    Fixture() {
      ctx = test::contextFor(home, messages, state);
      ctx.host = &host;
      test::addCompany(ctx.db, 1, QStringLiteral("Loan Co"), 3, 2025, 1);
    }
    void open(int cmpno) {
      screen.reset(static_cast<input::TermLoansForm*>(input::createTermLoans(ctx)));
      screen->show();
      test::chooseCompany(screen.get(), cmpno);
    }
    QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(QLatin1String(name)); }
  };
  std::unique_ptr<Fixture> f_;
  input::TermLoansForm* form() { return f_->screen.get(); }

 private Q_SLOTS:
  void init() { f_ = std::make_unique<Fixture>(); }
  void cleanup() {
    if (f_->screen) f_->screen->setAttribute(Qt::WA_DeleteOnClose, false);
    f_.reset();
  }

  void typedLoansAreSavedWholeAndTheirYearsShown() {
    f_->open(1);
    QTableWidget* loans = form()->loans();
    f_->button("CmdAdd")->click();
    f_->button("CmdAdd")->click();
    // Equal principal of 10,000 a month from January 2026: 2025-26 repays 30,000.
    typeLine(loans, 0, {"Canara Bank", "Machinery", "120000", "15/01/2026", "12", "12", ""});
    qobject_cast<QComboBox*>(loans->cellWidget(0, input::TermLoansForm::Method))->setCurrentIndex(1);
    typeLine(loans, 1, {"Bank of India", "", "500000", "31/02/2026", "10", "24", ""});

    QVERIFY(!form()->Save());  // the second line's date is no date: nothing written
    QVERIFY2(f_->messages.last().text.startsWith(QStringLiteral("Loan 2: ")) &&
                 f_->messages.last().text.contains(QStringLiteral("dd/mm/yyyy")),
             qPrintable(f_->messages.last().text));
    QVERIFY(data::TermLoanTable(f_->ctx.db).all(1).empty());

    loans->item(1, input::TermLoansForm::FirstInstalment)->setText(QStringLiteral("28/02/2026"));
    QVERIFY(form()->Save());
    QVERIFY(!form()->unsaved());
    const std::vector<core::TermLoan> stored = data::TermLoanTable(f_->ctx.db).all(1);
    QCOMPARE(stored.size(), std::size_t(2));
    QCOMPARE(stored[0].method, core::Repayment::EqualPrincipal);
    QCOMPARE(stored[1].firstInstalment, (core::CalendarDate{2026, 2, 28}));

    // The first line alone: its 2025-26 (the third year row, from 2023-24).
    loans->setCurrentCell(0, input::TermLoansForm::Lender);
    QTableWidget* years = form()->years();
    QCOMPARE(years->item(2, 0)->text(), QStringLiteral("2025-2026"));
    QCOMPARE(years->item(2, 2)->text(), QStringLiteral("30,000.00"));
    QCOMPARE(years->item(2, 3)->text(), QStringLiteral("90,000.00"));
  }

  // Amounts show grouped the Indian way; what is typed is taken with commas
  // where a user puts them, or none, and one that is no amount stays as typed.
  void amountsShowGroupedAndAreTakenAsTyped() {
    f_->open(1);
    QTableWidget* loans = form()->loans();
    f_->button("CmdAdd")->click();
    typeLine(loans, 0, {"Canara Bank", "Plant", "50000000", "30/04/2026", "9.5", "60", ""});
    QCOMPARE(loans->item(0, input::TermLoansForm::Amount)->text(), QStringLiteral("5,00,00,000.00"));
    const struct {
      const char* typed;
      const char* shown;  // nullptr: no amount, left as typed
    } cases[] = {{"4,71,577.3", "4,71,577.30"},
                 {"471,577.30", "4,71,577.30"},
                 {"1,00.5", "100.50"},
                 {"4,71,577.3,0", nullptr},
                 {",500", nullptr},
                 {"500,", nullptr},
                 {"-500", nullptr}};
    for (const auto& c : cases) {
      loans->item(0, input::TermLoansForm::Amount)->setText(QLatin1String(c.typed));
      QCOMPARE(loans->item(0, input::TermLoansForm::Amount)->text(), QLatin1String(c.shown ? c.shown : c.typed));
    }
    QVERIFY(!form()->Save());
    QVERIFY(f_->messages.last().text.contains(QStringLiteral("amount sanctioned")));
    loans->item(0, input::TermLoansForm::Amount)->setText(QStringLiteral("4,71,577.30"));
    QVERIFY(form()->Save());
    QCOMPARE(data::TermLoanTable(f_->ctx.db).all(1).front().amount, 471577.30);
    // Saved and shown again: the stored loan and its years, grouped.
    QCOMPARE(loans->item(0, input::TermLoansForm::Amount)->text(), QStringLiteral("4,71,577.30"));
    QVERIFY(form()->years()->item(3, 3)->text().contains(QLatin1Char(',')));
  }

  void aLoanOfTheEmiCalculatorIsCopiedIn() {
    data::Loan emi;
    emi.name = QStringLiteral("Ramesh Patel");
    emi.loanNumber = QStringLiteral("HL-7");
    emi.loanType = QStringLiteral("Home");
    emi.amount = 250000;
    emi.startDate = QStringLiteral("05/05/2026");
    emi.rate = 9.5;
    emi.tenure = 60;
    data::LoanTable(f_->ctx.db).save(emi, true);
    f_->open(1);
    QCOMPARE(form()->emiLoans()->count(), 1);
    f_->button("CmdCopyEmi")->click();
    QTableWidget* loans = form()->loans();
    QCOMPARE(loans->rowCount(), 1);
    QCOMPARE(loans->item(0, input::TermLoansForm::Amount)->text(), QStringLiteral("2,50,000.00"));
    QCOMPARE(loans->item(0, input::TermLoansForm::FirstInstalment)->text(), QStringLiteral("05/05/2026"));
    QCOMPARE(loans->item(0, input::TermLoansForm::Tenure)->text(), QStringLiteral("60"));
    QVERIFY(form()->unsaved());
    QVERIFY(form()->Save());
    QCOMPARE(data::TermLoanTable(f_->ctx.db).all(1).front().rate, 9.5);
  }
};

FC_TEST_MAIN(TestTermLoansForm)
#include "tst_term_loans_form.moc"
