// What the command line and the program make of arguments and folders they
// cannot use: each is refused with a message and a non-zero status, and
// nothing is run or written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "reports/jobs/report_job.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Converts each C string from UTF-8, in order; an empty "" stays an empty argument, which the rows
// below rely on to pass "--home" followed by nothing.
QStringList words(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* w : list) out << QString::fromUtf8(w);
  return out;
}

// Makes the Data folder of `home` impossible to write, also for root: a
// folder without write permission, or else a link into sysfs. Empty when
// neither works here.
QString makeDataReadOnly(const QString& home) {
  QString data = home + QStringLiteral("/Data");
  // Keeps read and search permission so the folder can still be listed and entered, and removes
  // only write permission.
  QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Root ignores permission bits, so a test write shows whether taking away write permission is
  // enough for the user running the test.
  QFile probe(data + QStringLiteral("/probe"));
  if (!probe.open(QIODevice::WriteOnly)) return data;
  probe.close();
  probe.remove();
  // Write permission goes back first so that the folder can be removed and replaced by a link when
  // permissions alone are not enough.
  QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QFile sysProbe(QStringLiteral("/sys/fincaster-probe"));
  // A link into /sys is of use only where /sys is a folder in which not even this user can create
  // a file; otherwise the caller gets an empty string and skips.
  if (!QFileInfo(QStringLiteral("/sys")).isDir() || sysProbe.open(QIODevice::WriteOnly)) return {};
  // The link needs a free name, so the real Data folder and its contents are deleted first.
  QDir(data).removeRecursively();
  return QFile::link(QStringLiteral("/sys"), data) ? data : QString();
}

}  // namespace

