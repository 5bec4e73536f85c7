// Report runs on one application folder overlap freely: a run reads its
// figures once and prints them from memory, so no run waits for another and
// none prints another's years, whoever started them.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <set>

#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

// The comparative statement of company 1 into a PDF.
void startRun(QProcess& p, const QString& home, int from, int to, const QString& pdf) {
  p.start(test::builtProgram("fincaster-cli"),
          {QStringLiteral("--home"), home, QStringLiteral("report"), QStringLiteral("currentassets"),
           QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), QString::number(from),
           QStringLiteral("--to"), QString::number(to), QStringLiteral("--pdf"), pdf});
}

// The financial years whose columns a print shows, by their "2006-2007" headings.
std::set<int> yearsPrinted(const QString& pdf) {
  const QString text = test::pdfText(pdf);
  std::set<int> years;
  static const QRegularExpression heading(QStringLiteral("\\b(\\d{4})-(\\d{4})\\b"));
  for (auto it = heading.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(2).toInt() == m.captured(1).toInt() + 1) years.insert(m.captured(1).toInt());
  }
  return years;
}

std::set<int> range(int from, int to) {
  std::set<int> out;
  for (int y = from; y <= to; ++y) out.insert(y);
  return out;
}

}  // namespace

class TestReportRuns : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Two command-line runs of different ranges started together both finish,
  // neither waits, and each prints exactly its own years.
  void parallelRunsPrintTheirOwnYears() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    const QString pdfA = dir.filePath(QStringLiteral("a.pdf"));
    const QString pdfB = dir.filePath(QStringLiteral("b.pdf"));
    QProcess a, b;
    startRun(a, f.home().path(), 2006, 2010, pdfA);
    startRun(b, f.home().path(), 2008, 2009, pdfB);
    QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
    QVERIFY2(a.exitStatus() == QProcess::NormalExit && a.exitCode() == 0, a.readAllStandardError().constData());
    QVERIFY2(b.exitStatus() == QProcess::NormalExit && b.exitCode() == 0, b.readAllStandardError().constData());
    QCOMPARE(yearsPrinted(pdfA), range(2006, 2010));
    QCOMPARE(yearsPrinted(pdfB), range(2008, 2009));
    QVERIFY(!QFile::exists(f.home().path() + QStringLiteral("/Data/Newdb.mdb")));
  }

  // The worst moment: a run held between reading its figures and printing
  // them while another run of other years completes and the statement
  // changes. The held run prints the years and figures it read.
  void aRunHeldAfterItsReadPrintsWhatItRead() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    reports::JobResult other;
    reports::ReportEnvironment env = f.env();
    bool held = false;
    env.afterRead = [&] {
      held = true;
      other = f.run("currentassets", 1, QStringLiteral("2008"), QStringLiteral("2009"));
      QSqlQuery q(f.home().db());
      QVERIFY(q.exec(QStringLiteral("UPDATE CMPINFO SET cmpname = 'RENAMED' WHERE cmpno = 1")));
    };
    const reports::JobResult held2006 = reports::runReport(env, *reports::findReport(QStringLiteral("currentassets")),
                                                           {1, QStringLiteral("2006"), QStringLiteral("2010")});
    QVERIFY(held && held2006.ran && other.ran);
    const QString pdfA = dir.filePath(QStringLiteral("a.pdf"));
    const QString pdfB = dir.filePath(QStringLiteral("b.pdf"));
    QString error;
    QVERIFY2(test::engineFor(f.home().path(), held2006).exportPdf(pdfA, &error), qPrintable(error));
    QVERIFY2(test::engineFor(f.home().path(), other).exportPdf(pdfB, &error), qPrintable(error));
    QCOMPARE(yearsPrinted(pdfA), range(2006, 2010));
    QCOMPARE(yearsPrinted(pdfB), range(2008, 2009));
    QVERIFY(!test::pdfText(pdfA).contains(QStringLiteral("RENAMED")));
  }
};

FC_TEST_MAIN(TestReportRuns)
#include "tst_report_runs.moc"
