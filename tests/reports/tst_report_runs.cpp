// Report runs on one application folder take turns, whoever starts them: two
// command-line runs overlapping at the worst moment, a run that waits too long,
// a lock left by a killed run, and the report form waiting on a command line.
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <set>

#include "output/report_form.h"
#include "reports/jobs/report_lock.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

const QString kWait = QString::fromUtf8(reports::kReportWaitMessage);

bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(5);
  }
  return true;
}

// The comparative statement of company 1 into a PDF. `gate`: the run stops
// after its computations and report database rebuild while that file exists.
void startRun(QProcess& p, const QString& home, int from, int to, const QString& pdf, const QString& gate = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("FINCASTER_TEST_HOLD_REPORT"));
  if (!gate.isEmpty()) env.insert(QStringLiteral("FINCASTER_TEST_HOLD_REPORT"), gate);
  p.setProcessEnvironment(env);
  p.setReadChannel(QProcess::StandardError);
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

// Reads what a process wrote to standard error so far, adding it to `seen`.
void drain(QProcess& p, QString& seen) {
  p.waitForReadyRead(20);
  seen += QString::fromUtf8(p.readAllStandardError());
}

struct HeldRun {
  QString gate;
  QProcess process;
  bool held = false;

  HeldRun(const QString& home, const QString& dir, int from, int to, const QString& pdf)
      : gate(dir + QStringLiteral("/gate")) {
    QFile g(gate);
    g.open(QIODevice::WriteOnly);
    g.close();
    startRun(process, home, from, to, pdf, gate);
    process.waitForStarted(30000);
    held = waitUntil([this] {
             return QFile::exists(gate + QStringLiteral(".held")) || process.state() == QProcess::NotRunning;
           }) &&
           process.state() != QProcess::NotRunning;
  }
  void release() {
    QFile::remove(gate);
    process.waitForFinished(60000);
    QFile::remove(gate + QStringLiteral(".held"));
  }
  ~HeldRun() {
    if (process.state() != QProcess::NotRunning) release();
  }
};

}  // namespace

