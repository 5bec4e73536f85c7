/*
 * Runs report jobs on fixture companies and checks what each run decides: the template chosen for
 * a number of years, the selection formula and title, the single message of a refusal, and the
 * rows handed over in memory. Most slots go through ReportFixture::run, and a few call
 * reports::runReport or yearList with the fixture's environment. After a refusal the slots check
 * that no template was chosen and no Data/Newdb.mdb file exists. After a run they check that the
 * computed tables stay empty in the database. The last two slots start the fincaster-cli program
 * as a separate process: each report must succeed, and refusals must leave a non-zero exit code
 * with the message on standard error only.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/schema.h"
#include "reports/jobs/report_job.h"
#include "support/report_fixture.h"
#include "support/test_main.h"

using namespace fc;
using fc::test::ReportFixture;

namespace {

// Turns Latin-1 literals into a QStringList, used below for expected year lists, table names and
// command-line arguments.
QStringList words(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* w : list) out << QString::fromLatin1(w);
  return out;
}

// The rows of a table of a job's records, all of them the company's; -1 when one is not.
int rowsOf(const reports::JobResult& r, const char* table, int cmpno) {
  // No records at all, or no such table, counts as 0, the same as an empty table, so checks for ">
  // 0" fail in both cases. One row of another company makes the whole answer -1: rows of companies
  // 1 and 2 asked for company 1 give -1, never a partial count.
  const reports::ReportRecords::Rows* rows = r.records ? r.records->table(QLatin1String(table)) : nullptr;
  if (!rows) return 0;
  for (const core::Record& row : *rows)
    if (row.number("cmpno") != cmpno) return -1;
  return int(rows->size());
}

int count(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  // A failed query or one with no row gives -1, so a report table that cannot be queried never
  // passes a comparison with 0.
  if (!q.exec(sql) || !q.next()) return -1;
  return q.value(0).toInt();
}

}  // namespace

// Every slot builds its own ReportFixture or TempHome before it runs anything.
class TestReportJobs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The switch between the two templates of a report falls at a different year count for each
  // report: between 7 and 8 years for liabilities, between 8 and 9 for assets, opstat and ratios.
  // The balsheet chart has one template whatever the count.
  void templateByRowCount_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("expected");
    QTest::addRow("liabilities 7") << "liabilities" << 7 << "LiabilitiesP.rpt";
    QTest::addRow("liabilities 8") << "liabilities" << 8 << "LiabilitiesL.rpt";
    QTest::addRow("assets 8") << "assets" << 8 << "assetsp.rpt";
    QTest::addRow("assets 9") << "assets" << 9 << "assetsl.rpt";
    QTest::addRow("opstat 8") << "opstat" << 8 << "osp.rpt";
    QTest::addRow("opstat 9") << "opstat" << 9 << "OSL.rpt";
    QTest::addRow("ratios 8 computed") << "ratios" << 8 << "ACRATIOSP.rpt";
    QTest::addRow("ratios 9 computed") << "ratios" << 9 << "ACRATIOSL.rpt";
    QTest::addRow("extrainfo 9") << "extrainfo" << 9 << "EXTRAINFOL.rpt";
    QTest::addRow("chart has one template") << "balsheet-chart" << 9 << "CH_BALSHEET.rpt";
  }
  void templateByRowCount() {
    QFETCH(QString, name);
    QFETCH(int, years);
    QFETCH(QString, expected);
    test::FixtureCompany nine;
    // The fixture company's years must reach 2013, the last "to" year asked for below (2004 + 9).
    nine.noofyear = 6;  // 2005 to 2013
    const ReportFixture f({nine});
    // The to year is 2004 + years, so the range starting at 2005 holds exactly `years` years: 8
    // gives 2005 to 2012, eight rows, which rowCount must match.
    const auto r = f.run(name.toLatin1().constData(), 1, QStringLiteral("2005"), QString::number(2004 + years));
    QVERIFY(r.ran);
    QCOMPARE(r.rowCount, years);
    QCOMPARE(r.templateName, expected);
    // Besides its name, the template must be looked up in the Data folder of the home.
    QVERIFY(r.templatePath.endsWith(QStringLiteral("/Data/") + expected));
  }

  // Each row expects exactly one message, with this text and title. The select message covers
  // missing, blank or malformed years and company 0, and company 9 gets its own message and title.
  // Well-formed input that finds no figures, including a reversed range such as 2009 to 2007, gets
  // the no-record message with an empty title.
  void refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cmpno");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString select = QLatin1String(reports::kSelectMessage);
    const QString none = QLatin1String(reports::kNoRecordMessage);
    QTest::addRow("no from year") << "opstat" << 1 << ""
                                  << "2008" << select << "Velmora's Alert...";
    QTest::addRow("blank to year") << "assets" << 1 << "2006"
                                   << "  " << select << "Velmora's Alert...";
    QTest::addRow("no company") << "fundsflow" << 0 << "2006"
                                << "2008" << select << "Velmora's Alert...";
    QTest::addRow("unknown company") << "currentassets" << 9 << "2006"
                                     << "2008" << QString::fromLatin1(reports::kNoCompanyMessage)
                                     << "Velmora's Alert ..";
    QTest::addRow("no figures in range") << "currentassets" << 1 << "2011"
                                         << "2012" << none << "";
    QTest::addRow("from after to") << "fundsflow" << 1 << "2009"
                                   << "2007" << none << "";
    QTest::addRow("break-even from after to") << "breakeven" << 1 << "2009"
                                              << "2008" << none << "";
    QTest::addRow("max wc checks assets") << "maxwc" << 2 << "2011"
                                          << "2011" << none << "";
    QTest::addRow("norms compare text") << "normspeak" << 1 << "2011"
                                        << "2012" << none << "";
    // Empty years pass here because sensitivity offers no year list (see yearLists). The refusal
    // comes from company 3, whose OPRSTAT rows before 2010 are deleted in refusals().
    QTest::addRow("sensitivity needs current years") << "sensitivity" << 3 << ""
                                                     << "" << none << "";
    // Years go into the selection formula: only whole numbers are years.
    QTest::addRow("from year with formula text") << "fundsflow" << 1 << "2006 or {OPRSTAT.cmpno}=2"
                                                 << "2008" << select << "Velmora's Alert...";
    QTest::addRow("text year with a quote") << "normspeak" << 1 << "2007"
                                            << "2008' or '1" << select << "Velmora's Alert...";
    QTest::addRow("year of five digits") << "opstat" << 1 << "20060"
                                         << "2008" << select << "Velmora's Alert...";
    QTest::addRow("signed year") << "opstat" << 1 << "+2006"
                                 << "2008" << select << "Velmora's Alert...";
    QTest::addRow("year with a fraction") << "assets" << 1 << "2006.5"
                                          << "2008" << select << "Velmora's Alert...";
    // Reports without a check query still need a company with statements.
    QTest::addRow("break-even without statements") << "breakeven" << 4 << "2007"
                                                   << "2008" << none << "";
    QTest::addRow("ratios without statements") << "ratios" << 4 << "2007"
                                               << "2008" << none << "";
  }
  // The slot uses the standard companies plus company 3 (current year 2007, figures trimmed below)
  // and company 4 (bare). The years and company number come from each data row.
  void refusals() {
    QFETCH(QString, name);
    QFETCH(int, cmpno);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    QFETCH(QString, title);
    std::vector<test::FixtureCompany> companies = test::standardCompanies();
    test::FixtureCompany late;  // figures only from 2010 on: none in its current years
    late.cmpno = 3;
    late.cyear = 2007;
    companies.push_back(late);
    test::FixtureCompany bare;  // a company master row and no statements
    bare.cmpno = 4;
    companies.push_back(bare);
    const ReportFixture f(companies);
    // Keeps company 3's operating statements from 2010 on only, later than its current year 2007.
    QSqlQuery(f.home().db()).exec(QStringLiteral("DELETE FROM OPRSTAT WHERE cmpno = 3 AND year1 < 2010"));
    // Empties every statement table of company 4, leaving its master row. Each delete is verified,
    // so a table that cannot be deleted from fails here rather than leaving rows behind.
    for (const char* table : {"OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak"})
      QVERIFY(
          QSqlQuery(f.home().db()).exec(QStringLiteral("DELETE FROM %1 WHERE cmpno = 4").arg(QLatin1String(table))));
    const auto r = f.run(name.toLatin1().constData(), cmpno, from, to);
    QVERIFY(!r.ran);
    QCOMPARE(r.messages.size(), size_t(1));
    QCOMPARE(r.messages[0].text, text);
    QCOMPARE(r.messages[0].title, title);
    QVERIFY(r.templateName.isEmpty());
    // The refusal must come before anything is rebuilt, so no Newdb.mdb appears in the home's Data
    // folder.
    QVERIFY(!QFile::exists(f.home().path() + QStringLiteral("/Data/Newdb.mdb")));  // nothing rebuilt
  }

  void ratiosRunWithoutCheckQuery() {
    const ReportFixture f;
    const auto r = f.run("ratios", 1, QStringLiteral("2011"), QStringLiteral("2012"));
    QVERIFY(r.ran);
    QCOMPARE(r.rowCount, 2);  // computed rows of the range, figures or not
    // Two years pick the same template name as the eight-year ratios case in templateByRowCount.
    QCOMPARE(r.templateName, QStringLiteral("ACRATIOSP.rpt"));
  }

  void breakEvenOpensItsOwnScreen() {
    const ReportFixture f;
    const auto r = f.run("breakeven", 1, QStringLiteral("2007"), QStringLiteral("2009"));
    QVERIFY(r.ran);
    QCOMPARE(r.rowCount, 3);
    // Break-even goes to its own result screen, yet it still names its template and carries three
    // BreakEven rows, one for each year from 2007 to 2009.
    QCOMPARE(r.resultScreen, QStringLiteral("FrmBEReport"));
    // Its print, from the result screen or the command line, reads the job's records: no file.
    QCOMPARE(r.templateName, QStringLiteral("BREAKEVEN.rpt"));
    // The formula restricts only the company; the years are not in it.
    QCOMPARE(r.selectionFormula, QStringLiteral("{BreakEven.cmpno}=1 AND {CMPINFO.CMPNO}=1"));
    QCOMPARE(r.records->table(QStringLiteral("BreakEven"))->size(), size_t(3));
    QVERIFY(!QFile::exists(f.home().path() + QStringLiteral("/Data/Newdb.mdb")));
  }

  // Formulas differ in table and column case, in term order and in their terms. normspeak compares
  // its years as quoted text, sensitivity has only a lower bound, calcarea puts the CMPINFO term
  // first, and the two chart reports have no CMPINFO term at all.
  void formulasAndTitles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("title");
    QTest::addRow("currentassets")
        << "currentassets"
        << "{REPCASSETS.CmpNo}=1 and {REPCASSETS.Year1}>=2006 and {REPCASSETS.Year1}<=2009 AND {CMPINFO.CMPNO}=1 AND "
           "{REPCURLIA.CmpNo}=1 and {REPCURLIA.Year1}>=2006 and {REPCURLIA.Year1}<=2009"
        << "COMPARATIVE STATEMENT OF CURRENT ASSETS & CURRENT LIABILITIES";
    QTest::addRow("normspeak")
        << "normspeak"
        << "{CmpInfo.CmpNo}=1 and {NormPeak.year}>='2007' and {NormPeak.year}<='2009' AND {CMPINFO.CMPNO}=1"
        << "CURRENT ASSETS & CURRENT LIABILITIES : NORMS & PEAK LEVEL REQUIREMENTS";
    QTest::addRow("sensitivity") << "sensitivity"
                                 << "{SenAna.CmpNo}=1 and {SenAna.Year1}>=2007 AND {CMPINFO.CMPNO}=1"
                                 << "SENSITIVITY ANALYSIS";
    QTest::addRow("calcarea") << "calcarea"
                              << "{CMPINFO.CMPNO}=1 AND {SACalArea.CmpNo}=1 and {SACalArea.Year1}>=2006 and "
                                 "{SACalArea.Year1}<=2009"
                              << "CALCULATION AREA";
    QTest::addRow("maxwc") << "maxwc"
                           << "{assets.CMPNO}=1 and {assets.year1}>=2006 and {assets.year1}<=2009 AND {CMPINFO.CMPNO}=1"
                           << "Maximum Permissible Bank Finance for Working Capital";
    QTest::addRow("ratios-chart") << "ratios-chart"
                                  << "{acratios.CMPNO}=1 and {acratios.year1}>=2006 and {acratios.year1}<=2009"
                                  << "ANALYTICAL AND COMPARATIVE RATIOS";
    QTest::addRow("balsheet-chart") << "balsheet-chart"
                                    << "{BALSHEET.CmpNo}=1 and {BALSHEET.Year1}>=2006 and {BALSHEET.Year1}<=2009"
                                    << "BALANCE SHEET:BAR CHART REPRESENTATION";
  }
  void formulasAndTitles() {
    QFETCH(QString, name);
    QFETCH(QString, formula);
    QFETCH(QString, title);
    const ReportFixture f;
    // The normspeak year list for company 1 starts at 2007 (see yearLists), so 2006 would not be
    // offered for it.
    const QString from = name == QLatin1String("normspeak") ? QStringLiteral("2007") : QStringLiteral("2006");
    const auto r = f.run(name.toLatin1().constData(), 1, from, QStringLiteral("2009"));
    QVERIFY(r.ran);
    QCOMPARE(r.selectionFormula, formula);
    QCOMPARE(r.title, title);
  }

  // For company 1 every list ends at 2010. They start at 2005 for opstat, at 2006 for
  // currentassets, and at 2007 for breakeven and normspeak. Sensitivity offers no years at all.
  void yearLists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("years");
    QTest::addRow("all years") << "opstat" << words({"2005", "2006", "2007", "2008", "2009", "2010"});
    QTest::addRow("from last year") << "currentassets" << words({"2006", "2007", "2008", "2009", "2010"});
    QTest::addRow("from current year") << "breakeven" << words({"2007", "2008", "2009", "2010"});
    QTest::addRow("norms rows") << "normspeak" << words({"2007", "2008", "2009", "2010"});
    QTest::addRow("hidden") << "sensitivity" << QStringList();
  }
  void yearLists() {
    QFETCH(QString, name);
    QFETCH(QStringList, years);
    const ReportFixture f;
    QCOMPARE(reports::yearList(f.env(), *reports::findReport(name), 1), years);
  }

  void sensitivityModeWritesOneCalculationRowForYearZero() {
    const ReportFixture f;
    // The range 2005 to 2010 is passed in, yet rowCount is 2, so the sensitivity rows do not
    // follow that range.
    const auto r = f.run("sensitivity", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    QCOMPARE(r.rowCount, 2);  // current and next year
    QCOMPARE(r.templateName, QStringLiteral("SenAna.rpt"));
    const reports::ReportRecords::Rows& calcArea = *r.records->table(QStringLiteral("SACalArea"));
    QCOMPARE(calcArea.size(), size_t(1));
    // A single calculation-area row with year1 0, next to four SenAna rows that all belong to
    // company 1.
    QCOMPARE(calcArea.front().number("year1"), 0.0);
    QCOMPARE(rowsOf(r, "SenAna", 1), 4);
  }

  // A job's computed rows are the chosen company's, handed over in memory:
  // nothing is written to the report tables, whoever printed before.
  void computedRowsStayInMemory_data() {
    // The expected tables are compared with computedTables as a QStringList, so their order
    // matters too.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("tables");
    QTest::addRow("currentassets") << "currentassets" << words({"SACalArea", "REPCASSETS", "REPCURLIA"});
    QTest::addRow("fundsflow") << "fundsflow" << words({"FUNDSFLOW"});
    QTest::addRow("sensitivity") << "sensitivity" << words({"SenAna", "SACalArea"});
    QTest::addRow("ratios") << "ratios" << words({"ACRatios"});
    QTest::addRow("breakeven") << "breakeven" << words({"BreakEven"});
    QTest::addRow("opstat") << "opstat" << words({"BALSHEET"});
    QTest::addRow("profitability") << "profitability" << words({"PROFITABILITY"});
  }
  void computedRowsStayInMemory() {
    QFETCH(QString, name);
    QFETCH(QStringList, tables);
    const ReportFixture f;
    const QByteArray n = name.toLatin1();
    // Company 2 runs first with a wider range. If its computed rows were left in shared tables,
    // company 1's run would show them as foreign rows (-1 from rowsOf) or as database rows (a
    // count above 0).
    const reports::JobResult second = f.run(n.constData(), 2, QStringLiteral("2008"), QStringLiteral("2010"));
    const reports::JobResult first = f.run(n.constData(), 1, QStringLiteral("2008"), QStringLiteral("2009"));
    QVERIFY(second.ran && first.ran);
    QCOMPARE(first.computedTables, tables);
    for (const QString& t : tables) {
      const QByteArray table = t.toLatin1();
      QVERIFY2(rowsOf(second, table.constData(), 2) > 0, table.constData());
      QVERIFY2(rowsOf(first, table.constData(), 1) > 0, table.constData());
      // rowsOf gives the full size only when every row is company 1's, so this equality confirms
      // that no other company's row came along.
      QCOMPARE(rowsOf(first, table.constData(), 1), int(first.records->table(t)->size()));
      QCOMPARE(count(f.home().db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0);
    }
  }

  // The print reads the chosen company's master row and amount rows, and its
  // norms: the fixture's second company has rows in every statement table.
  void recordsHoldTheCompanysAmountRows() {
    const ReportFixture f;
    const reports::JobResult r = f.run("currentassets", 1, QStringLiteral("2006"), QStringLiteral("2009"));
    QVERIFY(r.ran);
    // For each statement table the job must hold exactly the database's company 1 rows with AMTPER
    // 'A', and each of its rows must carry "A". The database must also hold company 2 rows, so the
    // match shows filtering and not an empty table.
    for (const char* table : {"OPRSTAT", "LIABILITIES", "ASSETS"}) {
      QCOMPARE(
          rowsOf(r, table, 1),
          count(f.home().db(),
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AMTPER = 'A' AND cmpno = 1").arg(QLatin1String(table))));
      for (const core::Record& row : *r.records->table(QLatin1String(table)))
        QCOMPARE(row.text("AMTPER"), std::string("A"));
      QVERIFY(count(f.home().db(),
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cmpno = 2").arg(QLatin1String(table))) > 0);
    }
    QCOMPARE(rowsOf(r, "CMPINFO", 1), 1);
    QVERIFY(rowsOf(r, "REPCASSETS", 1) > 0);
    QVERIFY(rowsOf(r, "NormPeak", 1) > 0);
    // Statement tables missing from the records are skipped. Those present must hold company 1
    // rows only.
    for (const char* table : reports::statementTables())
      if (const reports::ReportRecords::Rows* rows = r.records->table(QLatin1String(table)))
        QCOMPARE(rowsOf(r, table, 1), int(rows->size()));
  }

  // A file made by an older build stores added columns last and declares them
  // NUMERIC: the print reads each column by name, as a number.
  void recordsFromFileWithOtherColumnOrder() {
    // Rebuilds OPRSTAT with its columns in reverse order and every column declared NUMERIC, then
    // fills it and runs opstat directly on that home.
    test::TempHome home;
    const data::TableDef* def = data::findTable(QStringLiteral("OPRSTAT"));
    QStringList reversed;
    for (auto c = def->columns.rbegin(); c != def->columns.rend(); ++c)
      reversed << data::sqlName(QLatin1String(c->name)) + QStringLiteral(" NUMERIC");
    QSqlQuery q(home.db());
    QVERIFY(q.exec(QStringLiteral("DROP TABLE OPRSTAT")));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE OPRSTAT (%1)").arg(reversed.join(QLatin1Char(',')))));
    test::insertCompanies(home.db(), test::standardCompanies());
    const reports::JobResult r =
        reports::runReport({home.db(), home.path()}, *reports::findReport(QStringLiteral("opstat")),
                           {1, QStringLiteral("2005"), QStringLiteral("2010")});
    QVERIFY(r.ran);
    // The 2007 total is read straight from the database. It must be positive so that a match with
    // the job's value cannot pass on two zeros.
    QVERIFY(q.exec(QStringLiteral("SELECT total2 FROM OPRSTAT WHERE cmpno = 1 AND year1 = 2007 AND AMTPER = 'A'")));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toDouble() > 0);
    bool found = false;
    for (const core::Record& row : *r.records->table(QStringLiteral("OPRSTAT")))
      if (row.number("year1") == 2007) {
        found = true;
        // The value must be held as a double, not as text, whatever the column's declared type.
        QVERIFY(std::holds_alternative<double>(row.value("total2")));
        QCOMPARE(row.number("total2"), q.value(0).toDouble());
      }
    QVERIFY(found);
  }

  void commandLineRunsEveryReport() {
    const ReportFixture f;
    // FC_APP_DIR must name the folder of the built program. When it is unset, the path is
    // "/fincaster-cli" and waitForFinished fails.
    const QString cli = qEnvironmentVariable("FC_APP_DIR") + QStringLiteral("/fincaster-cli");
    for (const QString& name : reports::reportNames()) {
      const QStringList years = reports::yearList(f.env(), *reports::findReport(name), 1);
      QStringList args{QStringLiteral("--home"),    f.home().path(),    QStringLiteral("report"), name,
                       QStringLiteral("--company"), QStringLiteral("1")};
      // Reports with an empty year list, such as sensitivity, are run with no --from or --to.
      if (!years.isEmpty()) args << QStringLiteral("--from") << years.first() << QStringLiteral("--to") << years.last();
      QProcess p;
      p.start(cli, args);
      QVERIFY(p.waitForFinished(30000));
      const QString out = QString::fromUtf8(p.readAllStandardOutput());
      QVERIFY2(p.exitCode() == 0, qPrintable(name + QLatin1Char(' ') + QString::fromUtf8(p.readAllStandardError())));
      // A successful run reports either its template or, for break-even, its result screen.
      QVERIFY2(out.contains(QStringLiteral("Template: ")) || out.contains(QStringLiteral("Result screen: FrmBEReport")),
               qPrintable(out));
    }
  }

  void commandLineRefusalsGoToStandardError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // currentassets offers years from 2006 only, so 2005 is refused with the select message. A run
    // with no years at all is refused the same way.
    QTest::addRow("year not offered") << words({"report", "currentassets", "--company", "1", "--from", "2005", "--to",
                                                "2008"})
                                      << QString::fromLatin1(reports::kSelectMessage);
    QTest::addRow("no years") << words({"report", "opstat", "--company", "1"})
                              << QString::fromLatin1(reports::kSelectMessage);
    QTest::addRow("unknown company") << words({"report", "opstat", "--company", "7", "--from", "2006", "--to", "2007"})
                                     << QString::fromLatin1(reports::kNoCompanyMessage);
    QTest::addRow("from after to") << words({"report", "fundsflow", "--company", "1", "--from", "2009", "--to", "2007"})
                                   << QString::fromLatin1(reports::kNoRecordMessage);
    QTest::addRow("unknown report") << words({"report", "trial-balance", "--company", "1"}) << "Unknown report";
  }
  void commandLineRefusalsGoToStandardError() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const ReportFixture f;
    QProcess p;
    p.start(qEnvironmentVariable("FC_APP_DIR") + QStringLiteral("/fincaster-cli"),
            QStringList{QStringLiteral("--home"), f.home().path()} + args);
    QVERIFY(p.waitForFinished(30000));
    // A refusal must exit with a non-zero code, print nothing on standard output and put its
    // message on standard error.
    QVERIFY(p.exitCode() != 0);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
  }
};

FC_TEST_MAIN(TestReportJobs)
#include "tst_report_jobs.moc"
