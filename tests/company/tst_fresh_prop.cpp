// The report options: the company list with its hint, the three questions, the
// codes written for each choice and the saves that must write nothing.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "company/company_harness.h"
#include "company/fresh_prop_form.h"
#include "support/test_main.h"

using fc::entry::MsgAnswer;
using fc::entry::MsgIcon;
using fc::test::CompanyHarness;

namespace {

// Builds a QStringList from C string literals in the given order; expected checked-option lists
// built with it must already be sorted, because checkedOptions sorts what it finds.
QStringList names(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* n : list) out << QLatin1String(n);
  return out;
}

// The four option codes stored for a company; the defaulted equality lets QCOMPARE check a whole
// row at once, and toString below prints a mismatch as (cmptype,osbs,method,figr).
struct Codes {
  int cmptype, osbs, method, figr;
  bool operator==(const Codes&) const = default;
};

// Reads company cmpno back through CompanyTable and dereferences the result unchecked, so the
// company must exist when this is called.
Codes storedCodes(const CompanyHarness& h, int cmpno) {
  const auto c = fc::data::CompanyTable(h.home.db()).find(cmpno);
  return {c->cmptype, c->osbs, c->method, c->figr};
}

// QTest uses this overload when a QCOMPARE on Codes fails, so a wrong save reads, for example,
// (2,2,2,1) in the log.
char* toString(const Codes& c) {
  return QTest::toString(QStringLiteral("(%1,%2,%3,%4)").arg(c.cmptype).arg(c.osbs).arg(c.method).arg(c.figr));
}

// Collects the object names of the checked radio buttons under screen and sorts them, so the
// result does not depend on child order; it is empty when no question has an answer.
QStringList checkedOptions(QWidget* screen) {
  QStringList out;
  for (QRadioButton* o : screen->findChildren<QRadioButton*>())
    if (o->isChecked()) out << o->objectName();
  out.sort();
  return out;
}

// Reports visible frames in the fixed order Frame1 to Frame5, so expected lists must follow that
// order.
QStringList visibleFrames(QWidget* screen) {
  QStringList out;
  for (const char* f : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
    if (CompanyHarness::child<QWidget>(screen, f)->isVisible()) out << QLatin1String(f);
  return out;
}

}  // namespace

// Registering Codes and MsgAnswer lets them serve as data-driven test columns.
Q_DECLARE_METATYPE(Codes)
Q_DECLARE_METATYPE(MsgAnswer)

