// A workbook a banker can work in: totals are formulas over the cells of
// their terms whose cached results are the printed figures, a re-keyed figure
// carries through every line made of it, percentages are fractions in a
// percentage format, and the digits of a figure of any size are grouped the
// Indian way.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"
#include "support/workbook_cells.h"

using namespace fc;
using fc::test::FormulaValue;
using fc::test::ReportFixture;

namespace {

double number(const FormulaValue& v) {
  const double* d = std::get_if<double>(&v);
  return d ? *d : std::nan("");
}

// The operating statement of the fixture company 1 (2005 to 2010, two
// decimals) as a workbook, with the grid the print is made from.
struct Statement {
  ReportFixture fixture;
  QTemporaryDir dir;
  std::shared_ptr<const reports::ReportDocument> document;
  test::WorkbookFile book;
  const test::WorkbookSheet* sheet = nullptr;

  explicit Statement(const char* report = "opstat") {
    test::copyShippedTemplates(fixture.home().path());
    const reports::JobResult r = fixture.run(report, 1, QStringLiteral("2005"), QStringLiteral("2010"));
    if (!r.ran) return;
    const reports::PreparedReport prepared = fixture.engine(r).prepare();
    document = prepared.document;
    const QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
    QString error;
    if (!document || !reports::writeXlsx(*document, xlsx, &error)) return;
    book = test::readWorkbook(xlsx);
    sheet = book.sheets.empty() ? nullptr : &book.sheets.front();
  }

  // The figure the print shows for a caption's line and a year column (0 is the first).
  QString printed(const QString& caption, int column) const {
    const reports::ReportGrid& g = document->grid();
    for (const reports::GridRow& r : g.rows)
      if (r.element->kind == reports::ElementKind::Row && r.element->label == caption)
        return reports::formatValue(r.values[static_cast<std::size_t>(column)], r.element->format, g.figr);
    return {};
  }
  QString cell(const QString& caption, int column) const { return test::cellOfCaption(*sheet, caption, column + 1); }
};

}  // namespace

