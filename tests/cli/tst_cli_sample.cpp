// A fresh folder, the sample company and the prints: each comes out with the
// sample's figures, never "No Record Found".
#include <QFileInfo>
#include <QTemporaryDir>

#include "reports/jobs/report_job.h"
#include "support/program_run.h"
#include "support/test_main.h"

using namespace fc;

class TstCliSample : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The steps share one home folder and run in order, since each needs what the one before made:
  // init the folder, sample the company the prints then ask for as number 1.
  void sampleThenPrints() {
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    QCOMPARE(test::runCli({QStringLiteral("--home"), home, QStringLiteral("init")}).exitCode, 0);
    const test::ProgramRun added = test::runCli({QStringLiteral("--home"), home, QStringLiteral("sample")});
    QCOMPARE(added.exitCode, 0);
    QVERIFY2(added.out.startsWith(QStringLiteral("Sample company 1: ")), qPrintable(added.out));
    // The strict parser takes no option here.
    QCOMPARE(test::runCli({QStringLiteral("--home"), home, QStringLiteral("sample"), QStringLiteral("--company=1")})
                 .exitCode,
             2);

    // Each print must pass every check: exit code 0, no no-record message on stderr, no "Rows: 0"
    // on stdout, and a PDF larger than 1000 bytes.
    for (const char* name : {"opstat", "maxwc", "currentassets"}) {
      const QString pdf = dir.path() + QStringLiteral("/%1.pdf").arg(QLatin1String(name));
      const test::ProgramRun r = test::runCli({QStringLiteral("--home"), home, QStringLiteral("report"),
                                               QLatin1String(name), QStringLiteral("--company"), QStringLiteral("1"),
                                               QStringLiteral("--from"), QStringLiteral("2024"), QStringLiteral("--to"),
                                               QStringLiteral("2028"), QStringLiteral("--pdf"), pdf});
      // The parentheses make ": " + r.err a QString first, because name + ": " on its own would
      // add two char pointers and not compile.
      QVERIFY2(r.exitCode == 0, qPrintable(name + (": " + r.err)));
      QVERIFY2(!r.err.contains(QLatin1String(reports::kNoRecordMessage)), qPrintable(r.err));
      QVERIFY2(!r.out.contains(QStringLiteral("Rows: 0")), qPrintable(r.out));
      QVERIFY2(QFileInfo(pdf).size() > 1000, name);
    }
  }
};

FC_TEST_MAIN(TstCliSample)
#include "tst_cli_sample.moc"