class TestCliInputs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // "--home" with nothing after it must not fall back to another folder.
  void emptyHomeIsRefused_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addRow("cli, empty value") << "fincaster-cli" << words({"--home", "", "init"});
    // The "--home=" form with nothing after the equals sign must be read as empty too.
    QTest::addRow("cli, empty after =") << "fincaster-cli" << words({"--home=", "init"});
    // A value of only spaces counts as no folder.
    QTest::addRow("cli, blank") << "fincaster-cli" << words({"--home", "  ", "init"});
    // "--home" as the last word has no value at all.
    QTest::addRow("cli, last word") << "fincaster-cli" << words({"init", "--home"});
    // The windowed program must give the same message as the command line.
    QTest::addRow("program, empty value") << "fincaster" << words({"--home", "", "--quit-when-shown"});
  }
  void emptyHomeIsRefused() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    // runBuilt takes the program name as a C string, hence the conversion.
    const test::ProgramRun r = test::runBuilt(program.toLatin1().constData(), args);
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.err.contains(QStringLiteral("--home needs the path of a folder")), qPrintable(r.err));
    // Neither text may appear on standard output, so the program must stop before it prints them.
    QVERIFY2(!r.out.contains(QStringLiteral("shown")) && !r.out.contains(QStringLiteral("Application folder")),
             qPrintable(r.out));
  }

  void unknownOptionsAreErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row pairs the arguments with the first line expected on standard error.
    QTest::addRow("option of no command") << words({"init", "--force"}) << "Unknown option --force";
    QTest::addRow("option before the command") << words({"--verbose", "init"}) << "Unknown option --verbose";
    QTest::addRow("misspelt output") << words({"report", "opstat", "--company", "1", "--from", "2005", "--to", "2006",
                                               "--pfd", "x.pdf"})
                                     << "Unknown option --pfd";
    QTest::addRow("misspelt with =") << words({"report", "opstat", "--company=1", "--form=2005", "--to=2006"})
                                     << "Unknown option --form";
    QTest::addRow("another command's option") << words({"emi", "--amount", "5000", "--rate", "10", "--tenure", "12",
                                                        "--start", "01/04/2024", "--company", "1"})
                                              << "Unknown option --company";
    QTest::addRow("stray word") << words({"report", "opstat", "assets", "--company", "1"})
                                << "Unexpected argument assets";
    QTest::addRow("option without value")
        << words({"report", "opstat", "--company"}) << "The option --company needs a value";
    QTest::addRow("option twice") << words({"report", "opstat", "--company", "1", "--company", "2"})
                                  << "The option --company is given twice";
  }
  void unknownOptionsAreErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const test::ReportFixture f;
    // A working home from the fixture comes first, so that the argument error is the only possible
    // cause of failure.
    const test::ProgramRun r =
        test::runBuilt("fincaster-cli", QStringList{QStringLiteral("--home"), f.home().path()} + args);
    // Exit status 2 marks an argument error here, where the windowed program uses 1.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // The message must be the whole first line, so the check requires a newline right after it.
    QVERIFY2(r.err.startsWith(message + QLatin1Char('\n')), qPrintable(r.err));
    // A report run would leave this database behind, so its absence shows that no report ran.
    QVERIFY(!QFile::exists(f.home().path() + QStringLiteral("/Data/Newdb.mdb")));  // nothing ran
  }

  void programRefusesUnknownArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("misspelt --home") << words({"--hmoe", "/tmp", "--quit-when-shown"}) << "Unknown option --hmoe";
    QTest::addRow("stray word") << words({"--quit-when-shown", "VAVOR.mdb"}) << "Unexpected argument VAVOR.mdb";
  }
  void programRefusesUnknownArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir home;
    const test::ProgramRun r = test::runBuilt("fincaster", QStringList{QStringLiteral("--home"), home.path()} + args);
    // The windowed program refuses arguments with status 1, not the 2 of the command line.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!r.out.contains(QStringLiteral("shown")));
  }

  void breakEvenOfACompanyWithoutStatements() {
    // Company 3 is added and its rows are then deleted from every statement table, so it exists
    // but has no figures.
    std::vector<test::FixtureCompany> companies = test::standardCompanies();
    test::FixtureCompany bare;
    bare.cmpno = 3;
    companies.push_back(bare);
    const test::ReportFixture f(companies);
    for (const char* table : {"OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak"})
      QVERIFY(
          QSqlQuery(f.home().db()).exec(QStringLiteral("DELETE FROM %1 WHERE cmpno = 3").arg(QLatin1String(table))));
    const test::ProgramRun r =
        test::runBuilt("fincaster-cli", words({"--home", qPrintable(f.home().path()), "report", "breakeven",
                                               "--company", "3", "--from", "2007", "--to", "2008"}));
    // A company without figures is a failed run, status 1, and nothing is printed to standard
    // output.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.trimmed(), QString::fromLatin1(reports::kNoRecordMessage));
  }

  // A Data folder that cannot be written is named as such, not taken for
  // another running copy.
  void readOnlyDataFolderIsSaidToBeReadOnly() {
    const test::ReportFixture f;
    if (makeDataReadOnly(f.home().path()).isEmpty()) QSKIP("no way to make a folder read-only here");
    // Both programs run while Data is still unwritable, before anything is restored.
    const test::ProgramRun report =
        test::runBuilt("fincaster-cli", words({"--home", qPrintable(f.home().path()), "report", "fundsflow",
                                               "--company", "1", "--from", "2006", "--to", "2008"}));
    const test::ProgramRun program =
        test::runBuilt("fincaster", words({"--home", qPrintable(f.home().path()), "--quit-when-shown"}));
    const QString data = f.home().path() + QStringLiteral("/Data");
    // The link itself goes, never what it points to.
    if (QFileInfo(data).isSymLink()) QFile::remove(data);
    // Write permission is restored before the checks, because a failed QCOMPARE returns at once
    // and would leave a folder the fixture cannot delete.
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const test::ProgramRun& r : {report, program}) {
      QCOMPARE(r.exitCode, 1);
      // Each run must name the read-only folder and must not report that another copy is already
      // running.
      QVERIFY2(r.err.contains(QStringLiteral("is read-only")), qPrintable(r.err));
      QVERIFY2(!r.err.contains(QStringLiteral("already running")), qPrintable(r.err));
    }
  }
};

FC_TEST_MAIN(TestCliInputs)
#include "tst_cli_inputs.moc"