class TestFreshProp : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Before a company is chosen only the company list frame shows, no option is checked, the F2
  // hint is visible and the timer ticks every second.
  void opensOnCompanyList() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QStringLiteral("Reset Options"));
    QCOMPARE(visibleFrames(s), QStringList{QStringLiteral("Frame5")});
    QCOMPARE(checkedOptions(s), QStringList{});
    auto* hint = CompanyHarness::child<QLabel>(s, "LblNewCmp");
    QCOMPARE(hint->text(), QStringLiteral("Press F2 for New Company"));
    QVERIFY(hint->isVisible());
    auto* timer = CompanyHarness::child<QTimer>(s, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(CompanyHarness::child<QPushButton>(s, "CmdOk1")->text(), QStringLiteral("OK"));
    QCOMPARE(CompanyHarness::child<QPushButton>(s, "CmdOk")->text(), QStringLiteral("O&K"));
    QCOMPARE(CompanyHarness::child<QPushButton>(s, "CmdClose")->text(), QStringLiteral("C&lose"));

    // OK on the list with nothing chosen gives one exclamation alert and leaves only the list
    // frame showing.
    CompanyHarness::click(s, "CmdOk1");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("No Data Found ...")});
    QCOMPARE(h.messages.last().title, QStringLiteral("Velmora's Alert .."));
    QCOMPARE(h.messages.last().icon, MsgIcon::Exclamation);
    QCOMPARE(visibleFrames(s), QStringList{QStringLiteral("Frame5")});
  }

  // Stored codes select their options; the save writes the options as they
  // stand, the figures always with two decimals.
  void codesWritten_data() {
    // stored holds codes written before opening, where a cmptype of 0 leaves the company as added;
    // shown holds the sorted names checked after choosing; clicks holds the options pressed before
    // OK; written holds the codes read back afterwards.
    QTest::addColumn<Codes>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Codes>("written");
    // Questions never answered stay open.
    QTest::addRow("existing, 3+4 years, first method")
        << Codes{0, 0, 0, 0} << QStringList{} << names({"OptCmpType1", "OptOsBs1", "OptMethod1"}) << Codes{1, 1, 1, 1};
    // Stored 1,1,1,1 checks the first option of each question; pressing the second ones writes
    // 2,2,2 for those questions while figr stays 1.
    QTest::addRow("4 years, second method")
        << Codes{1, 1, 1, 1} << names({"OptCmpType1", "OptFigr1", "OptMethod1", "OptOsBs1"})
        << names({"OptCmpType2", "OptOsBs2", "OptMethod2"}) << Codes{2, 2, 2, 1};
    // With no clicks the stored answers are written back unchanged, except that figr 2, though
    // shown as OptFigr2, is written as 1; every row expects figr 1.
    QTest::addRow("stored 2 and 1 kept, figures set to 1")
        << Codes{1, 2, 1, 2} << names({"OptCmpType1", "OptFigr2", "OptMethod1", "OptOsBs2"}) << QStringList{}
        << Codes{1, 2, 1, 1};
    // Out-of-range codes 7, 9, -1 and 5 check the last option of each question; pressing OsBs3 and
    // Method3 again leaves the screen as shown, so 2,3,3,1 is written.
    QTest::addRow("unknown codes show the last options")
        << Codes{7, 9, -1, 5} << names({"OptCmpType2", "OptFigr2", "OptMethod3", "OptOsBs3"})
        << names({"OptOsBs3", "OptMethod3"}) << Codes{2, 3, 3, 1};
  }
  // Two companies exist so that company 1, read before opening, can show that the save touches
  // only the chosen company.
  void codesWritten() {
    QFETCH(Codes, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, clicks);
    QFETCH(Codes, written);
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.addCompany(2, QStringLiteral("Bharat Dyes"));
    // Rows with cmptype 0 skip the write, so company 2 keeps the codes it was added with.
    if (stored.cmptype != 0)
      fc::data::CompanyTable(h.home.db()).saveOptions(2, stored.cmptype, stored.osbs, stored.method, stored.figr);
    const Codes untouched = storedCodes(h, 1);
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    // Choosing by name makes that company current in the shared state and shows the three question
    // frames.
    CompanyHarness::choose(s, QStringLiteral("Bharat Dyes"));
    QCOMPARE(h.state.currentCompany, 2);
    QCOMPARE(h.state.currentCompanyName, QStringLiteral("Bharat Dyes"));
    QCOMPARE(visibleFrames(s), (names({"Frame1", "Frame2", "Frame3"})));
    QCOMPARE(checkedOptions(s), shown);
    // click takes a char pointer to an object name, so each QString is converted to Latin-1 for
    // the call.
    for (const QString& o : clicks) CompanyHarness::click(s, o.toLatin1().constData());

    // OK asks one question, the save confirmation, then writes the options and closes the screen.
    CompanyHarness::click(s, "CmdOk");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Want to Save Data ?")});
    QCOMPARE(h.messages.last().title, QStringLiteral("Velmora's Alert .."));
    QCOMPARE(h.messages.last().icon, MsgIcon::Question);
    QCOMPARE(storedCodes(h, 2), written);
    QCOMPARE(storedCodes(h, 1), untouched);
    QCOMPARE(h.openNames(), QStringList{});
  }

  // Answering No to the save question leaves company 1 at its zeros, yet the screen still closes.
  void answeredNoWritesNothing() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    CompanyHarness::choose(s, QStringLiteral("Anand Mills"));
    for (const char* option : {"OptCmpType1", "OptOsBs1", "OptMethod1"}) CompanyHarness::click(s, option);
    h.messages.answers = {MsgAnswer::No};
    CompanyHarness::click(s, "CmdOk");
    QCOMPARE(storedCodes(h, 1), (Codes{0, 0, 0, 0}));
    QCOMPARE(h.openNames(), QStringList{});
  }

  // Opened from its menu the screen forgets the current company, so OK at
  // once writes nothing and asks nothing.
  void okAtOnceAfterResetOptionsWritesNothing() {
    // Company 1 is made current first to show that opening from the menu sets optionsResetFlag to
    // 1 and clears currentCompany to 0.
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.state.currentCompany = 1;
    h.menu("mnuResetOpt");
    QCOMPARE(h.state.optionsResetFlag, 1);
    QCOMPARE(h.state.currentCompany, 0);
    CompanyHarness::click(h.screen("FrmFreshProp"), "CmdOk");
    QCOMPARE(h.messages.asked.size(), 0);
    QCOMPARE(h.openNames(), QStringList{});
    QCOMPARE(storedCodes(h, 1), (Codes{0, 0, 0, 0}));
  }

  // After a master save the screen opens on the new company with its questions
  // and no answer chosen: OK names the first open question and writes nothing
  // until every question is answered; nothing is ever decided for the user.
  void afterMasterSaveTheNewCompanysQuestionsAreOpen() {
    // Company 1 already exists, so the company saved in the master becomes number 2 and current.
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.menu("mnuFresh");
    QWidget* m = h.screen("FrmFirstInfo");
    CompanyHarness::child<QLineEdit>(m, "TxtCmpName")->setText(QStringLiteral("Ganesh Spinners"));
    CompanyHarness::child<QPlainTextEdit>(m, "TxtCmpAdd")->setPlainText(QStringLiteral("Surat"));
    CompanyHarness::child<QLineEdit>(m, "TxtNoOfYear")->setText(QStringLiteral("5"));
    CompanyHarness::child<QLineEdit>(m, "TxtCYear")->setText(QStringLiteral("2007"));
    CompanyHarness::click(m, "CmdSave");
    // QTRY_VERIFY polls because the options screen does not have to be open yet when the click
    // returns.
    QTRY_VERIFY(h.screen("FrmFreshProp"));
    QWidget* s = h.screen("FrmFreshProp");
    QCOMPARE(h.state.currentCompany, 2);
    QCOMPARE(visibleFrames(s), (names({"Frame1", "Frame2", "Frame3"})));
    QCOMPARE(checkedOptions(s), QStringList{});

    // Each step presses one option, or none, clears the message log and presses OK; open names the
    // question OK reports, in order 1, 2, 3.
    struct Step {
      const char* click;
      const char* open;  // the question OK names, or nullptr when OK saves
    };
    for (const Step& step :
         {Step{nullptr, "1.  You would like to have the forms in respect of"},
          Step{"OptCmpType1", "2. You will like to have : "},
          Step{"OptOsBs2", "3. You will like to have Computation of maximum permissible Bank Finance : "},
          Step{"OptMethod1", nullptr}}) {
      if (step.click) CompanyHarness::click(s, step.click);
      h.messages.clear();
      CompanyHarness::click(s, "CmdOk");
      // A null open marks the step whose OK saves, so the loop ends with the save question in the
      // log.
      if (!step.open) break;
      QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Please answer this question before saving:\n\n") +
                                               QLatin1String(step.open)});
      QCOMPARE(h.messages.last().title, QStringLiteral("Incomplete Information"));
      // Each refusal writes nothing to company 2 and keeps the options screen open.
      QCOMPARE(storedCodes(h, 2), (Codes{0, 0, 0, 0}));
      QVERIFY(h.screen("FrmFreshProp"));
    }
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Want to Save Data ?")});
    // The written codes are the three pressed options, 1, 2 and 1, plus figr 1; company 1 stays
    // untouched.
    QCOMPARE(storedCodes(h, 2), (Codes{1, 2, 1, 1}));
    QCOMPARE(storedCodes(h, 1), (Codes{0, 0, 0, 0}));
  }

  // A company that disappeared after the list was filled shows the defaults,
  // locked, and OK writes nothing.
  void vanishedCompanyLocksOptions() {
    // Every CMPINFO row is deleted after the list was filled, so the chosen name no longer matches
    // a stored company.
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    QSqlQuery(h.home.db()).exec(QStringLiteral("DELETE FROM CMPINFO"));
    CompanyHarness::choose(s, QStringLiteral("Anand Mills"));
    // The defaults are the first company type and figures and the third method and osbs, and every
    // radio button is disabled.
    QCOMPARE(checkedOptions(s), (names({"OptCmpType1", "OptFigr1", "OptMethod3", "OptOsBs3"})));
    for (QRadioButton* o : s->findChildren<QRadioButton*>()) QVERIFY(!o->isEnabled());
    CompanyHarness::click(s, "CmdOk");
    QCOMPARE(h.messages.asked.size(), 0);
    QCOMPARE(h.openNames(), QStringList{});
  }

  // Closing with an answer changed and not saved asks first: Cancel keeps the
  // screen, No closes writing nothing, Yes writes the answers shown; a Yes
  // whose write fails keeps the screen open with the answers on it.
  void closingAsksToSaveTheAnswers_data() {
    // answer replies to the close question, failing makes UPDATE writes fail, closes is what
    // close() must return, and stored holds the codes read back.
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<Codes>("stored");
    QTest::addRow("cancel") << MsgAnswer::Cancel << false << false << Codes{1, 1, 1, 1};
    QTest::addRow("no") << MsgAnswer::No << false << true << Codes{1, 1, 1, 1};
    QTest::addRow("yes") << MsgAnswer::Yes << false << true << Codes{1, 1, 2, 1};
    // A Yes whose write fails asks a second message, close() returns false and OptMethod2 stays
    // checked.
    QTest::addRow("yes, write fails") << MsgAnswer::Yes << true << false << Codes{1, 1, 1, 1};
  }
  void closingAsksToSaveTheAnswers() {
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, failing);
    QFETCH(bool, closes);
    QFETCH(Codes, stored);
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    // Starting from 1,1,1,1 makes pressing OptMethod2 an unsaved change that closing must ask
    // about.
    fc::data::CompanyTable(h.home.db()).saveOptions(1, 1, 1, 1, 1);
    if (failing) h.failWrites("UPDATE");
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    CompanyHarness::choose(s, QStringLiteral("Anand Mills"));
    CompanyHarness::click(s, "OptMethod2");
    h.messages.answers = {answer};
    QCOMPARE(s->close(), closes);
    QCOMPARE(h.messages.texts().value(0), QStringLiteral("Save changes?"));
    // The failing write adds one message after the save question, so two are asked.
    QCOMPARE(h.messages.asked.size(), failing ? 2 : 1);
    QCOMPARE(storedCodes(h, 1), stored);
    if (!closes) QVERIFY(CompanyHarness::child<QRadioButton>(s, "OptMethod2")->isChecked());
  }

  // A failing UPDATE on OK shows a critical message after the save question, keeps the stored
  // 1,1,1,1 and leaves the options screen open.
  void failedWriteChangesNothing() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Anand Mills"));
    fc::data::CompanyTable(h.home.db()).saveOptions(1, 1, 1, 1, 1);
    h.failWrites("UPDATE");
    h.menu("mnuResetOpt");
    QWidget* s = h.screen("FrmFreshProp");
    CompanyHarness::choose(s, QStringLiteral("Anand Mills"));
    CompanyHarness::click(s, "OptMethod2");
    CompanyHarness::click(s, "CmdOk");
    QCOMPARE(h.messages.asked.size(), 2);
    QCOMPARE(h.messages.last().icon, MsgIcon::Critical);
    QCOMPARE(storedCodes(h, 1), (Codes{1, 1, 1, 1}));
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFreshProp")});
  }
};

FC_TEST_MAIN(TestFreshProp)
#include "tst_fresh_prop.moc"