class TstWorkbookFormulas : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Totals and lines of two totals are formulas, keyed-in lines values; a
  // formula computes the figure it caches, and that is the printed figure.
  void totalsAreFormulasOverTheirTerms_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("formula");
    QTest::addColumn<int>("firstColumn");  // the first year column holding a formula
    QTest::addRow("input") << "opstat"
                           << "Domestic Sales" << false << 0;
    QTest::addRow("input below its total") << "opstat"
                                           << "Imported" << false << 0;
    QTest::addRow("sum") << "opstat"
                         << "Total" << true << 0;
    QTest::addRow("sum of a total") << "opstat"
                                    << "Net sales" << true << 0;
    QTest::addRow("total above its terms") << "opstat"
                                           << "Raw materials" << true << 0;
    QTest::addRow("difference") << "opstat"
                                << "Operating profit before interest" << true << 0;
    QTest::addRow("net profit") << "opstat"
                                << "Net profit/loss" << true << 0;
    QTest::addRow("ratio in per cent") << "opstat"
                                       << "Retained profit/Net profit" << true << 0;
    // The first year's growth is measured against a year the sheet does not show.
    QTest::addRow("growth") << "opstat"
                            << "% rise(+) or fall(-) in net sales" << true << 1;
    // The statements the program computes, by the lines their computation declares.
    QTest::addRow("comparative total") << "currentassets"
                                       << "9. TOTAL CURRENT ASSETS" << true << 0;
    QTest::addRow("comparative sub-total") << "currentassets"
                                           << "Total other current liabilities" << true << 0;
    // Its parts are figures of the assets, which this workbook has no sheet of.
    QTest::addRow("comparative figure of the assets")
        << "currentassets"
        << "(iv) Other current assets (including advance payment of taxes)" << false << 0;
    QTest::addRow("funds flow total") << "fundsflow"
                                      << "g. TOTAL" << true << 0;
    QTest::addRow("funds flow difference of totals")
        << "fundsflow"
        << "7. Net surplus (+) / deficit (-) [difference of 3 and 6]" << true << 0;
    QTest::addRow("funds flow residue") << "fundsflow"
                                        << "(vi) Increase / decrease in other current assets" << true << 0;
    QTest::addRow("funds flow change over the year before")
        << "fundsflow"
        << "4. Increase / decrease in current assets * (as per details given below)" << false << 0;
    QTest::addRow("ratio over a positive base") << "ratios"
                                                << "7. Retained profit / Net profit" << true << 0;
    QTest::addRow("ratio of figures on no sheet") << "ratios"
                                                  << "10. Current ratio" << false << 0;
    QTest::addRow("sensitivity sum") << "sensitivity"
                                     << "5. Value of production (1 + 3 - 4)" << true << 0;
    QTest::addRow("sensitivity profit") << "sensitivity"
                                        << "18. Profit before tax" << true << 0;
    QTest::addRow("sensitivity share of a base") << "sensitivity"
                                                 << "as % of sales" << true << 0;
    QTest::addRow("break-even") << "sensitivity"
                                << "20. Break-even point" << false << 0;
  }
  void totalsAreFormulasOverTheirTerms() {
    QFETCH(QString, report);
    QFETCH(QString, caption);
    QFETCH(bool, formula);
    QFETCH(int, firstColumn);
    const Statement s(qPrintable(report));
    QVERIFY(s.sheet);
    test::FormulaEvaluator evaluate(s.book);
    const int columns = static_cast<int>(s.document->grid().data.columns.size());
    QVERIFY(columns >= 4);
    for (int c = 0; c < columns; ++c) {
      const QString ref = s.cell(caption, c);
      QVERIFY2(!ref.isEmpty(), qPrintable(caption));
      const test::WorkbookCell& cell = s.sheet->cells[ref];
      QCOMPARE(!cell.formula.isEmpty(), formula && c >= firstColumn);
      // Shown as printed, whichever way it is held.
      const double cached = cell.value.toDouble();
      QCOMPARE(test::spreadsheetShows(test::shownFormat(s.book, *s.sheet, ref, cached), cached), s.printed(caption, c));
      if (cell.formula.isEmpty()) continue;
      const double computed = number(evaluate.cell(s.sheet->name, ref));
      const double half = cell.format.contains(QLatin1Char('%')) ? 0.00005 : 0.005;
      QVERIFY2(std::fabs(computed - cached) <= half, qPrintable(ref + QLatin1Char('=') + cell.formula));
    }
  }

  // A template's own lines: a hidden named line is written out where it is
  // used, as the report reads it; a line reading one whose "if" section may
  // have been left out (here it was, and the report read no figure) stays a
  // value rather than become a formula of a line never computed.
  void templateLinesComputeAsPrinted() {
    const ReportFixture f;
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const QString path = f.home().path() + QStringLiteral("/Data/test.rpt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "fincaster-report 1\ntable OPRSTAT\ncolheading = year1\n"
        "row \"Sales\" = dom_sales\nrow \"Exports\" = exp_sales\n"
        "row hidden name=gap \"Gap\" = dom_sales - exp_sales\n"
        "if = 0\nrow hidden name=triple \"Triple\" = dom_sales * 3\nendif\n"
        "row \"Quarter of the gap\" = (dom_sales - exp_sales) * 0.25\nrow \"Gap read\" = gap\nrow \"Triple read\" = "
        "triple + 1\n"
        "row format=percent \"Exports in sales\" = exp_sales / dom_sales * 100\n");
    file.close();
    reports::ReportEngine engine(f.home().path(), r.records);
    engine.setReportFileName(path);
    engine.setSelectionFormula(QStringLiteral("{OprStat.CmpNo}=1 AND {CMPINFO.CMPNO}=1"));
    engine.setWindowTitle(QStringLiteral("TEST PRINT"));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("t.xlsx"));
    QString error;
    QVERIFY2(engine.exportXlsx(xlsx, &error), qPrintable(error));
    const test::WorkbookFile book = test::readWorkbook(xlsx);
    const test::WorkbookSheet& sheet = book.sheets.front();
    test::FormulaEvaluator evaluate(book);
    auto cell = [&](const char* caption) { return sheet.cells[test::cellOfCaption(sheet, QLatin1String(caption), 1)]; };
    QCOMPARE(cell("Quarter of the gap").formula, QStringLiteral("(B6-B7)*0.25"));
    QCOMPARE(cell("Exports in sales").formula, QStringLiteral("IF(B6=0,0,B7/B6)"));
    QCOMPARE(cell("Gap read").formula, QStringLiteral("(B6-B7)"));
    QVERIFY2(cell("Triple read").formula.isEmpty(), qPrintable(cell("Triple read").formula));
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
      if (!it->formula.isEmpty())
        QVERIFY2(std::fabs(number(evaluate.cell(sheet.name, it.key())) - it->value.toDouble()) <= 0.005,
                 qPrintable(it.key() + QLatin1Char('=') + it->formula));
  }

  // Re-keying the domestic sales of one year moves every line made of them
  // that year, and the growth of that year and the next.
  void aRekeyedFigureCarriesThrough() {
    const Statement s;
    QVERIFY(s.sheet);
    const QString sales = s.cell(QStringLiteral("Domestic Sales"), 2);
    test::FormulaEvaluator before(s.book), after(s.book);
    after.set(s.sheet->name, sales, s.sheet->cells[sales].value.toDouble() + 1000);
    auto change = [&](const char* caption, int column) {
      const QString ref = s.cell(QLatin1String(caption), column);
      return number(after.cell(s.sheet->name, ref)) - number(before.cell(s.sheet->name, ref));
    };
    for (const char* caption :
         {"Total", "Net sales", "Operating profit before interest", "Operating profit after interest",
          "Profit before tax/loss", "Net profit/loss", "Retained profit"}) {
      QVERIFY2(std::fabs(change(caption, 2) - 1000) < 1e-6, caption);
      QCOMPARE(change(caption, 1), 0.0);
      QCOMPARE(change(caption, 3), 0.0);
    }
    for (const char* caption : {"SUB-TOTAL(Total cost of sales)", "Interest"}) QCOMPARE(change(caption, 2), 0.0);
    QVERIFY(change("% rise(+) or fall(-) in net sales", 2) > 0);
    QVERIFY(change("% rise(+) or fall(-) in net sales", 3) < 0);
    QCOMPARE(change("% rise(+) or fall(-) in net sales", 4), 0.0);
  }

  // A figure re-keyed in the funds flow moves its totals and the differences
  // made of them, and nothing it is no part of.
  void aRekeyedFundsFlowFigureCarriesThrough() {
    const Statement s("fundsflow");
    QVERIFY(s.sheet);
    const QString profit = s.cell(QStringLiteral("a. Net profit"), 2);
    test::FormulaEvaluator before(s.book), after(s.book);
    after.set(s.sheet->name, profit, s.sheet->cells[profit].value.toDouble() + 1000);
    auto change = [&](const char* caption) {
      const QString ref = s.cell(QLatin1String(caption), 2);
      return number(after.cell(s.sheet->name, ref)) - number(before.cell(s.sheet->name, ref));
    };
    for (const char* caption : {"g. TOTAL", "3. Long term surplus (+) / deficit (-) [1 - 2]",
                                "7. Net surplus (+) / deficit (-) [difference of 3 and 6]"})
      QVERIFY2(std::fabs(change(caption) - 1000) < 1e-6, caption);
    for (const char* caption : {"f. TOTAL", "6. Increase / decrease in working capital gap", "TOTAL"})
      QVERIFY2(change(caption) == 0, caption);
  }

  // A percentage is held as the fraction of its printed figure, no noise, in a
  // percentage format.
  void percentagesAreFractions() {
    const Statement s;
    QVERIFY(s.sheet);
    const QString caption = QStringLiteral("Retained profit/Net profit");
    for (int c = 0; c < 6; ++c) {
      const test::WorkbookCell& cell = s.sheet->cells[s.cell(caption, c)];
      QString printed = s.printed(caption, c);
      QVERIFY(printed.endsWith(QLatin1Char('%')));
      printed.chop(1);
      // The double nearest the fraction's decimal, as a spreadsheet reads 0.0855.
      const QString fraction = QString::number(printed.remove(QLatin1Char(',')).toDouble() / 100, 'g', 15);
      QVERIFY2(cell.value.toDouble() == fraction.toDouble(), qPrintable(cell.value + QLatin1String(" / ") + fraction));
      QVERIFY2(cell.format.endsWith(QLatin1String("%")), qPrintable(cell.format));
    }
  }

  // One format for every amount of a sheet: a figure keyed in at any size, of
  // either sign, shows grouped in lakhs and crores.
  void anyFigureShowsGrouped_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("keyed");
    QTest::addColumn<QString>("shown");
    QTest::addRow("units") << "Domestic Sales" << 5.0 << "5.00";
    QTest::addRow("thousands") << "Domestic Sales" << 12345.6 << "12,345.60";
    QTest::addRow("a lakh, rounded up") << "Domestic Sales" << 99999.999 << "1,00,000.00";
    QTest::addRow("lakhs") << "Domestic Sales" << 123456.0 << "1,23,456.00";
    QTest::addRow("crores") << "Domestic Sales" << 123456789.0 << "12,34,56,789.00";
    QTest::addRow("negative crores") << "Domestic Sales" << -1234567890.12 << "-1,23,45,67,890.12";
    QTest::addRow("thousands of crores") << "Domestic Sales" << 123456789012345.0 << "12,34,56,78,90,12,345.00";
    QTest::addRow("a total") << "Net sales" << 123456.0 << "1,23,456.00";
    QTest::addRow("per cent") << "Retained profit/Net profit" << 0.0855 << "8.55%";
    QTest::addRow("per cent, thousands") << "Retained profit/Net profit" << -1234.5678 << "-1,23,456.78%";
  }
  void anyFigureShowsGrouped() {
    QFETCH(QString, caption);
    QFETCH(double, keyed);
    QFETCH(QString, shown);
    const Statement s;
    QVERIFY(s.sheet);
    for (int c = 0; c < 6; ++c) {
      const QString ref = s.cell(caption, c);
      QCOMPARE(test::spreadsheetShows(test::shownFormat(s.book, *s.sheet, ref, keyed), keyed), shown);
    }
  }
};

FC_TEST_MAIN(TstWorkbookFormulas)
#include "tst_workbook_formulas.moc"
