/*
 * Tests the report engine end to end with Qt Test. Most slots build a fixture company database,
 * copy the shipped templates into its home and run a report job for a company and year range. The
 * job's records go through the engine to a prepared document, which is written to PDF or Excel and
 * read back for captions, figures, layout and page count. Other slots feed broken templates,
 * selection formulas and command lines to the loaders, the engine and fincaster-cli, and check the
 * refusal messages. Each `_data` slot fills the table that its namesake reads with QFETCH. The
 * anonymous-namespace helpers parse template files and pick fixture rows.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>

#include "core/numbers.h"
#include "core/report/indian_format.h"
#include "reports/engine/list_report.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_template.h"
#include "reports/jobs/loan_print.h"
#include "reports/jobs/report_job.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;
using fc::test::ReportFixture;

namespace {

// Removes every run of white space, newlines included, so a caption wrapped over two PDF lines
// still matches. The argument is taken by value, so the caller's string is left as it was, and the
// squeezed copy is returned.
QString squeeze(QString s) {
  return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// Text of a PDF with all white space removed: captions wrap across lines.
QString pdfText(const QString& pdf) {
  // Anything looked up in this text must be passed through squeeze as well, or its inner blanks
  // will never match.
  return squeeze(test::pdfText(pdf));
}

// Every label of a template file, in order.
QStringList templateLabels(const QString& path) {
  // Reads the template as UTF-8 text, one line at a time; only lines the regular expression
  // accepts add a label.
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QStringList labels;
  // Accepts a line whose first word, after any leading blanks, is row, heading or series, and
  // captures the first double-quoted text on it. For example, `row "Domestic Sales" = dom_sales`
  // yields "Domestic Sales". Being static, it is compiled once for all calls.
  static const QRegularExpression re(QStringLiteral("^\\s*(row|heading|series)[^\"]*\"([^\"]+)\""));
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const auto m = re.match(line);
    // Group 2 is the quoted label; group 1 only says which kind of element it was.
    if (m.hasMatch()) labels << m.captured(2);
  }
  return labels;
}

// The bare field each row of a template prints, with its label.
QList<QPair<QString, QString>> fieldRows(const QString& path) {
  // Same reading as templateLabels, but only rows that print a single field, without any
  // expression, are kept.
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QList<QPair<QString, QString>> rows;
  // The line must start with "row " at column one. The lookahead drops any row whose text carries
  // format=percent or format=text. The label is the first quoted text, and after '=' there must be
  // one identifier and nothing else up to the line end. So `row "Domestic Sales" = dom_sales`
  // gives ("Domestic Sales", "dom_sales"), while `row "x" = a + b` is skipped.
  static const QRegularExpression re(
      QStringLiteral("^row (?!.*format=(?:percent|text))[^\"]*\"([^\"]*)\"\\s*=\\s*([A-Za-z_0-9]+)\\s*$"));
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const auto m = re.match(line);
    // Each pair holds the label first and the field name second, in the order the rows appear in
    // the file.
    if (m.hasMatch()) rows.append({m.captured(1), m.captured(2)});
  }
  return rows;
}

// Returns the first record whose year column, truncated to int, equals `year` and which either has
// no AMTPER field or has AMTPER "A"; records with any other AMTPER are passed over. Returns
// nullptr when none matches. The pointer refers into `rows`, so it is valid only while that vector
// lives. Norm-peak rows pass "year" as the column.
const core::Record* rowOfYear(const std::vector<core::Record>& rows, int year, const char* yearColumn = "year1") {
  for (const core::Record& r : rows)
    if (int(r.number(yearColumn)) == year && (!r.has("AMTPER") || r.text("AMTPER") == "A")) return &r;
  return nullptr;
}

}  // namespace

// Each private slot is one Qt Test case, and a slot named X_data supplies the rows that X runs
// once each. No state is shared between cases except out_.
class TestReportEngine : public QObject {
  Q_OBJECT

  QString out_;  // FC_REPORT_OUT keeps the PDFs for a look

 private Q_SLOTS:
  // Read once before any case. When empty, every PDF and workbook goes to a QTemporaryDir that is
  // deleted when the case ends.
  void initTestCase() { out_ = qEnvironmentVariable("FC_REPORT_OUT"); }

  // Each print of this issue, from the fixture company through its job and the
  // engine to a PDF: the title, the company, every caption and one year's figures.
  void printsToPdf_data() {
    // name is the report passed to findReport and the job, to is the last year asked for, and
    // templateName is the template the job must choose. pages is the expected page count, where -1
    // means any count.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("pages");
    // The portrait rows all end in 2010, a range narrow enough for the portrait form.
    QTest::addRow("opstat portrait") << "opstat"
                                     << "2010"
                                     << "osp.rpt" << 2;
    QTest::addRow("liabilities portrait") << "liabilities"
                                          << "2010"
                                          << "LiabilitiesP.rpt" << 1;
    QTest::addRow("assets portrait") << "assets"
                                     << "2010"
                                     << "assetsp.rpt" << 2;
    QTest::addRow("extrainfo portrait") << "extrainfo"
                                        << "2010"
                                        << "EXTRAINFOP.rpt" << 1;
    QTest::addRow("normspeak portrait") << "normspeak"
                                        << "2010"
                                        << "NORMSPEAKP.rpt" << 1;
    QTest::addRow("sales chart") << "sales-chart"
                                 << "2010"
                                 << "CH_CURRENT.rpt" << 1;
    QTest::addRow("net profit chart") << "netprofit-chart"
                                      << "2010"
                                      << "CH_NETPROFIT.rpt" << 1;
    QTest::addRow("balance sheet chart") << "balsheet-chart"
                                         << "2010"
                                         << "CH_BALSHEET.rpt" << 1;
    // Ranges wider than the portrait forms: the landscape templates.
    QTest::addRow("opstat landscape") << "opstat"
                                      << "2013"
                                      << "OSL.rpt" << -1;
    // With -1 pages the count is not checked, since it follows from how many years the landscape
    // form fits on a page.
    QTest::addRow("liabilities landscape") << "liabilities"
                                           << "2012"
                                           << "LiabilitiesL.rpt" << -1;
    QTest::addRow("assets landscape") << "assets"
                                      << "2013"
                                      << "assetsl.rpt" << -1;
    QTest::addRow("extrainfo landscape") << "extrainfo"
                                         << "2013"
                                         << "EXTRAINFOL.rpt" << -1;
    QTest::addRow("normspeak landscape") << "normspeak"
                                         << "2019"
                                         << "NORMSPEAKL.rpt" << -1;
    QTest::addRow("comparative statement landscape") << "currentassets"
                                                     << "2014"
                                                     << "CurAssetsL.rpt" << -1;
    QTest::addRow("maximum bank finance landscape") << "maxwc"
                                                    << "2014"
                                                    << "MAXWCL.rpt" << -1;
    QTest::addRow("funds flow landscape") << "fundsflow"
                                          << "2014"
                                          << "FUNDSFLOWL.rpt" << -1;
    QTest::addRow("ratios landscape") << "ratios"
                                      << "2013"
                                      << "ACRATIOSL.rpt" << -1;
    // The computed statements print through the same engine.
    QTest::addRow("comparative statement") << "currentassets"
                                           << "2010"
                                           << "CurAssetsP.rpt" << 1;
    QTest::addRow("maximum bank finance") << "maxwc"
                                          << "2010"
                                          << "MAXWCP.rpt" << 1;
    QTest::addRow("funds flow") << "fundsflow"
                                << "2010"
                                << "FUNDSFLOWP.rpt" << 1;
    QTest::addRow("ratios") << "ratios"
                            << "2010"
                            << "ACRATIOSP.rpt" << 1;
    QTest::addRow("ratios chart") << "ratios-chart"
                                  << "2010"
                                  << "CH_RATIOS.rpt" << 1;
    QTest::addRow("calculation area") << "calcarea"
                                      << "2010"
                                      << "CALAREAP.rpt" << 1;
    QTest::addRow("sensitivity") << "sensitivity"
                                 << "2010"
                                 << "SenAna.rpt" << 1;
    QTest::addRow("profitability") << "profitability"
                                   << "2010"
                                   << "CH_PROF.rpt" << 1;
  }
  // Runs the named job, checks that the chosen template, page count and orientation are as
  // expected, writes the PDF and checks its text. For the five stored statements it also checks
  // the 2008 figures against the fixture rows.
  void printsToPdf() {
    QFETCH(QString, name);
    QFETCH(QString, to);
    QFETCH(QString, templateName);
    QFETCH(int, pages);
    test::FixtureCompany company;
    // The company's number of years grows with the requested end year and is never below 3, so a
    // range up to `to` has data behind it.
    company.noofyear = std::max(3, to.toInt() - company.cyear);
    const ReportFixture f({company});
    // The engine reads templates from the home's Data folder, which is also where templateLabels
    // and fieldRows read them below.
    test::copyShippedTemplates(f.home().path());
    // The comparative statements offer the years from the one before the current year.
    const bool fromLastYear = reports::findReport(name)->yearFilter != reports::YearFilter::None;
    const reports::JobResult r =
        f.run(name.toLatin1().constData(), 1, fromLastYear ? QStringLiteral("2006") : QStringLiteral("2005"), to);
    QVERIFY(r.ran);
    // The range width decides the template: for example, opstat to 2010 gives osp.rpt and to 2013
    // gives OSL.rpt.
    QCOMPARE(r.templateName, templateName);

    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    // After the optional check, pages takes the real count, so the footer check below works for
    // the -1 rows too.
    if (pages > 0) QCOMPARE(prepared.document->pageCount(), pages);
    pages = prepared.document->pageCount();
    // Wide ranges and charts print across the page.
    const bool wide = QByteArray(QTest::currentDataTag()).contains("landscape") ||
                      name.endsWith(QLatin1String("chart")) || name == QLatin1String("profitability");
    QCOMPARE(prepared.document->landscape(), wide);

    QTemporaryDir dir;
    // With FC_REPORT_OUT set, the file is named after its template so that several cases do not
    // overwrite one another.
    const QString pdf = out_.isEmpty() ? dir.filePath(QStringLiteral("r.pdf"))
                                       : out_ + QLatin1Char('/') + templateName + QStringLiteral(".pdf");
    QString error;
    QVERIFY2(reports::writePdf(*prepared.document, pdf, &error), qPrintable(error));
    const QString text = pdfText(pdf);
    // The title comes from the job result, so a job whose title the template does not print fails
    // here.
    QVERIFY(text.contains(squeeze(r.title)));
    QVERIFY(text.contains(squeeze(QStringLiteral("Asha Textiles Ltd"))));
    // Ratios, percentages and months are no amounts: their prints name no unit.
    const bool amounts = name != QLatin1String("ratios-chart") && name != QLatin1String("profitability") &&
                         name != QLatin1String("calcarea");
    QCOMPARE(text.contains(squeeze(QStringLiteral("(Rs. in Lacs)"))), amounts);
    // A chart's axis names each financial year as the statements print it.
    if (name.endsWith(QLatin1String("chart")) || name == QLatin1String("profitability"))
      QCOMPARE(prepared.document->grid().categories.back(), QStringLiteral("2010-2011"));
    // Checked against the count the document itself reports, so any page count passes here as long
    // as the footer agrees with it.
    QVERIFY(text.contains(squeeze(QStringLiteral("Page 1 of %1").arg(pages))));
    const QString path = f.home().path() + QStringLiteral("/Data/") + templateName;
    // Every row, heading and series label of the template must appear somewhere in the squeezed
    // text; the message names the first one missing.
    for (const QString& label : templateLabels(path))
      QVERIFY2(text.contains(squeeze(label)), qPrintable(QStringLiteral("caption missing: ") + label));

    // The figures of the current year, as entered, each on its captioned row.
    const test::FixtureRows rows = test::fixtureRows(company);
    // Only the stored statements have fixture rows to compare with. For computed prints the case
    // ends after the caption checks.
    const std::vector<core::Record>* source = nullptr;
    const char* yearColumn = "year1";
    if (name == QLatin1String("opstat")) source = &rows.oprstat;
    if (name == QLatin1String("liabilities")) source = &rows.liabilities;
    if (name == QLatin1String("assets")) source = &rows.assets;
    if (name == QLatin1String("extrainfo")) source = &rows.extraInfo;
    if (name == QLatin1String("normspeak")) {
      source = &rows.normPeak;
      // The norm-peak table keys its rows by "year" instead of "year1".
      yearColumn = "year";
    }
    if (!source) return;
    // 2008 lies inside every range used above, so its row must exist in the fixture.
    const core::Record* year = rowOfYear(*source, 2008, yearColumn);
    QVERIFY(year);
    int checked = 0;
    for (const auto& [label, field] : fieldRows(path)) {
      // Amounts are formatted with the Indian grouping and two decimals, as the print shows them.
      // Fields whose value is zero are not looked for.
      const std::string figure = core::formatIndian(year->number(field.toStdString()), 2);
      if (year->number(field.toStdString()) == 0) continue;
      QVERIFY2(text.contains(QString::fromStdString(figure)),
               qPrintable(label + QStringLiteral(": ") + QString::fromStdString(figure)));
      ++checked;
    }
    // Requires at least five nonzero single-field rows to be found, so a template that prints
    // almost no figures cannot pass on captions alone.
    QVERIFY(checked >= 5);
  }

  // A chart goes to Excel as its figures and as an Excel chart drawn from them.
  void excelChartExport() {
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("balsheet-chart", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::ReportEngine engine = f.engine(r);
    QTemporaryDir dir;
    const QString xlsx =
        out_.isEmpty() ? dir.filePath(QStringLiteral("c.xlsx")) : out_ + QStringLiteral("/balsheet.xlsx");
    QString error;
    // exportXlsx writes the figures and the chart into one workbook; the chart part is then read
    // back as XML.
    QVERIFY2(engine.exportXlsx(xlsx, &error), qPrintable(error));
    const QString chart = test::workbookPart(xlsx, QStringLiteral("xl/charts/chart1.xml"));
    QVERIFY(chart.contains(QStringLiteral("<c:barChart>")));
    // The chart must hold exactly six series elements.
    QCOMPARE(chart.count(QStringLiteral("<c:ser>")), 6);
    // The categories come from row 5, the heading row, across the six year columns.
    QVERIFY(chart.contains(QStringLiteral("!$B$5:$G$5")));  // the years of the heading row
    QVERIFY(chart.contains(QStringLiteral("!$B$6:$G$6")));  // the first series' figures
  }

  // The selection formula picks the company and the years each print shows.
  void selectionFilters_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("company");
    QTest::addColumn<QStringList>("years");
    // Both bounds are inclusive: >=2006 and <=2008 keep three years.
    QTest::addRow("range")
        << "osp.rpt"
        << "{OprStat.CmpNo}=1 and {OprStat.Year1}>=2006 and {OprStat.Year1}<=2008 AND {CMPINFO.CMPNO}=1" << 1
        << QStringList{"2006", "2007", "2008"};
    QTest::addRow("other company") << "osp.rpt"
                                   << "{OprStat.CmpNo}=2 AND {CMPINFO.CMPNO}=2" << 2
                                   << QStringList{"2006", "2007", "2008", "2009", "2010"};
    // Table names, field names and the AND keyword are matched regardless of case.
    QTest::addRow("names in any case") << "osp.rpt"
                                       << "{OPRSTAT.cmpno}=1 aNd {oprstat.YEAR1}>=2009" << 1
                                       << QStringList{"2009", "2010"};
    // With no OprStat company clause, the CMPINFO clause alone restricts the columns to company 2.
    QTest::addRow("company row filters the columns")
        << "osp.rpt"
        << "{OprStat.Year1}>=2010 and {CMPINFO.CMPNO}=2" << 2 << QStringList{"2010"};
    // NormPeak keeps its year as text, so the bounds are quoted and still select 2008 and 2009.
    QTest::addRow("text years")
        << "NORMSPEAKP.rpt"
        << "{CmpInfo.CmpNo}=1 and {NormPeak.year}>='2008' and {NormPeak.year}<='2009' AND {CMPINFO.CMPNO}=1" << 1
        << QStringList{"2008", "2009"};
    QTest::addRow("bar chart") << "CH_BALSHEET.rpt"
                               << "{BALSHEET.CmpNo}=1 and {BALSHEET.Year1}>=2007 and {BALSHEET.Year1}<=2008" << 1
                               << QStringList{"2007", "2008"};
  }
  // The balsheet-chart job serves only to gather records for the company. The engine is then built
  // directly on those records, and the template and formula given here take the place of the job's
  // own.
  void selectionFilters() {
    QFETCH(QString, templateName);
    QFETCH(QString, formula);
    QFETCH(int, company);
    QFETCH(QStringList, years);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    // The job's records hold the company the report is run for.
    const reports::JobResult r = f.run("balsheet-chart", company, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    reports::ReportEngine engine(f.home().path(), r.records);
    engine.setReportFileName(f.home().path() + QStringLiteral("/Data/") + templateName);
    engine.setSelectionFormula(formula);
    const reports::PreparedReport prepared = engine.prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    const reports::ReportGrid& grid = prepared.document->grid();
    // The grid's company record and each column's cmpinfo record must both belong to the selected
    // company.
    QCOMPARE(int(grid.data.company.number("cmpno")), company);
    QStringList shown;
    for (const reports::ReportColumn& c : grid.data.columns) {
      QCOMPARE(int(c.records.at(QStringLiteral("cmpinfo")).number("cmpno")), company);
      // The driving table is the template's first table. Its record is looked up by the lowercased
      // name, and the year is read through that table's own year column.
      const core::Record& driving = c.records.at(grid.layout->tables.front().name.toLower());
      shown << QString::number(int(driving.number(grid.layout->tables.front().yearColumn.toStdString())));
    }
    QCOMPARE(shown, years);  // amount rows only, in year order
  }

  // A list template reads only the schedule's own tables, and only fields it has.
  void listTemplateErrors_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("reason");
    const QString head = QStringLiteral("fincaster-list 1\nmaster LOAN key=SRNO\n");
    const QString lines = QStringLiteral("label \"No.\" = MONTHNO\ncolumn \"Date\" = PAYDATE\n");
    // A statement table such as OPRSTAT cannot be the master of a list template.
    QTest::addRow("statement table") << QStringLiteral("fincaster-list 1\nmaster OPRSTAT key=cmpno\n") + lines
                                     << "has no table \"OPRSTAT\"";
    QTest::addRow("unknown field") << head + QStringLiteral("table SCHEDULE key=SRNO order=MONTHNO\n") + lines +
                                          QStringLiteral("column \"X\" = cmpname\n")
                                   << "unknown field \"cmpname\"";
    // Without a `table` line, the master alone is refused.
    QTest::addRow("no rows table") << head + lines << "needs its \"master\" and its \"table\"";
    QTest::addRow("unknown placeholder") << head + QStringLiteral("table SCHEDULE key=SRNO order=MONTHNO\n") + lines +
                                                QStringLiteral("header \"{cmpadd}\"\n")
                                         << "unknown placeholder {cmpadd}";
    // A statement-template header is recognised and refused by the list checker.
    QTest::addRow("statement template") << QStringLiteral("fincaster-report 1\n") << "not a Fincaster list template";
    // The unclosed quote is on the third line, since head takes two; the message names the line.
    QTest::addRow("open text") << head + QStringLiteral("label \"No. = MONTHNO\n") << "line 3: a text is not closed";
  }
  // checkListTemplate returns an empty string when the text is usable. The case only requires that
  // the message contain the reason.
  void listTemplateErrors() {
    QFETCH(QString, body);
    QFETCH(QString, reason);
    const QString error = reports::checkListTemplate(body, QStringLiteral("X.rpt"));
    QVERIFY2(error.contains(reason), qPrintable(error));
  }

  // Every shipped template loads, and every print the report settings name is shipped.
  void shippedTemplatesLoad() {
    const QDir data(QStringLiteral(FC_SOURCE_DIR "/appdata/Data"));
    const QStringList files = data.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    for (const QString& name : files) {
      // List templates have their own checker and are not passed to loadTemplate.
      if (reports::isListTemplate(data.filePath(name))) {
        QFile f(data.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString error = reports::checkListTemplate(QString::fromUtf8(f.readAll()), name);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        continue;
      }
      const reports::TemplateLoad load = reports::loadTemplate(data.filePath(name));
      QVERIFY2(load.report, qPrintable(load.error));
    }
    // The loan schedule template must ship, whichever way it is loaded.
    QVERIFY(files.contains(QLatin1String(reports::kLoanScheduleTemplate)));
    for (const reports::ReportSettings& s : reports::reportSettings()) {
      // Settings without a formula are skipped. Every other entry must have both its portrait and
      // its landscape file present.
      if (!s.formula) continue;
      QVERIFY2(files.contains(QLatin1String(s.portrait)), s.portrait);
      QVERIFY2(files.contains(QLatin1String(s.landscape)), s.landscape);
    }
  }

  // A template that cannot be used is refused with a message that says why.
  void templateErrors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // A valid header and table, so the rows below fail on their body alone.
    const QByteArray head = "fincaster-report 1\ntable OPRSTAT\n";
    QTest::addRow("empty") << QByteArray() << "the file is empty";
    // The explicit length of 12 (4 + 2 + 6 bytes) keeps the bytes after the two embedded zero
    // bytes, which a plain C string would cut off.
    QTest::addRow("binary") << QByteArray("PK\x03\x04\0\0binary", 12) << "not a text file";
    QTest::addRow("foreign") << QByteArray("Crystal Reports\nrow x") << "not a Fincaster report template";
    QTest::addRow("unknown table") << QByteArray("fincaster-report 1\ntable SECRETS\n") << "no table \"SECRETS\"";
    // LOAN, the table the list templates use, is still refused by a statement template.
    QTest::addRow("table not copied") << QByteArray("fincaster-report 1\ntable LOAN\n") << "no table \"LOAN\"";
    QTest::addRow("unknown field") << head + "row \"x\" = dom_sales + nosuch\n"
                                   << "unknown field \"nosuch\"";
    // A row may only name fields of the tables the template declares.
    QTest::addRow("table not named") << head + "row \"x\" = LIABILITIES.totlia\n"
                                     << "not one of the template's tables";
    QTest::addRow("bad expression") << head + "row \"x\" = dom_sales +\n"
                                    << "does not parse";
    // Expressions allow arithmetic only; any call is reported as an unknown function.
    QTest::addRow("no functions but arithmetic") << head + "row \"x\" = shell(1)\n"
                                                 << "unknown function";
    QTest::addRow("unknown element") << head + "launch \"x\"\n"
                                     << "unknown element \"launch\"";
    QTest::addRow("unknown placeholder") << head + "header \"{password}\"\nrow \"x\" = netp\n"
                                         << "unknown placeholder";
    // A header and a table with no row and no chart are refused.
    QTest::addRow("no body") << head << "no rows and no chart";
    QTest::addRow("open text") << head + "row \"x = netp\n"
                               << "not closed";
    // A series line is only accepted beneath a chart.
    QTest::addRow("series without chart") << head + "series \"x\" = netp\n"
                                          << "belongs under a chart";
  }
  // Writes the bytes to bad.rpt in a temporary folder and loads it. The load must fail with a
  // message that opens with the fixed prefix naming the file and then contains the reason.
  void templateErrors() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.rpt"));
    test::writeAll(path, text);
    const reports::TemplateLoad load = reports::loadTemplate(path);
    QVERIFY(!load.report);
    QVERIFY2(load.error.startsWith(QStringLiteral("The report template \"bad.rpt\" cannot be used")),
             qPrintable(load.error));
    QVERIFY2(load.error.contains(reason), qPrintable(load.error));
  }

  // Refusals from the engine itself: a missing file, a formula it cannot read, and a selection
  // that matches nothing.
  void engineRefusals_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing template") << "nosuch.rpt"
                                      << ""
                                      << "missing from the Data folder";
    // Only = and the inclusive bounds seen in selectionFilters are read. A comparison such as >1
    // is refused.
    QTest::addRow("bad operator") << "osp.rpt"
                                  << "{OprStat.CmpNo}>1"
                                  << "The record selection formula cannot be read";
    // Clauses may only be joined by AND; an OR makes the whole formula unreadable.
    QTest::addRow("or") << "osp.rpt"
                        << "{OprStat.CmpNo}=1 or {OprStat.CmpNo}=2"
                        << "cannot be read";
    QTest::addRow("unknown table") << "osp.rpt"
                                   << "{Payroll.CmpNo}=1"
                                   << "does not hold";
    QTest::addRow("unknown field") << "osp.rpt"
                                   << "{OprStat.Salary}=1"
                                   << "\"OprStat.Salary\", which does not exist";
    // The formula is well formed, but no company 99 exists, so no columns are left.
    QTest::addRow("nothing selected") << "osp.rpt"
                                      << "{OprStat.CmpNo}=99"
                                      << "no figures for this selection";
  }
  // Each refusal must come back as no document together with an error that contains the reason. A
  // refusal is never a blank print.
  void engineRefusals() {
    QFETCH(QString, templateName);
    QFETCH(QString, formula);
    QFETCH(QString, reason);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2007"));
    QVERIFY(r.ran);
    reports::ReportEngine engine(f.home().path(), r.records);
    engine.setReportFileName(f.home().path() + QStringLiteral("/Data/") + templateName);
    engine.setSelectionFormula(formula);
    const reports::PreparedReport prepared = engine.prepare();
    QVERIFY(!prepared.document);
    QVERIFY2(prepared.error.contains(reason), qPrintable(prepared.error));
  }

  // Fifteen years go to the landscape template; the years beyond one page
  // continue on further pages with the captions repeated.
  void wideRangeContinuesWithCaptionsRepeated() {
    // Twelve years for the fixture company gives data from 2005 to 2019, fifteen financial years
    // in all.
    test::FixtureCompany wide;
    wide.noofyear = 12;  // 2005 to 2019
    const ReportFixture f({wide});
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2019"));
    QVERIFY(r.ran);
    // Fifteen years are too wide for the portrait form, so the landscape template is chosen.
    QCOMPARE(r.templateName, QStringLiteral("OSL.rpt"));
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QVERIFY(prepared.document->landscape());
    QTemporaryDir dir;
    const QString pdf = out_.isEmpty() ? dir.filePath(QStringLiteral("r.pdf")) : out_ + QStringLiteral("/OSL-15.pdf");
    QString error;
    QVERIFY(reports::writePdf(*prepared.document, pdf, &error));
    // 842 x 595 points is an A4 page lying on its side.
    QVERIFY(test::toolOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("842 x 595 pts")));
    // Unlike pdfText, the raw pdftotext output keeps its blanks, so captions can be counted whole.
    const QString text = test::toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The caption appears once on each page, with twelve years on the first page and three on the
    // next.
    QCOMPARE(text.count(QStringLiteral("Domestic Sales")), 2);  // 12 years, then 3 more
    QVERIFY(text.contains(QStringLiteral("2019-2020")));
    // The page count is taken from the document, so this checks the footer on the last page.
    QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(prepared.document->pageCount())));
  }

  // The workbook holds the figures as numbers, years across, with the Indian grouping.
  void excelExportReadsBack() {
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("liabilities", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::ReportEngine engine = f.engine(r);
    QTemporaryDir dir;
    const QString xlsx =
        out_.isEmpty() ? dir.filePath(QStringLiteral("r.xlsx")) : out_ + QStringLiteral("/liabilities.xlsx");
    QString error;
    QVERIFY2(engine.exportXlsx(xlsx, &error), qPrintable(error));
    const QString sheet = test::workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = test::workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QString styles = test::workbookPart(xlsx, QStringLiteral("xl/styles.xml"));
    const QString book = test::workbookPart(xlsx, QStringLiteral("xl/workbook.xml"));
    // The sheet is named after the print's title.
    QVERIFY(book.contains(QStringLiteral("name=\"LIABILITIES - BALANCE SHEET\"")));
    // Texts go to the shared-strings table, among them the heading of the current year, 2007-2008.
    for (const char* s : {"Asha Textiles Ltd", "25. TOTAL LIABILITIES", "2007-2008 Curr Year", "(Rs. in Lacs)"})
      QVERIFY2(strings.contains(QLatin1String(s)), s);
    // Total liabilities of the six years, as numbers in the row after its caption.
    const test::FixtureRows rows = test::fixtureRows({});
    const core::Record* y2007 = rowOfYear(rows.liabilities, 2007);
    QVERIFY(y2007);
    // The total is stored as a numeric cell value written with numberToText, not as formatted
    // text.
    QVERIFY(sheet.contains(
        QStringLiteral("<v>%1</v>").arg(QString::fromStdString(core::numberToText(y2007->number("totlia"))))));
    // The part after ';' in a number format is the format for negatives, so negative amounts keep
    // their minus sign.
    QVERIFY(styles.contains(QStringLiteral("##0.00;-##")));  // negatives keep their sign
  }

  // A company keeping whole units prints its amounts without decimals, its
  // ratios still with two.
  void wholeUnitCompany() {
    // Company 2 of the standard companies keeps its amounts in whole units.
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("assets", 2, QStringLiteral("2006"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QTemporaryDir dir;
    QString error;
    QVERIFY(reports::writePdf(*prepared.document, dir.filePath(QStringLiteral("r.pdf")), &error));
    const QString text = pdfText(dir.filePath(QStringLiteral("r.pdf")));
    // The name is written without blanks because pdfText squeezes them out.
    QVERIFY(text.contains(QStringLiteral("BharatCastingsPvtLtd")));
    const test::FixtureRows rows = test::fixtureRows(test::standardCompanies()[1]);
    const core::Record* year = rowOfYear(rows.assets, 2008);
    QVERIFY(year);
    // The 2008 total of current assets must print with no decimals and must not print with two.
    const QString whole = QString::fromStdString(core::formatIndian(year->number("totcassets"), 0));
    QVERIFY2(text.contains(whole), qPrintable(whole));
    QVERIFY(!text.contains(QString::fromStdString(core::formatIndian(year->number("totcassets"), 2))));
    // The current ratio is no amount and keeps two decimals.
    QVERIFY(text.contains(QString::fromStdString(core::formatIndian(year->number("cratio"), 2))));
  }

  // The bank-finance print shows the method or methods of the company's report options.
  void methodChoosesTheSections_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("sections");
    QTest::addRow("first") << 1 << QStringList{"FIRST METHOD OF LENDING"};
    QTest::addRow("second") << 2 << QStringList{"SECOND METHOD OF LENDING"};
    QTest::addRow("both") << 3 << QStringList{"FIRST METHOD OF LENDING", "SECOND METHOD OF LENDING"};
  }
  void methodChoosesTheSections() {
    QFETCH(int, method);
    QFETCH(QStringList, sections);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QSqlQuery q(f.home().db());
    // Set before the job runs, so the job reads the new method from CMPINFO.
    q.prepare(QStringLiteral("UPDATE CMPINFO SET method = ? WHERE cmpno = 1"));
    q.addBindValue(method);
    QVERIFY(q.exec());
    const reports::JobResult r = f.run("maxwc", 1, QStringLiteral("2006"), QStringLiteral("2008"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QStringList headings;
    // Only heading rows are collected, in print order, so the test also fixes the order of the
    // sections.
    for (const reports::GridRow& row : prepared.document->grid().rows)
      if (row.element->kind == reports::ElementKind::Heading) headings << row.element->label;
    QCOMPARE(headings, sections);

    // Formula rows: the finance of the first year worked out from the entered figures.
    const test::FixtureRows rows = test::fixtureRows({});
    const core::Record* assets = rowOfYear(rows.assets, 2006);
    const core::Record* liabilities = rowOfYear(rows.liabilities, 2006);
    QVERIFY(assets && liabilities);
    // The finance is worked out again from the 2006 fixture figures. For example, with totcassets
    // 100, stotalb 40, netwcap 10 and eReceivables 20: gap is 60, first is min(45, 50) = 45, and
    // second is min(60 - 0.25 * 80, 50) = 40.
    const double gap = assets->number("totcassets") - liabilities->number("stotalb");
    const double net = assets->number("netwcap");
    const double first = std::min(gap * 0.75, gap - net);
    const double second =
        std::min(gap - (assets->number("totcassets") - assets->number("eReceivables")) * 0.25, gap - net);
    QList<double> finance;
    // Each printed "8. Maximum permissible" row gives its first column, which is 2006, the first
    // year of the run.
    for (const reports::GridRow& row : prepared.document->grid().rows)
      if (row.element->label.startsWith(QLatin1String("8. Maximum permissible")))
        finance << core::valueNumber(row.values.front());
    QList<double> expected;
    // The method decides which figures are expected and in what order, matching the sections found
    // above.
    if (method != 2) expected << first;
    if (method != 1) expected << second;
    QCOMPARE(finance.size(), expected.size());
    // Compared within 1e-9 rather than exactly, since the engine may round its arithmetic
    // differently.
    for (int i = 0; i < finance.size(); ++i) QVERIFY(qAbs(finance[i] - expected[i]) < 1e-9);
  }

  // The ratios print the dividend rate typed in the operating statement; the
  // computed F5B (the amount / 100) stays in its table.
  void ratiosPrintTheTypedDividendRate() {
    // Changes only the 2007 row of company 1, so the other years keep the fixture's rate.
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QSqlQuery q(f.home().db());
    q.prepare(QStringLiteral("UPDATE OPRSTAT SET equity = ?, div_rate = ? WHERE cmpno = 1 AND year1 = 2007"));
    q.addBindValue(25);
    q.addBindValue(12.5);
    QVERIFY(q.exec());
    // 2005 to 2010 gives six columns, and 2007 is the third.
    const reports::JobResult r = f.run("ratios", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    const reports::ReportGrid& grid = prepared.document->grid();
    QStringList rates;
    for (const reports::GridRow& row : grid.rows)
      if (row.element->label.contains(QLatin1String("Equity dividend : rate")))
        for (const core::Value& v : row.values) rates << reports::formatValue(v, row.element->format, grid.figr);
    // Only the third column shows the typed 12.5 rate; the others print the fixture's 10.00%.
    QCOMPARE(rates, QStringList({"10.00%", "10.00%", "12.50%", "10.00%", "10.00%", "10.00%"}));
    // In the computed ACRatios table, F5B for 2007 is the equity of 25 divided by 100, which is
    // 0.25, not the rate.
    for (const core::Record& ratios : *r.records->table(QStringLiteral("ACRatios")))
      if (ratios.number("year1") == 2007) QCOMPARE(ratios.number("F5B"), 0.25);
  }

  // The sensitivity columns: the current year, then three cases of the next.
  void sensitivityColumnsSayWhatTheyHold() {
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    // A run from 2007 to 2008 gives one current-year column and three columns for the next year.
    const reports::JobResult r = f.run("sensitivity", 1, QStringLiteral("2007"), QStringLiteral("2008"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    const std::vector<QStringList>& headings = prepared.document->grid().headings;
    // Each heading is the financial year, the kind of year and the case, in that order.
    QCOMPARE(headings.size(), std::size_t(4));
    QCOMPARE(headings[0], QStringList({"2007-2008", "Curr Year", "As entered"}));
    QCOMPARE(headings[1], QStringList({"2008-2009", "Next Year", "Sales 10% lower"}));
    QCOMPARE(headings[2], QStringList({"2008-2009", "Next Year", "Raw materials 10% dearer"}));
    QCOMPARE(headings[3], QStringList({"2008-2009", "Next Year", "As projected"}));
  }

  // A ratio's base that is negative or nothing reads the same on every print:
  // "NEGATIVE" and "n.a."; a chart leaves a gap there and reports no fault.
  // Company 1 is given a negative tangible net worth in 2008, none in 2009,
  // and no installed capacity in 2008 (the next year of the sensitivity).
  void zeroAndNegativeBasesReadTheSame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");  // the start of the row's caption
    QTest::addColumn<QString>("year");     // the column whose headings hold this
    QTest::addColumn<QString>("printed");
    const QString negative = QStringLiteral("NEGATIVE");
    const QString none = QStringLiteral("n.a.");
    QTest::addRow("balance sheet, negative") << "assets"
                                             << "47. Total Outside"
                                             << "2008" << negative;
    QTest::addRow("balance sheet, none") << "assets"
                                         << "48. Total Term"
                                         << "2009" << none;
    QTest::addRow("ratios, negative") << "ratios"
                                      << "12. (a) Total outside"
                                      << "2008" << negative;
    QTest::addRow("ratios, none") << "ratios"
                                  << "(b) Total term"
                                  << "2009" << none;
    QTest::addRow("ratios chart, negative") << "ratios-chart"
                                            << "Total outside"
                                            << "2008" << negative;
    QTest::addRow("profitability, negative") << "profitability"
                                             << "Net profit as % of tangible net worth"
                                             << "2008" << negative;
    QTest::addRow("profitability, none") << "profitability"
                                         << "Net profit as % of tangible net worth"
                                         << "2009" << none;
    QTest::addRow("break-even capacity") << "breakeven"
                                         << "G) B.E.Sales"
                                         << "2008" << none;
    QTest::addRow("break-even quantity") << "breakeven"
                                         << "H) B.E.P."
                                         << "2008" << none;
    // Here the column is picked by the case word "dearer", the last word of its heading, rather
    // than by a year.
    QTest::addRow("sensitivity capacity") << "sensitivity"
                                          << "as % of installed capacity"
                                          << "dearer" << none;
  }
  void zeroAndNegativeBasesReadTheSame() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, year);
    QFETCH(QString, printed);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QSqlQuery q(f.home().db());
    // All three changes are made before the job runs, so every computed table sees them.
    for (const char* sql : {"UPDATE ASSETS SET tannetworth = -40 WHERE cmpno = 1 AND year1 = 2008",
                            "UPDATE ASSETS SET tannetworth = 0 WHERE cmpno = 1 AND year1 = 2009",
                            "UPDATE ExtraInfo SET icvalue = 0 WHERE cmpno = 1 AND year1 = 2008"})
      QVERIFY2(q.exec(QLatin1String(sql)), qPrintable(q.lastError().text()));
    const reports::JobResult r = f.run(name.toLatin1().constData(), 1, QStringLiteral("2007"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    const reports::ReportGrid& grid = prepared.document->grid();
    // The column starts at headings.size(), which means not found, and the loop stops at the first
    // heading that matches. For example, "2008" matches a heading starting "2008-2009", and
    // "dearer" matches one ending " dearer".
    std::size_t column = grid.headings.size();
    for (std::size_t c = 0; c < grid.headings.size() && column == grid.headings.size(); ++c)
      if (const QString h = grid.headings[c].join(QLatin1Char(' '));
          h.startsWith(year) || h.endsWith(QLatin1Char(' ') + year))
        column = c;
    QVERIFY(column < grid.headings.size());
    bool found = false;
    // Chart rows are checked series by series, and every other row by its own label.
    for (const reports::GridRow& row : grid.rows) {
      if (row.element->kind == reports::ElementKind::Chart) {
        for (std::size_t s = 0; s < row.series.size(); ++s) {
          if (!row.element->series[s].label.startsWith(caption)) continue;
          // A base that is negative or zero must leave NaN in the series, so that no bar is drawn
          // at zero.
          QVERIFY(std::isnan(row.series[s][column]));  // a gap, not 0
          found = true;
        }
      } else if (row.element->label.startsWith(caption)) {
        // Formats the cell with the row's format and the grid's figure setting, as the print does.
        QCOMPARE(reports::formatValue(row.values[column], row.element->format, grid.figr), printed);
        found = true;
      }
    }
    // Fails when no row or series starts with the caption, so a renamed caption cannot pass
    // unnoticed.
    QVERIFY2(found, qPrintable(caption));
    // The grid must report no non-finite figures, even where a chart holds a NaN gap.
    QVERIFY(reports::nonFiniteFigures(grid).empty());
  }

  // fincaster-cli renders through the same engine; a report without a print refuses.
  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("printed");  // in the PDF, blanks taken out
    QTest::addRow("pdf and xlsx") << QStringList{"report", "opstat", "--company", "1",       "--from", "2005",
                                                 "--to",   "2010",   "--pdf",     "@/r.pdf", "--xlsx", "@/r.xlsx"}
                                  << 0 << "PDF: "
                                  << "OPERATINGSTATEMENT";
    QTest::addRow("break-even") << QStringList{"report", "breakeven", "--company", "1",       "--from", "2007",
                                               "--to",   "2010",      "--pdf",     "@/r.pdf", "--xlsx", "@/r.xlsx"}
                                << 0 << "PDF: "
                                << "BREAK-EVENANALYSIS";
    // From 2009 to 2006 is a range that selects nothing, so the command must fail with the
    // engine's no-record message and write no PDF.
    QTest::addRow("refused selection") << QStringList{"report", "assets", "--company", "1",     "--from",
                                                      "2009",   "--to",   "2006",      "--pdf", "@/r.pdf"}
                                       << 1 << reports::kNoRecordMessage << "";
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QFETCH(QString, printed);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    // Every '@' is replaced, so both output paths fall in the same temporary folder.
    for (QString& a : args) a.replace(QLatin1Char('@'), dir.path());
    QProcess p;
    // As from a script outside a login session: no runtime folder named.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing XDG_RUNTIME_DIR makes the tool run without a runtime folder, as it would from a
    // script.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(environment);
    // --home points the tool at the fixture home, where the templates were just copied, ahead of
    // the report arguments.
    const test::ProgramRun run = test::runProcess(p, test::builtProgram("fincaster-cli"),
                                                  QStringList{QStringLiteral("--home"), f.home().path()} + args);
    // The expected text may be on either stream, so the two are searched together.
    const QString output = run.out + run.err;
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(output.contains(expected), qPrintable(output));
    if (exitCode == 0) {
      // Nothing but its own output: the only notes are those naming missing statements.
      for (const QString& line : run.err.split(QLatin1Char('\n')))
        QVERIFY2(line.isEmpty() || line.startsWith(QLatin1String("No ")), qPrintable(line));
      // pdfText squeezes blanks, so printed is given without spaces.
      QVERIFY(pdfText(dir.filePath(QStringLiteral("r.pdf"))).contains(printed));
      QVERIFY(QFileInfo(dir.filePath(QStringLiteral("r.xlsx"))).size() > 0);
    } else {
      // A refused run must leave no PDF behind.
      QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("r.pdf"))));
    }
  }
};

FC_TEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
