// Report templates are text anyone can edit. Whatever one asks for, it is
// refused at its line or printed in a moment: never a crash, a hang, memory
// without end or an empty print. This program runs under a short timeout of
// its own (tests/CMakeLists.txt): a template that kept the engine busy for
// minutes fails it.
#include <QTemporaryDir>

#include "reports/engine/list_report.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_template.h"
#include "support/database_files.h"
#include "support/report_fixture.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

const QString kHead = QStringLiteral("fincaster-report 1\ntable OPRSTAT\n");
// A valid row placed after a setting, so the only fault left in the template is the setting
// itself.
const QString kRow = QStringLiteral("row \"Net profit\" = netp\n");

// Zero or fewer times gives an empty string.
QString repeated(const QString& line, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// "netp + netp + ..." of `terms` values.
QString longSum(int terms) {
  // Each added " + netp" is 7 characters, hence the reserve. One term gives "netp", and 400000
  // terms give about 2.8 million characters.
  QString sum = QStringLiteral("netp");
  sum.reserve(static_cast<qsizetype>(terms) * 7);
  for (int i = 1; i < terms; ++i) sum += QStringLiteral(" + netp");
  return sum;
}

}  // namespace

class TestTemplateLimits : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hostileStatementTemplates_data() {
    QTest::addColumn<QString>("text");
    // Refusals are matched with contains, so each one may stop partway through its message. For
    // the settings above, the keyword before the first space is what is quoted: "columns nan"
    // expects "columns" to need a number.
    QTest::addColumn<QString>("refusal");
    // Numbers that are no numbers, or out of their range: NaN once grew the
    // page columns to gigabytes, and a NaN margin printed empty pages.
    for (const char* setting : {"columns nan", "columns inf", "columns -inf", "columns 1e9", "columns 0", "margin nan",
                                "margin -infinity", "labelwidth nan", "fontsize inf", "fontsize 1e-9"})
      QTest::addRow("%s", setting) << kHead + QLatin1String(setting) + QLatin1Char('\n') + kRow
                                   << QStringLiteral("line 3: \"%1\" needs a number from")
                                          .arg(QString::fromLatin1(setting).section(QLatin1Char(' '), 0, 0));
    // A nan given as key=value on a header or chart line is refused as an unknown option, while
    // indent values, nan or inf alike, are checked against the range 0 to 6.
    QTest::addRow("header size nan") << kHead + QStringLiteral("header size=nan \"{cmpname}\"\n") + kRow
                                     << "line 3: unknown option \"size=nan\"";
    QTest::addRow("indent nan") << kHead + QStringLiteral("row indent=nan \"x\" = netp\n")
                                << "line 3: indent must be 0 to 6";
    QTest::addRow("indent inf") << kHead + QStringLiteral("heading indent=inf \"x\"\n") + kRow
                                << "line 3: indent must be 0 to 6";
    QTest::addRow("chart height nan") << kHead + QStringLiteral("chart line height=nan\nseries \"x\" = netp\n")
                                      << "line 3: unknown option \"height=nan\"";
    // A sum of 400,000 terms overflowed the stack.
    QTest::addRow("long sum") << kHead + QStringLiteral("row \"x\" = ") + longSum(400000) + QLatin1Char('\n')
                              << "line 3: the expression \"netp + netp";
    // Thousands of lines took minutes and gigabytes to lay out.
    QTest::addRow("5,000 headings") << kHead + repeated(QStringLiteral("heading \"Heading\"\n"), 5000)
                                    << "line 503: a template holds at most 500";
    QTest::addRow("13 header lines") << kHead + repeated(QStringLiteral("header size=24 \"{cmpadd}\"\n"), 13) + kRow
                                     << "line 15: a page holds at most 12 header lines";
    QTest::addRow("13 footer lines") << kHead + repeated(QStringLiteral("footer \"{page}\"\n"), 13) + kRow
                                     << "line 15: a page holds at most 12 footer lines";
    QTest::addRow("7 column headings") << kHead + repeated(QStringLiteral("colheading = AYEAR\n"), 7) + kRow
                                       << "line 9: a template holds at most 6 \"colheading\" lines";
    QTest::addRow("5,200 values in all") << kHead + repeated(QStringLiteral("row \"x\" = ") + longSum(200) +
                                                                 QLatin1Char('\n'),
                                                             26)
                                         << "line 28: the expressions of a template hold at most 5000 values in all";
  }
  void hostileStatementTemplates() {
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const reports::TemplateLoad load = reports::parseTemplate(text, QStringLiteral("bad.rpt"));
    QVERIFY(!load.report);
    QVERIFY2(load.error.contains(refusal), qPrintable(load.error.left(300)));
    // The long-sum line is millions of characters long, so an error that quoted it would break
    // this bound.
    QVERIFY2(load.error.size() < 400, "a refusal names the line, it does not repeat it");
  }

  void hostileListTemplates_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("refusal");
    QTest::addRow("fontsize nan") << "fontsize nan"
                                  << "line 3: \"fontsize\" needs a number from 5 to 16";
    QTest::addRow("margin inf") << "margin inf"
                                << "line 3: \"margin\" needs a number from 5 to 40";
    QTest::addRow("labelwidth nan") << "labelwidth nan"
                                    << "line 3: \"labelwidth\" needs a number from 10 to 120";
    QTest::addRow("header size inf") << "header size=inf \"x\""
                                     << "line 3: size must be 5 to 24";
    QTest::addRow("31 columns") << repeated(QStringLiteral("column \"c\" = MONTHNO\n"), 31).trimmed()
                                << "line 33: a list has at most 30 columns";
    QTest::addRow("13 header lines") << repeated(QStringLiteral("header \"x\"\n"), 13).trimmed()
                                     << "line 15: a page holds at most 12 header lines";
  }
  void hostileListTemplates() {
    QFETCH(QString, line);
    QFETCH(QString, refusal);
    const QString text = QStringLiteral("fincaster-list 1\nmaster LOAN key=SRNO\n") + line +
                         QStringLiteral(
                             "\ntable SCHEDULE key=SRNO order=MONTHNO\nlabel \"No.\" = MONTHNO\n"
                             "column \"Date\" = PAYDATE\n");
    const QString error = reports::checkListTemplate(text, QStringLiteral("bad.rpt"));
    QVERIFY2(error.contains(refusal), qPrintable(error));
  }

  // The most a template may ask for prints: every limit reached at once, one
  // year a page, the layout that makes the most pages of it. Headers so large
  // that every row needs a page of its own would make thousands: refused.
  void templateAtEveryLimit_data() {
    // The text size of all 12 header and all 12 footer lines: 7 points prints, while 24 points
    // leaves so little room that the page count goes past the limit.
    QTest::addColumn<int>("textPoints");
    QTest::addColumn<QString>("refusal");
    QTest::addRow("prints") << 7 << QString();
    QTest::addRow("headers fill the page") << 24 << "the print would run to more than 300 pages";
  }
  void templateAtEveryLimit() {
    QFETCH(int, textPoints);
    QFETCH(QString, refusal);
    const test::ReportFixture f;
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    // Every limit at once: one column a page, 12 headers, 12 footers and 6 column headings.
    QString text = kHead + QStringLiteral("columns 1\n") +
                   repeated(QStringLiteral("header size=%1 \"{cmpname}\"\n").arg(textPoints), 12) +
                   repeated(QStringLiteral("footer size=%1 \"Page {page} of {pages}\"\n").arg(textPoints), 12) +
                   repeated(QStringLiteral("colheading bold = AYEAR\n"), 6);
    // 500 lines alternate rows and headings: 250 rows of 10 terms, 2500 values in all. The last
    // row is Row 498, which the end of the slot looks for to show that the print reached the end.
    for (int i = 0; i < 500; ++i)
      text += i % 2 ? QStringLiteral("heading \"Heading %1\"\n").arg(i)
                    : QStringLiteral("row \"Row %1\" = ").arg(i) + longSum(10) + QLatin1Char('\n');
    const QString path = f.home().path() + QStringLiteral("/Data/limits.rpt");
    test::writeAll(path, text.toUtf8());
    reports::ReportEngine engine(f.home().path(), r.records);
    engine.setReportFileName(path);
    engine.setSelectionFormula(QStringLiteral("{OprStat.CmpNo}=1 AND {CMPINFO.CMPNO}=1"));
    engine.setWindowTitle(QStringLiteral("LIMITS"));
    const reports::PreparedReport prepared = engine.prepare();
    // A refused print gives no document, and its error names both the cause and the template file.
    if (!refusal.isEmpty()) {
      QVERIFY(!prepared.document);
      QVERIFY2(prepared.error.contains(refusal), qPrintable(prepared.error));
      QVERIFY2(prepared.error.contains(QLatin1String("limits.rpt")), qPrintable(prepared.error));
      return;
    }
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("limits.pdf"));
    QString error;
    QVERIFY2(reports::writePdf(*prepared.document, pdf, &error), qPrintable(error));
    const QStringList pages = test::pdfPages(pdf);
    // The PDF must have as many pages as the prepared document reports.
    QCOMPARE(pages.size(), prepared.document->pageCount());
    QVERIFY(pages.join(QString()).contains(QLatin1String("Row 498")));
  }
};

FC_TEST_MAIN(TestTemplateLimits)
#include "tst_template_limits.moc"
