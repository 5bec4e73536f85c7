/*
 * Runs the `emi` command as a separate program and checks what it prints. A loan schedule goes to
 * standard output as CSV with a totals row, each refused input gives exactly one of the messages
 * declared beside the loan schedule code on standard error, and a schedule can also be printed to
 * PDF. Only the PDF slot needs a home folder, into which the shipped templates are copied.
 */
#include "core/statements/loan_schedule.h"
#include "support/program_run.h"
#include "support/shipped_templates.h"
#include "support/temp_home.h"
#include "support/test_main.h"
#include "support/tool_output.h"

namespace {

using fc::test::ProgramRun;
using fc::test::runCli;

// The words always come in the order amount, rate, tenure, start; every value is passed through
// unchanged as Latin-1, so malformed values reach the program as typed.
QStringList emiArgs(const char* amount, const char* rate, const char* tenure, const char* start) {
  return {QStringLiteral("emi"),    QStringLiteral("--amount"), QLatin1String(amount),
          QStringLiteral("--rate"), QLatin1String(rate),        QStringLiteral("--tenure"),
          QLatin1String(tenure),    QStringLiteral("--start"),  QLatin1String(start)};
}

}  // namespace

class TestCliEmi : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void scheduleAsCsvWithTotals() {
    const ProgramRun r = runCli(emiArgs("100000", "12", "12", "15/01/2024"));
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    // A twelve-month loan gives fourteen lines: the header, one line per month and the totals.
    QCOMPARE(lines.size(), 14);  // header, twelve months, totals
    QCOMPARE(lines.first(), QStringLiteral("month,date,beginning balance,payment,principal,interest,ending balance"));
    // For 100000 at 12% a year, the first month's interest is 100000 × 0.12 / 12 = 1000.00. The
    // principal is then 8884.88 − 1000.00 = 7884.88, leaving 100000.00 − 7884.88 = 92115.12.
    QCOMPARE(lines[1], QStringLiteral("1,15/01/2024,100000.00,8884.88,7884.88,1000.00,92115.12"));
    QVERIFY(lines[12].startsWith(QStringLiteral("12,15/12/2024,")));
    QVERIFY(lines[12].endsWith(QStringLiteral(",0.00")));  // paid off in the last month
    // The totals add up, since 100000.00 principal plus 6618.53 interest is 106618.53 paid. The
    // ending-balance field of this row is left empty.
    QCOMPARE(lines[13], QStringLiteral("total,12 payments,,106618.53,100000.00,6618.53,"));
  }

  // Each row pairs the arguments with the exact message expected on standard error.
  void refusalsGoToStandardError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("rate above limit") << emiArgs("5000", "40", "12", "01/04/2024")
                                      << QString::fromLatin1(fc::core::kRateLimitMessage);
    QTest::addRow("tenure above limit") << emiArgs("5000", "10", "241", "01/04/2024")
                                        << QString::fromLatin1(fc::core::kTenureLimitMessage);
    QTest::addRow("no such date") << emiArgs("5000", "10", "12", "31/02/2024")
                                  << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    QTest::addRow("no amount") << emiArgs("0", "10", "12", "01/04/2024")
                               << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    QTest::addRow("amount not a number") << emiArgs("lots", "10", "12", "01/04/2024")
                                         << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    // Only figures as the loan screen takes them: digits and one point.
    for (const char* amount : {"inf", "-inf", "nan", "-5000", "1e308", "1000000000000.01", "0x10", "5,000"})
      QTest::addRow("amount %s", amount) << emiArgs(amount, "10", "12", "01/04/2024")
                                         << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    QTest::addRow("rate not a number") << emiArgs("5000", "nan", "12", "01/04/2024")
                                       << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    QTest::addRow("infinite tenure") << emiArgs("5000", "10", "inf", "01/04/2024")
                                     << QString::fromLatin1(fc::core::kLoanIncompleteMessage);
    // A tenure written in digits only but far too large counts as over the tenure limit, not as an
    // incomplete loan.
    QTest::addRow("huge tenure") << emiArgs("5000", "10", "99999999999999999999", "01/04/2024")
                                 << QString::fromLatin1(fc::core::kTenureLimitMessage);
  }
  void refusalsGoToStandardError() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const ProgramRun r = runCli(args);
    // Any refusal exits non-zero, prints nothing on standard output and puts only the message,
    // after trimming, on standard error.
    QVERIFY(r.exitCode != 0);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.trimmed(), message);
  }

  // The schedule print of the loan screen, for a loan that is not stored.
  void scheduleToPdf() {
    const fc::test::TempHome home;
    fc::test::copyShippedTemplates(home.path());
    const QString pdf = home.path() + QStringLiteral("/schedule.pdf");
    const ProgramRun r =
        runCli(QStringList{QStringLiteral("--home"), home.path()} + emiArgs("100000", "12", "12", "31/01/2025") +
               QStringList{QStringLiteral("--name"), QStringLiteral("Ravi Kumar"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains(QStringLiteral("PDF: ")));
    const QString printed = fc::test::pdfText(pdf);
    // A loan started on 31/01/2025 falls due next on 28/02/2025, the last day of February. The
    // printed amount uses Indian digit grouping, as in 1,00,000.00.
    for (const char* expected : {"LOAN REPAYMENT SCHEDULE", "Ravi Kumar", "28/02/2025", "8,884.85", "1,00,000.00"})
      QVERIFY2(printed.contains(QLatin1String(expected)), expected);
    QVERIFY(!QFile::exists(home.path() + QStringLiteral("/Data/Newdb.mdb")));  // a report database of its own
  }
};

FC_TEST_MAIN(TestCliEmi)
#include "tst_cli_emi.moc"
