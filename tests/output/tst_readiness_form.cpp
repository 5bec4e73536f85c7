// Output > Bank-Readiness Check: the findings of the chosen company grouped
// by level, and a finding activated opens the input screen of its figure with
// the focus on the year's cell of its line.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/sample_company.h"
#include "output/bank_profiles_form.h"
#include "output/readiness_form.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Screen {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;
  output::ReadinessForm* form = nullptr;

  Screen() {
    data::addSampleCompany(home.db());
    data::addSampleCompany(home.db());
    // Company 2's closing stock of finished goods for 2026 is not what its balance sheet holds.
    QSqlQuery q(home.db());
    q.exec(QStringLiteral("UPDATE OPRSTAT SET cls_stk_goods = cls_stk_goods + 12 WHERE cmpno = 2 AND year1 = 2026"));
    q.exec(QStringLiteral("UPDATE CMPINFO SET cmpname = 'Kaveri Planted Faults' WHERE cmpno = 2"));
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    app::registerScreens(*main);
    main->show();
    main->menuAction(QStringLiteral("mnureadiness"))->trigger();
    form = main->findChild<output::ReadinessForm*>(QStringLiteral("FrmReadiness"));
  }

  void check(const QString& company) {
    auto* name = form->findChild<QComboBox*>(QStringLiteral("CmbCName"));
    name->setCurrentIndex(name->findText(company));
    form->chooseCompany();
    form->findChild<QPushButton*>(QStringLiteral("CmdCheck"))->click();
  }
  QString verdict() const { return form->findChild<QLabel*>(QStringLiteral("LblVerdict"))->text(); }
};

}  // namespace

class TstReadinessForm : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theSampleIsReady() {
    Screen s;
    QVERIFY(s.form);
    auto* name = s.form->findChild<QComboBox*>(QStringLiteral("CmbCName"));
    name->setCurrentIndex(0);
    s.form->chooseCompany();
    s.form->findChild<QPushButton*>(QStringLiteral("CmdCheck"))->click();
    QVERIFY2(s.verdict().startsWith(QStringLiteral("Ready for the bank")), qPrintable(s.verdict()));
    QCOMPARE(s.form->list()->topLevelItem(0)->childCount(), 0);
  }

  void aFindingOpensItsStatementAtItsYearAndLine() {
    Screen s;
    s.check(QStringLiteral("Kaveri Planted Faults"));
    QVERIFY2(s.verdict().startsWith(QStringLiteral("Not ready")), qPrintable(s.verdict()));
    QTreeWidgetItem* failures = s.form->list()->topLevelItem(0);
    QCOMPARE(failures->text(0), QStringLiteral("Failures (2)"));
    // The next year's opening stock that is not this closing, then the closing stock the balance sheet does not hold.
    QCOMPARE(failures->child(0)->text(0), QStringLiteral("2027-2028"));
    QCOMPARE(failures->child(0)->text(2), QStringLiteral("OPRSTAT.op_stk_goods"));
    QCOMPARE(failures->child(1)->text(0), QStringLiteral("2026-2027"));
    QCOMPARE(failures->child(1)->text(2), QStringLiteral("OPRSTAT.cls_stk_goods"));

    Q_EMIT s.form->list()->itemActivated(failures->child(1), 0);
    auto* opstat = s.main->findChild<QWidget*>(QStringLiteral("FrmOpStat"));
    QVERIFY(opstat);
    // Column k shows the year cyear - 2 + k: 2026 is column 3 of a company whose current year is 2025.
    QTRY_COMPARE(QApplication::focusWidget(), opstat->findChild<QLineEdit*>(QStringLiteral("TxtCls_Stk_Goods_3")));
  }

  // A profile's thresholds change the verdict; a figure that is not a number is refused and nothing is saved.
  void aProfileSetsTheThresholds() {
    Screen s;
    s.main->menuAction(QStringLiteral("mnubankprofiles"))->trigger();
    auto* profiles = s.main->findChild<output::BankProfilesForm*>(QStringLiteral("FrmBankProfiles"));
    QVERIFY(profiles);
    profiles->findChild<QComboBox*>(QStringLiteral("CmbProfile"))->setEditText(QStringLiteral("Strict Bank"));
    profiles->field(0)->setText(QStringLiteral("1.5x"));
    QVERIFY(!profiles->save());
    QVERIFY(s.messages.last().text.contains(QStringLiteral("needs a number")));
    profiles->field(0)->setText(QStringLiteral("2.5"));  // current ratio at least 2.5
    QVERIFY(profiles->save());

    auto* profile = s.form->findChild<QComboBox*>(QStringLiteral("CmbProfile"));
    QCOMPARE(profile->count(), 1);  // the form lists what was stored when it opened
    s.main->menuAction(QStringLiteral("mnureadiness"))->trigger();
    s.form = s.main->findChild<output::ReadinessForm*>(QStringLiteral("FrmReadiness"));
    profile = s.form->findChild<QComboBox*>(QStringLiteral("CmbProfile"));
    profile->setCurrentIndex(profile->findText(QStringLiteral("Strict Bank")));
    s.check(QStringLiteral("Kaveri Spinning Mills Pvt Ltd"));
    QVERIFY2(s.verdict().contains(QStringLiteral("warning")), qPrintable(s.verdict()));
    QVERIFY(s.form->findings().front().sentence.find("2.50") != std::string::npos);
  }
};

FC_TEST_MAIN(TstReadinessForm)
#include "tst_readiness_form.moc"
