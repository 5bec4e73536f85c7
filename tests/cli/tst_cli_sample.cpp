// A fresh folder, the sample company and the prints: each comes out with the
// sample's figures, never "No Record Found".
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/jobs/report_job.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Run {
  int exitCode = -1;
  QString out, err;
};

Run cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(FC_APP_DIR "/fincaster-cli"), args);
  Run r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

class TstCliSample : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void sampleThenPrints() {
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    QCOMPARE(cli({QStringLiteral("--home"), home, QStringLiteral("init")}).exitCode, 0);
    const Run added = cli({QStringLiteral("--home"), home, QStringLiteral("sample")});
    QCOMPARE(added.exitCode, 0);
    QVERIFY2(added.out.startsWith(QStringLiteral("Sample company 1: ")), qPrintable(added.out));
    // The strict parser takes no option here.
    QCOMPARE(cli({QStringLiteral("--home"), home, QStringLiteral("sample"), QStringLiteral("--company=1")}).exitCode,
             2);

    for (const char* name : {"opstat", "maxwc", "currentassets"}) {
      const QString pdf = dir.path() + QStringLiteral("/%1.pdf").arg(QLatin1String(name));
      const Run r =
          cli({QStringLiteral("--home"), home, QStringLiteral("report"), QLatin1String(name),
               QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2024"),
               QStringLiteral("--to"), QStringLiteral("2028"), QStringLiteral("--pdf"), pdf});
      QVERIFY2(r.exitCode == 0, qPrintable(name + (": " + r.err)));
      QVERIFY2(!r.err.contains(QLatin1String(reports::kNoRecordMessage)), qPrintable(r.err));
      QVERIFY2(!r.out.contains(QStringLiteral("Rows: 0")), qPrintable(r.out));
      QVERIFY2(QFileInfo(pdf).size() > 1000, name);
    }
  }
};

FC_TEST_MAIN(TstCliSample)
#include "tst_cli_sample.moc"
