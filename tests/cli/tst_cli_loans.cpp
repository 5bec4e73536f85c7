// `fincaster-cli loan add|list|remove` and `report dscr` as a script uses them:
// what is added is listed and feeds the coverage; bad input is refused with a
// message and writes nothing.
#include <QTemporaryDir>

#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Converts each C string from UTF-8, in order.
QStringList words(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* w : list) out << QString::fromUtf8(w);
  return out;
}

}  // namespace

class TestCliLoans : public QObject {
  Q_OBJECT

  test::ProgramRun cli(const QStringList& args) {
    // Every call puts the current fixture's home in front of the arguments, so all commands work
    // on the same folder.
    return test::runCli(QStringList{QStringLiteral("--home"), fixture_->home().path()} + args);
  }
  // Returns the non-empty lines of the company 2 listing: a header and one line for each loan,
  // which makes 2 lines for the fixture's single loan.
  QStringList listed() {
    const test::ProgramRun r = cli(words({"loan", "list", "--company", "2"}));
    return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Replaced before each test function and each data row, so a loan added in one test cannot reach
  // another.
  std::unique_ptr<test::ReportFixture> fixture_;

 private Q_SLOTS:
  // QtTest calls init before every test function and every data row, so each starts from the
  // fixture's own loans.
  void init() { fixture_ = std::make_unique<test::ReportFixture>(); }

  void addedLoansAreListedAndRemoved() {
    const test::ProgramRun add =
        cli(words({"loan",        "add",      "--company",    "2",  "--lender", "Indian Bank, Erode",
                   "--amount",    "6,00,000", "--rate",       "10", "--start",  "30/06/2009",
                   "--tenure",    "8",        "--moratorium", "6",  "--method", "equal-principal",
                   "--frequency", "quarterly"}));
    QCOMPARE(add.exitCode, 0);
    // The new loan takes number 2 because the fixture already holds loan 1 for this company.
    QCOMPARE(add.out.trimmed(), QStringLiteral("Added loan 2"));
    const QStringList lines = listed();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0],
             QStringLiteral("loan,lender,purpose,amount,first instalment,rate,tenure,moratorium,method,frequency"));
    // The lender contains a comma and is quoted in the CSV; the purpose was not given and is
    // empty.
    QCOMPARE(lines[2],
             QStringLiteral("2,\"Indian Bank, Erode\",,600000.00,30/06/2009,10,8,6,equal-principal,quarterly"));
    QVERIFY(lines[1].startsWith(
        QStringLiteral("1,Canara Bank,Plant and machinery,3000000.00,15/07/2008,12,36,0,emi,monthly")));

    const test::ProgramRun removed = cli(words({"loan", "remove", "--company", "2", "--loan", "2"}));
    QCOMPARE(removed.exitCode, 0);
    // After removal only the header and loan 1 remain.
    QCOMPARE(listed().size(), 2);
  }

  void badInputIsRefusedAndWritesNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Every add row shares the company, lender and start date; each row appends only the values it
    // tests.
    auto add = [](std::initializer_list<const char*> extra) {
      return words({"loan", "add", "--company", "2", "--lender", "Bank", "--start", "01/04/2009"}) + words(extra);
    };
    QTest::addRow("negative amount") << add({"--amount", "-5", "--rate", "9", "--tenure", "12"}) << 1
                                     << "The amount is a number of rupees";
    // Commas that group digits are accepted, as in "6,00,000" above, but a comma after the decimal
    // point is refused.
    QTest::addRow("comma after the point")
        << add({"--amount", "5000.0,0", "--rate", "9", "--tenure", "12"}) << 1 << "The amount is a number of rupees";
    QTest::addRow("comma in the rate") << add({"--amount", "500000", "--rate", "9,5", "--tenure", "12"}) << 1
                                       << "The rate is a percent a year";
    QTest::addRow("exponent") << add({"--amount", "1e6", "--rate", "9", "--tenure", "12"}) << 1
                              << "The amount is a number of rupees";
    QTest::addRow("rate above 36") << add({"--amount", "500000", "--rate", "40", "--tenure", "12"}) << 1
                                   << "The rate must be from 0 to 36 percent.";
    // A moratorium of 4 with quarterly payments is refused, while 6 with quarterly payments was
    // accepted in the test above.
    QTest::addRow("part quarter") << add({"--amount", "500000", "--rate", "9", "--tenure", "12", "--moratorium", "4",
                                          "--frequency", "quarterly"})
                                  << 1 << "whole number of quarters";
    QTest::addRow("unknown method") << add({"--amount", "500000", "--rate", "9", "--tenure", "12", "--method",
                                            "bullet"})
                                    << 1 << "The method is emi or equal-principal.";
    QTest::addRow("no tenure") << add({"--amount", "500000", "--rate", "9"}) << 1 << "The option --tenure is needed.";
    QTest::addRow("unknown company") << words({"loan", "list", "--company", "9"}) << 1 << "No company 9";
    QTest::addRow("no such loan") << words({"loan", "remove", "--company", "2", "--loan", "7"}) << 1
                                  << "Company 2 has no loan 7.";
    // Errors in the arguments exit with 2, while wrong values exit with 1.
    QTest::addRow("add's option on remove") << words({"loan", "remove", "--company", "2", "--loan", "1", "--rate", "9"})
                                            << 2 << "The option --rate is not one of loan remove.";
    QTest::addRow("unknown action") << words({"loan", "edit", "--company", "2"}) << 2
                                    << "loan takes add, list or remove.";
  }
  void badInputIsRefusedAndWritesNothing() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::ProgramRun r = cli(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Whatever failed, company 2 must still list exactly its header and one loan, which shows that
    // nothing was written.
    QCOMPARE(listed().size(), 2);
  }

  // One line a year: the year, the sum available, the sum due and the DSCR.
  // Company 2's loan starts in July 2008, so 2007-2008 has nothing due.
  void coverageRowsOfTheCommandLine() {
    const test::ProgramRun r = cli(words({"report", "dscr", "--company", "2", "--from", "2007", "--to", "2010"}));
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Other lines come before the header, so it must be found at an index above 0; a missing
    // header gives -1.
    const qsizetype head = lines.indexOf(QStringLiteral("year,available,due,dscr"));
    QVERIFY2(head > 0, qPrintable(r.out));
    const QStringList rows = lines.mid(head + 1);
    QCOMPARE(rows.size(), 5);  // 2007-2008 to 2010-2011 and the repayment years
    // In the year before the loan starts, the sum due is 0.00 and the ratio is printed as n.a.
    // instead of being divided by zero.
    QVERIFY2(rows[0].startsWith(QStringLiteral("2007-2008,")) && rows[0].endsWith(QStringLiteral(",0.00,n.a.")),
             qPrintable(rows[0]));
    QVERIFY(rows[4].startsWith(QStringLiteral("Repayment years,")));
    // Every row after the first has something due, a positive third field, and exactly four
    // fields.
    for (const QString& row : rows.mid(1)) {
      const QStringList f = row.split(QLatin1Char(','));
      QCOMPARE(f.size(), 4);
      QVERIFY2(f[2].toDouble() > 0, qPrintable(row));
      // The ratio of the unrounded sums, close to that of the printed ones.
      QVERIFY2(qAbs(f[3].toDouble() - f[1].toDouble() / f[2].toDouble()) < 0.001 * f[3].toDouble() + 0.005,
               qPrintable(row));
    }
  }
};

FC_TEST_MAIN(TestCliLoans)
#include "tst_cli_loans.moc"
