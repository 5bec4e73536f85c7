// The lending settings kept in the application folder: what is written is read
// back, and a missing file or a value that cannot be one gives the default.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "data/lending_settings_store.h"
#include "support/test_main.h"

using namespace fc;

class TestLendingSettings : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void writtenIsReadBack() {
    QTemporaryDir home;
    core::LendingSettings s;
    s.stressSalesLowerPercent = 15;
    s.stressRateHigherPoints = 1.5;
    s.printFirstMethod = false;
    s.turnoverCeilingRupees = 7.5e7;
    QVERIFY(data::writeLendingSettings(home.path(), s));
    const core::LendingSettings r = data::readLendingSettings(home.path());
    QCOMPARE(r.stressSalesLowerPercent, 15.0);
    QCOMPARE(r.stressRateHigherPoints, 1.5);
    QVERIFY(!r.printFirstMethod);
    QVERIFY(r.printSecondMethod);
    QCOMPARE(r.turnoverCeilingRupees, 7.5e7);
  }

  void unusableValuesGiveTheDefaults() {
    QTemporaryDir home;
    QFile f(data::lendingSettingsPath(home.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "[coverage]\nsalesLowerPercent=nan\nrateHigherPoints=-2\n"
        "[assessment]\nturnoverMethod=perhaps\nturnoverCeilingRupees=5 crore\n");
    f.close();
    const core::LendingSettings r = data::readLendingSettings(home.path());
    const core::LendingSettings d;
    QCOMPARE(r.stressSalesLowerPercent, d.stressSalesLowerPercent);
    QCOMPARE(r.stressRateHigherPoints, d.stressRateHigherPoints);
    QCOMPARE(r.printTurnoverMethod, d.printTurnoverMethod);
    QCOMPARE(r.turnoverCeilingRupees, 5e7);
  }
};

FC_TEST_MAIN(TestLendingSettings)
#include "tst_lending_settings.moc"