class TestReportRuns : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The first run is held after it has rewritten the report tables and the
  // report database, the second starts then; wide and narrow ranges alternate.
  void overlappingRunsPrintTheirOwnYears() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    const int rounds = 20;
    int correct = 0, waited = 0;
    for (int round = 0; round < rounds; ++round) {
      const bool wideFirst = round % 2 == 0;
      const std::pair<int, int> first = wideFirst ? std::pair{2006, 2010} : std::pair{2008, 2009};
      const std::pair<int, int> second = wideFirst ? std::pair{2008, 2009} : std::pair{2006, 2010};
      const QString pdfA = dir.filePath(QStringLiteral("a%1.pdf").arg(round));
      const QString pdfB = dir.filePath(QStringLiteral("b%1.pdf").arg(round));

      HeldRun a(f.home().path(), dir.path(), first.first, first.second, pdfA);
      if (!a.held) a.process.kill();
      a.process.waitForFinished(1000);
      QVERIFY2(a.held, qPrintable(QString::fromUtf8(a.process.readAllStandardError()) +
                                  QString::fromUtf8(a.process.readAllStandardOutput())));
      QProcess b;
      startRun(b, f.home().path(), second.first, second.second, pdfB);
      QString errB;
      // Either the second run waits, or, were runs not exclusive, it finishes
      // while the first is held: the first's print then shows the fault.
      QVERIFY(waitUntil([&] {
        drain(b, errB);
        return errB.contains(kWait) || b.state() == QProcess::NotRunning;
      }));
      if (errB.contains(kWait)) ++waited;
      a.release();
      QVERIFY(b.state() == QProcess::NotRunning || b.waitForFinished(60000));
      QVERIFY2(a.process.exitStatus() == QProcess::NormalExit && a.process.exitCode() == 0,
               qPrintable(QString::fromUtf8(a.process.readAllStandardError())));
      QVERIFY2(b.exitStatus() == QProcess::NormalExit && b.exitCode() == 0,
               qPrintable(errB + b.readAllStandardError()));
      const bool ok = yearsPrinted(pdfA) == range(first.first, first.second) &&
                      yearsPrinted(pdfB) == range(second.first, second.second);
      if (ok) ++correct;
    }
    qInfo("overlapping runs: %d/%d prints showed exactly their own years; the second run waited %d times", correct,
          rounds, waited);
    QCOMPARE(correct, rounds);
  }

  void aRunWaitsNoLongerThanTheLimit() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    HeldRun a(f.home().path(), dir.path(), 2006, 2010, dir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(a.held);
    QProcess b;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FINCASTER_REPORT_WAIT_SECONDS"), QStringLiteral("1"));
    b.setProcessEnvironment(env);
    const test::ProgramRun waited = test::runProcess(
        b, test::builtProgram("fincaster-cli"),
        {QStringLiteral("--home"), f.home().path(), QStringLiteral("report"), QStringLiteral("fundsflow"),
         QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2006"),
         QStringLiteral("--to"), QStringLiteral("2008")});
    QVERIFY(waited.exitCode != 0);
    QVERIFY2(waited.err.contains(kWait) && waited.err.contains(QStringLiteral("still being prepared after 1 seconds")),
             qPrintable(waited.err));
    QVERIFY(waited.out.isEmpty());
    a.release();
    QCOMPARE(a.process.exitCode(), 0);
    QCOMPARE(yearsPrinted(dir.filePath(QStringLiteral("a.pdf"))), range(2006, 2010));
  }

  // A run killed while it holds the lock does not block the folder.
  void lockOfAKilledRunIsTakenOver() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    HeldRun a(f.home().path(), dir.path(), 2006, 2010, dir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(a.held);
    a.process.kill();
    a.process.waitForFinished(10000);
    QProcess b;
    startRun(b, f.home().path(), 2008, 2009, dir.filePath(QStringLiteral("b.pdf")));
    QVERIFY(b.waitForFinished(30000));
    QCOMPARE(b.exitCode(), 0);
    QVERIFY(!QString::fromUtf8(b.readAllStandardError()).contains(kWait));
    QCOMPARE(yearsPrinted(dir.filePath(QStringLiteral("b.pdf"))), range(2008, 2009));
  }

  // The program's report form takes the same lock: while a command-line run
  // holds it, Show Report waits and then refuses, and nothing is shown.
  void reportFormWaitsForACommandLineRun() {
    qputenv("FINCASTER_REPORT_WAIT_SECONDS", "1");
    test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    HeldRun a(f.home().path(), dir.path(), 2006, 2010, dir.filePath(QStringLiteral("a.pdf")));
    QVERIFY(a.held);

    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(f.home(), messages, state);
    output::ReportForm form(ctx, QStringLiteral("FrmRepFundsFlow"));
    form.show();
    auto* company = form.findChild<QComboBox*>(QStringLiteral("CmbCName"));
    company->setEditText(company->itemText(company->findData(1)));
    QTest::keyClick(company->lineEdit(), Qt::Key_Return);
    auto* from = form.findChild<QComboBox*>(QStringLiteral("CmbFYear"));
    auto* to = form.findChild<QComboBox*>(QStringLiteral("CmbTYear"));
    from->setCurrentIndex(from->findData(QStringLiteral("2006")));
    to->setCurrentIndex(to->findData(QStringLiteral("2008")));
    form.findChild<QPushButton*>(QStringLiteral("CmdReport"))->click();
    qunsetenv("FINCASTER_REPORT_WAIT_SECONDS");

    QCOMPARE(messages.asked.size(), 1);
    QVERIFY2(messages.last().text.contains(QStringLiteral("still being prepared")), qPrintable(messages.last().text));
    QVERIFY(!form.preview());
    a.release();
    QCOMPARE(a.process.exitCode(), 0);

    // Once the other run is over, the form runs as always.
    messages.clear();
    form.findChild<QPushButton*>(QStringLiteral("CmdReport"))->click();
    QVERIFY2(messages.asked.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
    QVERIFY(form.preview());
    delete form.preview();
  }
};

FC_TEST_MAIN(TestReportRuns)
#include "tst_report_runs.moc"
