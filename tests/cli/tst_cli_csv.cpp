// `report NAME ... --csv DIR`: one file per table the report computes, named
// as the schema names it, every column of it, the rows in year order; its
// figures are those the workbook of the same run holds.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "data/schema.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

// `column` looks the name up in the header. A missing name gives index -1, and
// QStringList::value(-1) makes that an empty string for every row.
struct CsvTable {
  QStringList header;
  QList<QStringList> rows;
  QStringList column(const QString& name) const {
    QStringList out;
    const int at = static_cast<int>(header.indexOf(name));
    for (const QStringList& r : rows) out << r.value(at);
    return out;
  }
};

// The reader splits on newlines and commas only, with no quote handling. Blank lines are dropped,
// and a file that cannot be opened or has no lines gives an empty table.
CsvTable readCsv(const QString& path) {
  QFile f(path);
  CsvTable t;
  if (!f.open(QIODevice::ReadOnly)) return t;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.isEmpty()) return t;
  t.header = lines.first().split(QLatin1Char(','));
  // The tables checked here hold no text with a comma.
  for (qsizetype i = 1; i < lines.size(); ++i) t.rows << lines[i].split(QLatin1Char(','));
  return t;
}

// The numbers of the first sheet row whose caption (column A) is `caption`, left to right; a
// cell that holds a formula counts with the value stored beside it.
QStringList workbookRow(const QString& xlsx, const QString& caption) {
  // Shared strings are gathered in file order, so the index stored in a t="s" cell looks up its
  // text here. Only the "&amp;" escape is turned back into "&".
  QStringList strings;
  static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
  const QString shared = test::workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml"));
  for (auto it = si.globalMatch(shared); it.hasNext();)
    strings << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  const QString sheet = test::workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
  // The lazy ".*?" stops each match at the first </row>, so each match holds the cells of one row
  // only.
  static const QRegularExpression row(QStringLiteral("<row r=\"(\\d+)\"[^>]*>(.*?)</row>"));
  // A cell matches with or without a style, with an optional shared-string flag and an optional
  // formula before its stored value. A cell in any other form is skipped, so it adds no number.
  static const QRegularExpression cell(
      QStringLiteral("<c r=\"([A-Z]+)\\d+\"(?: s=\"\\d+\")?( t=\"s\")?>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>"));
  for (auto r = row.globalMatch(sheet); r.hasNext();) {
    const QString cells = r.next().captured(2);
    QStringList numbers;
    bool captioned = false;
    for (auto c = cell.globalMatch(cells); c.hasNext();) {
      const auto m = c.next();
      // Column A sets `captioned` only when it is a shared string whose trimmed text equals the
      // caption. Every other cell that is not a shared string adds its stored value. For a row "g.
      // TOTAL" with five years in B to F, the result is those five values in column order.
      if (m.captured(1) == QLatin1String("A"))
        captioned = !m.captured(2).isEmpty() && strings.value(m.captured(3).toInt()).trimmed() == caption;
      else if (m.captured(2).isEmpty())
        numbers << m.captured(3);
    }
    // The first row with a matching caption wins; if no row matches, the result is empty, which
    // then fails the size comparison.
    if (captioned) return numbers;
  }
  return {};
}

}  // namespace

class TstCliCsv : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the report to run, the CSV files it must write, the table and column to read,
  // and the caption of the workbook row that holds the same figures.
  void csvHoldsTheWorkbooksFigures_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    const QStringList currentAssets{"SACalArea", "REPCASSETS", "REPCURLIA"};
    QTest::addRow("stocks in process") << "currentassets" << currentAssets << "REPCASSETS"
                                       << "F3I"
                                       << "3. Stocks-in-process : Amount";
    QTest::addRow("net profit") << "fundsflow" << QStringList{"FUNDSFLOW"} << "FUNDSFLOW"
                                << "1A"
                                << "a. Net profit";
    QTest::addRow("sources total") << "fundsflow" << QStringList{"FUNDSFLOW"} << "FUNDSFLOW"
                                   << "1G"
                                   << "g. TOTAL";
  }
  void csvHoldsTheWorkbooksFigures() {
    QFETCH(QString, report);
    QFETCH(QStringList, files);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, caption);
    const test::ReportFixture f;
    // The shipped templates are copied into the home because this run also writes a workbook with
    // --xlsx next to the CSV files.
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir out;
    const QString dir = out.filePath(QStringLiteral("figures"));
    const QString xlsx = out.filePath(QStringLiteral("r.xlsx"));
    const test::ProgramRun r = test::runCli(
        {QStringLiteral("--home"), f.home().path(), QStringLiteral("report"), report, QStringLiteral("--company"),
         QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2006"), QStringLiteral("--to"),
         QStringLiteral("2010"), QStringLiteral("--csv"), dir, QStringLiteral("--xlsx"), xlsx});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Both lists are sorted, so the comparison checks which files were written and ignores the
    // order the folder lists them in.
    QStringList written = QDir(dir).entryList(QDir::Files);
    QStringList expected;
    for (const QString& name : files) expected << name + QStringLiteral(".csv");
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);

    const CsvTable csv = readCsv(QDir(dir).filePath(table + QStringLiteral(".csv")));
    QStringList schema;
    // The header must hold every column of the table in the schema's own order and spelling.
    for (const data::ColumnDef& c : data::findTable(table)->columns) schema << QLatin1String(c.name);
    QCOMPARE(csv.header, schema);
    // Five years from 2006 to 2010 must come out as five rows in year order. Each row's first
    // field must be the company number, 1.
    QCOMPARE(csv.column(QStringLiteral("year1")), (QStringList{"2006", "2007", "2008", "2009", "2010"}));
    for (const QStringList& row : csv.rows) QCOMPARE(row.value(0), QStringLiteral("1"));
    const QStringList figures = csv.column(column);
    const QStringList cells = workbookRow(xlsx, caption);
    QCOMPARE(cells.size(), figures.size());
    // The figures are compared as doubles, so "5" in one file and "5.0" in the other count as
    // equal.
    for (qsizetype i = 0; i < cells.size(); ++i) QCOMPARE(figures[i].toDouble(), cells[i].toDouble());
  }

  // A report that computes no table must refuse --csv with exit status 1 and leave the target
  // folder without any file.
  void reportComputingNothingRefusesCsv() {
    const test::ReportFixture f;
    QTemporaryDir out;
    const test::ProgramRun r = test::runCli(
        {QStringLiteral("--home"), f.home().path(), QStringLiteral("report"), QStringLiteral("liabilities"),
         QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2006"),
         QStringLiteral("--to"), QStringLiteral("2008"), QStringLiteral("--csv"), out.path()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("computes no table")), qPrintable(r.err));
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
  }
};

FC_TEST_MAIN(TstCliCsv)
#include "tst_cli_csv.moc"
