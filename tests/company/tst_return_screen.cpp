// The company master hands back to the screen whose F2 opened it: on every
// close, before the report options after a save, and never while the main
// window itself closes.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "company/company_harness.h"
#include "entry/company_panel.h"
#include "entry/return_screen.h"
#include "support/test_main.h"

using fc::test::CompanyHarness;

namespace {

const char* const kInputScreens[] = {"FrmOpStat", "FrmLiabilities", "FrmAssets", "FrmExtraInfo", "FrmNormsPeak"};

// Stand-ins for the input screens: a plain screen under each name.
void registerInputScreens(CompanyHarness& h) {
  for (const char* n : kInputScreens)
    h.main.registerScreen(QLatin1String(n), [](fc::entry::AppContext&) -> QWidget* { return new QWidget; });
}

void fillAndSave(QWidget* master) {
  CompanyHarness::child<QLineEdit>(master, "TxtCmpName")->setText(QStringLiteral("Ganesh Spinners"));
  CompanyHarness::child<QPlainTextEdit>(master, "TxtCmpAdd")->setPlainText(QStringLiteral("Surat"));
  CompanyHarness::child<QLineEdit>(master, "TxtNoOfYear")->setText(QStringLiteral("5"));
  CompanyHarness::child<QLineEdit>(master, "TxtCYear")->setText(QStringLiteral("2007"));
  CompanyHarness::click(master, "CmdSave");
}

}  // namespace

class TestReturnScreen : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void returnScreenNames_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("screen");
    QTest::addRow("report options") << "FRMFRESHPROP"
                                    << "FrmFreshProp";
    for (const char* n : kInputScreens) QTest::addRow("%s", n) << n << n;
  }

  // Closing without a save reopens the return screen alone; a save reopens it
  // and then shows the report options. The return screen stays set.
  void returnScreenNames() {
    QFETCH(QString, stored);
    QFETCH(QString, screen);
    QCOMPARE(fc::entry::returnScreenName(stored), screen);
    enum { CloseButton, CloseBox, Save };
    for (int how : {CloseButton, CloseBox, Save}) {
      CompanyHarness h;
      registerInputScreens(h);
      h.state.returnScreen = stored;
      h.menu("mnuFresh");
      QWidget* master = h.screen("FrmFirstInfo");
      if (how == Save) {
        fillAndSave(master);
      } else if (how == CloseButton) {
        CompanyHarness::click(master, "CmdClose");
      } else {
        h.main.findChild<QMdiSubWindow*>(QStringLiteral("FrmFirstInfo_window"))->close();
        CompanyHarness::settle();
      }
      QStringList expected{screen};
      if (how == Save && screen != QLatin1String("FrmFreshProp")) expected << QStringLiteral("FrmFreshProp");
      QCOMPARE(h.openNames(), expected);
      QCOMPARE(h.state.returnScreen, stored);
    }
  }

  void noReturnScreenOpensNothing() {
    CompanyHarness h;
    h.menu("mnuFresh");
    CompanyHarness::click(h.screen("FrmFirstInfo"), "CmdClose");
    QCOMPARE(h.openNames(), QStringList{});
  }

  // F2 in an input screen's list: the screen goes, the master comes, and the
  // screen comes back when the master is saved, followed by the options.
  void f2FromInputScreen() {
    CompanyHarness h;
    registerInputScreens(h);
    h.menu("mnuLiab_Bs");
    QWidget* input = h.screen("FrmLiabilities");
    QVERIFY(input);
    fc::entry::jumpToCompanyMaster(h.main.context(), input, QStringLiteral("FrmLiabilities"));
    CompanyHarness::settle();
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
    fillAndSave(h.screen("FrmFirstInfo"));
    QCOMPARE(h.openNames(), (QStringList{QStringLiteral("FrmLiabilities"), QStringLiteral("FrmFreshProp")}));
  }

  // F2 in the options' own list: the master opens, and closing it brings the
  // options back, once, also after a save.
  void f2FromReportOptions() {
    for (bool save : {false, true}) {
      CompanyHarness h;
      h.menu("mnuResetOpt");
      auto* combo = CompanyHarness::child<QComboBox>(h.screen("FrmFreshProp"), "CmbCmpName");
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_F2);
      CompanyHarness::settle();
      QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
      QCOMPARE(h.state.returnScreen, QStringLiteral("FRMFRESHPROP"));
      QWidget* master = h.screen("FrmFirstInfo");
      if (save)
        fillAndSave(master);
      else
        CompanyHarness::click(master, "CmdClose");
      QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFreshProp")});
    }
  }

  // Quitting with the master open closes everything; nothing is reopened
  // behind the closing main window.
  void quittingReopensNothing() {
    CompanyHarness h;
    registerInputScreens(h);
    h.state.returnScreen = QStringLiteral("FrmOpStat");
    h.menu("mnuFresh");
    QVERIFY(h.main.close());
    CompanyHarness::settle();
    QCOMPARE(h.openNames(), QStringList{});
  }
};

FC_TEST_MAIN(TestReturnScreen)
#include "tst_return_screen.moc"
