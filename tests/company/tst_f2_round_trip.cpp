// F2 in the operating statement's company list, with the real company master:
// the statement closes, the master opens, and closing it brings the statement back.
#include <QComboBox>

#include "company_harness.h"
#include "support/test_main.h"

using fc::test::CompanyHarness;

class TstF2RoundTrip : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void f2FromTheOperatingStatementAndBack() {
    CompanyHarness h;
    h.addCompany(1, QStringLiteral("Sharma's Textiles"));
    h.menu("mnuOpt_Stat");
    QWidget* op = h.screen("FrmOpStat");
    QVERIFY(op);
    auto* combo = CompanyHarness::child<QComboBox>(op, "CmbCmpName");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F2);
    CompanyHarness::settle();
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmFirstInfo")});
    QCOMPARE(h.state.returnScreen, QStringLiteral("FrmOpStat"));
    h.screen("FrmFirstInfo")->close();
    CompanyHarness::settle();
    QCOMPARE(h.openNames(), QStringList{QStringLiteral("FrmOpStat")});
    // The reopened statement starts with an empty company panel.
    QVERIFY(CompanyHarness::child<QComboBox>(h.screen("FrmOpStat"), "CmbCmpName")->currentText().isEmpty());
    QVERIFY(h.messages.asked.isEmpty());
  }
};

FC_TEST_MAIN(TstF2RoundTrip)
#include "tst_f2_round_trip.moc"
