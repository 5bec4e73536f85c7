// The bank profiles: a profile keeps its thresholds by setting key, one mark
// says which is the default, and a setting a profile does not store reads its
// default, so a threshold added later needs nothing of the profiles saved before.
#include <QSqlQuery>

#include "data/bank_profile_table.h"
#include "reports/jobs/report_job.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;
namespace ck = core::checks;

class TstBankProfiles : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void profilesKeepTheirValuesAndOneDefault() {
    test::TempHome home;
    const data::BankProfileTable table(home.db());
    QCOMPARE(table.defaultProfile().name, std::string("Default"));  // nothing stored: the built-in defaults
    QCOMPARE(table.defaultProfile().value(ck::setting::currentRatio), 1.33);

    ck::CheckProfile strict;
    strict.name = "Strict Bank";
    strict.values["current_ratio_min"] = 1.5;
    table.save(strict, false);
    ck::CheckProfile lenient;
    lenient.name = "Lenient Bank";
    lenient.values["tol_tnw_max"] = 4;
    table.save(lenient, true);
    QCOMPARE(table.defaultProfile().name, std::string("Lenient Bank"));
    QCOMPARE(table.find(QStringLiteral("strict bank"))->value(ck::setting::currentRatio), 1.5);

    // Saved again, a profile keeps the mark it has; made default, it takes it from the other.
    table.save(lenient, false);
    QCOMPARE(table.defaultProfile().name, std::string("Lenient Bank"));
    table.save(strict, true);
    QCOMPARE(table.defaultProfile().name, std::string("Strict Bank"));

    // A setting the file does not hold (one added after the profile was saved) reads its default.
    QSqlQuery q(home.db());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM PROFILEVALUE WHERE SETTING = 'margin_jump_pts'")));
    QCOMPARE(table.find(QStringLiteral("Strict Bank"))->value(ck::setting::marginJump), 5.0);

    table.remove(QStringLiteral("Strict Bank"));
    QVERIFY(!table.find(QStringLiteral("Strict Bank")));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM PROFILEVALUE WHERE NAME = 'Strict Bank'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(table.defaultProfile().name, std::string("Lenient Bank"));
  }

  // The coverage's stress and the assessment's methods are the default
  // profile's; a figure out of its range reads the default, never a stress of
  // sales below nothing.
  void theDefaultProfileGivesTheLendingSettings() {
    test::TempHome home;
    const data::BankProfileTable table(home.db());
    QCOMPARE(reports::reportEnvironment(home.db(), home.path()).lending.turnoverCeilingRupees, 5e7);
    ck::CheckProfile bank;
    bank.name = "Term Lender";
    bank.values[std::string(ck::setting::stressSalesLower)] = 20;
    bank.values[std::string(ck::setting::stressRateHigher)] = 40;  // beyond any rate
    bank.values[std::string(ck::setting::printTurnoverMethod)] = 0;
    bank.values[std::string(ck::setting::turnoverCeiling)] = 7.5e7;
    table.save(bank, true);
    const core::LendingSettings s = reports::reportEnvironment(home.db(), home.path()).lending;
    QCOMPARE(s.stressSalesLowerPercent, 20.0);
    QCOMPARE(s.stressRateHigherPoints, core::LendingSettings{}.stressRateHigherPoints);
    QVERIFY(s.printFirstMethod && s.printSecondMethod && !s.printTurnoverMethod);
    QCOMPARE(s.turnoverCeilingRupees, 7.5e7);
  }
};

FC_TEST_MAIN(TstBankProfiles)
#include "tst_bank_profiles.moc"
