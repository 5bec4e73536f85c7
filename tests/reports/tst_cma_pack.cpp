// The complete CMA: one document whose contents page names the page each
// statement starts on, statements without figures listed as not entered, a
// workbook with the same statements and figures, each print equal to the one
// its own form makes, and a cancel that writes nothing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "reports/engine/report_engine.h"
#include "reports/engine/report_grid.h"
#include "reports/jobs/cma_pack.h"
#include "reports/jobs/readiness_job.h"
#include "reports/jobs/readiness_page.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"
#include "support/tool_output.h"
#include "support/workbook_cells.h"

using namespace fc;
using fc::test::ReportFixture;

namespace {

using test::pdfPages;

// The contents page's lines: statement name -> its page text ("3" or "not entered").
QMap<QString, QString> contentsLines(const QString& contents, QStringList* order) {
  // The check's own section is looked for along with every statement, so a complete contents page
  // gives one more entry than there are statements; a name with no matching line is skipped rather
  // than inserted empty.
  QStringList names = {QLatin1String(reports::kReadinessSection)};
  for (const reports::PackStatement& s : reports::packStatements()) names << QLatin1String(s.name);
  QMap<QString, QString> lines;
  for (const QString& name : names) {
    // A contents line is a leading number, the escaped name, whitespace, then either a page number
    // or the not-entered text at the end of the line, e.g. "  4  Operating Statement ..... 7"
    // captures "7". Escaping keeps the brackets in "Bank Finance (Form V)" literal, and
    // MultilineOption lets ^ and $ match at each line.
    const QRegularExpression line(QStringLiteral("^\\s*\\d+\\s+%1\\s.*?(\\d+|%2)\\s*$")
                                      .arg(QRegularExpression::escape(name), QLatin1String(reports::kNotEntered)),
                                  QRegularExpression::MultilineOption);
    // Only the first matching line of the page is taken for each name.
    const QRegularExpressionMatch m = line.match(contents);
    if (!m.hasMatch()) continue;
    // The captured text is either digits or the not-entered text, never empty.
    lines.insert(name, m.captured(1));
    // The character offset of each match is kept as text, in the order of `names`, so a caller can
    // check that the contents list the statements in the pack's order.
    if (order) order->append(QString::number(m.capturedStart()));
  }
  return lines;
}

// The statement printed in a section of the book.
const reports::PackStatement& statementNamed(const QString& name) {
  // A linear search of the pack's statements; qFatal aborts the run for an unknown name, so
  // callers never check the result.
  for (const reports::PackStatement& s : reports::packStatements())
    if (name == QLatin1String(s.name)) return s;
  qFatal("no statement %s", qPrintable(name));
}

// Returns the section's index in book order, as firstPageOf and sections() take it; a missing name
// aborts the run.
std::size_t sectionNamed(const reports::ReportBook& book, const char* name) {
  for (std::size_t i = 0; i < book.sections().size(); ++i)
    if (book.sections()[i].name == QLatin1String(name)) return i;
  qFatal("no section %s", name);
}

// Both sides of a comparison go through the same formatter, so figures are compared as printed and
// differences below the printed precision do not fail a test.
QString cell(const core::Value& v, reports::NumberFormat f, int figr) {
  return reports::formatValue(v, f, figr);
}

// A small tmpfs mounted on a folder of its own for as long as it lives: a
// disk that fills. Only root may mount; elsewhere `mounted` stays false.
class SmallDisk {
 public:
  // `mount` exits with 0 only on success; the tmpfs is laid over the temporary folder, so files
  // under path() land on the small disk. The size text is appended as given, e.g. "4m" gives
  // "size=4m".
  explicit SmallDisk(const char* size) {
    mounted_ = QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                  QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir_.path()}) == 0;
  }
  // The body unmounts before dir_ is destroyed, since members are destroyed after the destructor
  // body, so the folder is removed only once the tmpfs is gone.
  ~SmallDisk() {
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {dir_.path()});
  }
  bool mounted() const { return mounted_; }
  QString path() const { return dir_.path(); }

  // Fills the disk up to `spare` bytes.
  bool fillLeaving(qint64 spare) {
    // Returns false if the filler cannot be created or cannot be shrunk afterwards.
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly)) return false;
    // Writes 4096-byte blocks until one is written short or a flush fails, i.e. the disk is full,
    // then shrinks the file by `spare` bytes; with 8192 the last 8192 bytes written are given
    // back.
    const QByteArray block(4096, 'x');
    // The loop has no body: the condition writes and flushes, and flushing makes a full disk show
    // up here rather than sitting in a buffer.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // max with 0 keeps the new size from going negative when less than `spare` was written.
    return filler.resize(std::max<qint64>(0, filler.size() - spare));
  }

 private:
  // Declared before mounted_ and constructed before the constructor body runs, so dir_.path() is
  // ready when `mount` is called.
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// The files of a folder, hidden ones too, but the filler.
QStringList filesIn(const QString& folder) {
  // Hidden files are listed too, so leftovers whose names start with a dot are caught; the filler
  // is dropped, so how full the disk is does not change the listing.
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  files.removeAll(QStringLiteral("filler"));
  return files;
}

}  // namespace

// All slots share one fixture and one output folder; a slot that changes the database restores it
// before it ends, and those running on company 2 rely on initTestCase having removed its balance
// sheets and extra information.
class TstCmaPack : public QObject {
  Q_OBJECT

 private:
  // One database for every slot: a change made in one slot is seen by the next unless undone.
  ReportFixture fixture_;
  QTemporaryDir out_;

  // The years are the stored start years as text, e.g. "2005" for 2005-2006.
  reports::PackResult pack(int cmpno, const char* from, const char* to) {
    return reports::preparePack(fixture_.env(), {cmpno, QLatin1String(from), QLatin1String(to)});
  }

 private Q_SLOTS:
  // Runs once before the first slot; the shipped templates are needed before any report can be
  // prepared.
  void initTestCase() {
    test::copyShippedTemplates(fixture_.home().path());
    // Company 2 has its operating statements only: no balance sheets or extra information yet.
    for (const char* table : {"LIABILITIES", "ASSETS", "ExtraInfo"}) {
      // A new query for each table; the table name comes from the constant list above.
      QSqlQuery q(fixture_.home().db());
      QVERIFY(q.exec(QStringLiteral("DELETE FROM %1 WHERE cmpno = 2").arg(QLatin1String(table))));
    }
  }

  void contentsGiveEachStatementsFirstPage() {
    // Company 1 has every statement entered over these years, so every contents line should carry
    // a page number.
    const reports::PackResult r = pack(1, "2005", "2010");
    QVERIFY(r.ran);
    const QString pdf = out_.filePath(QStringLiteral("cma.pdf"));
    QString error;
    // On failure `error` holds the writer's message, shown by QVERIFY2.
    QVERIFY2(reports::writePack(*r.book, pdf, {}, &error), qPrintable(error));
    // pages is indexed from 0 while printed page numbers start at 1, so printed page N is pages[N
    // - 1].
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), r.book->pageCount());
    // Page 1 is the cover; the range reads as financial years, 2005 giving 2005-2006 and 2010
    // giving 2010-2011.
    QVERIFY(pages[0].contains(QLatin1String("CREDIT MONITORING ARRANGEMENT")));
    QVERIFY(pages[0].contains(QLatin1String("Asha Textiles Ltd")));
    QVERIFY(pages[0].contains(QLatin1String("2005-2006 to 2010-2011")));

    QStringList positions;
    // Page 2 holds the contents.
    const QMap<QString, QString> contents = contentsLines(pages[1], &positions);
    // One line for each statement plus the check's own line.
    QCOMPARE(contents.size(), static_cast<qsizetype>(reports::packStatements().size()) + 1);
    // Offsets grow only when the lines appear in the order of `names`: the check first, then the
    // statements in pack order.
    for (int i = 1; i < positions.size(); ++i) QVERIFY(positions[i - 1].toInt() < positions[i].toInt());

    // The check's page comes right after the contents, before every statement.
    QCOMPARE(contents.value(QLatin1String(reports::kReadinessSection)), QStringLiteral("3"));
    // Page 3 is the check's page.
    QVERIFY(pages[2].contains(QLatin1String("BANK-READINESS CHECK")));
    // Starting at 3 makes every statement start after the check; the strict increase means no two
    // statements start on the same page, and a "not entered" line, read as 0, would fail here.
    int previous = 3;
    for (const reports::PackStatement& s : reports::packStatements()) {
      const int page = contents.value(QLatin1String(s.name)).toInt();
      QVERIFY2(page > previous, s.name);
      previous = page;
      // The page named holds the statement's own heading, the page before it does not.
      const QString title = QLatin1String(reports::findReport(QLatin1String(s.report))->title);
      // simplified collapses runs of whitespace, so a heading broken across lines in the extracted
      // text still matches.
      QVERIFY2(pages[page - 1].simplified().contains(title.simplified()), s.name);
      // Page 3 is the check's page, so a statement there has no page before it to test; the ratios
      // chart is exempted from the check on the page before it.
      if (page > 3 && QLatin1String(s.report) != QLatin1String("ratios-chart"))
        QVERIFY2(!pages[page - 2].simplified().contains(title.simplified()), s.name);
    }
    // Every page's footer counts the whole book, cover and contents included.
    for (int i = 0; i < pages.size(); ++i)
      QVERIFY2(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())),
               qPrintable(QString::number(i + 1)));

    // Form I opens the statements, right after the check; the assessment follows
    // the bank finance and the coverage the ratios, each on the page after the
    // one before it ends.
    const int formI = r.book->firstPageOf(sectionNamed(*r.book, "Form I: Existing and Proposed Limits"));
    QCOMPARE(formI, 3 + r.book->sections().front().pageCount());
    // The contents give the same page as the book.
    QCOMPARE(contents.value(QStringLiteral("Form I: Existing and Proposed Limits")), QString::number(formI));
    // Form I's print: its facilities, the fund-based total (60 + 15 + 50 existing), its associate concern.
    for (const char* shown : {"State Bank of India", "Bank guarantee", "Total fund based", "125.00", "(Rs. in Lacs)",
                              "Asha Yarns Pvt Ltd: Supplies yarn on 45 days' credit"})
      QVERIFY2(pages[formI - 1].contains(QLatin1String(shown)), shown);
    // The statements' names in pack order, to test which follows which.
    QStringList names;
    for (const reports::PackStatement& s : reports::packStatements()) names << QLatin1String(s.name);
    // Each pair must be adjacent in the pack's order, the second right after the first.
    for (const auto& [before, after] : {std::pair{"Bank Finance (Form V)", "Assessment of the Working-Capital Limit"},
                                        std::pair{"Analytical & Comparative Ratios", "Debt Service Coverage"},
                                        std::pair{"Debt Service Coverage", "Sensitivity Analysis"}})
      QCOMPARE(names.indexOf(QLatin1String(after)), names.indexOf(QLatin1String(before)) + 1);
  }

  // The contents mark each statement the check fails, with its count, whether
  // or not the check's own page is wanted; left out, the statements move up.
  void contentsMarkTheStatementsThatFail() {
    // An opening stock that is not the year before's closing stock, for this test only.
    QSqlQuery q(fixture_.home().db());
    // The value is pasted into the SQL as an expression, so "Op_Stk_Process + 1" raises the stored
    // figure by one and a stored value puts it back.
    auto setOpening = [&q](const QString& value) {
      return q.exec(QStringLiteral("UPDATE OPRSTAT SET Op_Stk_Process = %1 WHERE cmpno = 1 AND year1 = 2008 AND "
                                   "AMTPER = 'A'")
                        .arg(value));
    };
    // The stored figure is read first, so it can be written back.
    QVERIFY(
        q.exec(QStringLiteral("SELECT Op_Stk_Process FROM OPRSTAT WHERE cmpno = 1 AND year1 = 2008 AND AMTPER = 'A'")));
    QVERIFY(q.next());
    const QString stored = q.value(0).toString();
    QVERIFY(setOpening(QStringLiteral("Op_Stk_Process + 1")));
    // The guard puts the figure back when the slot returns, also when a failed QVERIFY returns
    // early, so later slots see the fixture as it was.
    const auto restore = qScopeGuard([&] { setOpening(stored); });
    // The check run on its own over the same years gives the findings the marks are counted from.
    const reports::ReadinessResult check = reports::runReadinessCheck(fixture_.home().db(), 1, 2005, 2010);
    QVERIFY(check.ran);
    QVERIFY2(core::checks::failureCount(check.findings) > 0, "the fixture company has failures to mark");
    // With and without the check's page, the marks must be the same.
    for (bool withPage : {true, false}) {
      const reports::PackResult r = reports::preparePack(
          fixture_.env(), {1, QStringLiteral("2005"), QStringLiteral("2010")}, {}, {.readinessPage = withPage});
      QVERIFY(r.ran);
      // The check's section leads the book only when its page is wanted.
      QCOMPARE(r.book->sections().front().name == QLatin1String(reports::kReadinessSection), withPage);
      QCOMPARE(r.book->firstPageOf(sectionNamed(*r.book, "Form I: Existing and Proposed Limits")),
               withPage ? 3 + r.book->sections().front().pageCount() : 3);
      for (const reports::BookSection& section : r.book->sections()) {
        // The check's own section has no statement and so no mark to test.
        if (section.name == QLatin1String(reports::kReadinessSection)) continue;
        // Only findings at Failure level whose statement maps to this section's report are
        // counted.
        int failures = 0;
        for (const core::checks::Finding& f : check.findings)
          if (f.level == core::checks::Level::Failure &&
              core::checks::reportName(f.statement) == statementNamed(section.name).report)
            ++failures;
        // A section with no failures carries an empty mark, otherwise the mark for its count.
        QCOMPARE(section.mark, failures == 0 ? QString() : reports::failureMark(failures));
      }
    }
  }

  void statementsWithoutFiguresAreNotEntered() {
    // initTestCase removed company 2's balance sheets and extra information.
    const reports::PackResult r = pack(2, "2006", "2010");
    // When the pack does not run, its first message explains why.
    QVERIFY2(r.ran, r.messages.empty() ? "" : qPrintable(r.messages.front().text));
    const QString pdf = out_.filePath(QStringLiteral("no-bs.pdf"));
    QString error;
    QVERIFY2(reports::writePack(*r.book, pdf, {}, &error), qPrintable(error));
    const QStringList pages = pdfPages(pdf);
    // The order of the lines is not needed here.
    const QMap<QString, QString> contents = contentsLines(pages[1], nullptr);
    // Each statement built on the removed tables must be listed as not entered.
    for (const char* name : {"Form I: Existing and Proposed Limits", "Liabilities - Balance Sheet",
                             "Assets - Balance Sheet", "Extra Information", "Bank Finance (Form V)",
                             "Assessment of the Working-Capital Limit", "Chart - Balance Sheet"})
      QCOMPARE(contents.value(QLatin1String(name)), QLatin1String(reports::kNotEntered));
    // The operating statement is still entered, and its contents line must give its first page.
    const int firstStatement = r.book->firstPageOf(sectionNamed(*r.book, "Operating Statement"));
    QCOMPARE(contents.value(QStringLiteral("Operating Statement")).toInt(), firstStatement);
    QVERIFY(contents.value(QStringLiteral("Analytical & Comparative Ratios")).toInt() > firstStatement);
    // Past the cover and contents, the liabilities heading must appear on no page: the statement
    // is not printed at all.
    for (const QString& page : pages.mid(2)) QVERIFY(!page.contains(QLatin1String("LIABILITIES - BALANCE SHEET")));
  }

  // One read and shared computations for all: each print must still be the one
  // its own form makes (the calculation area and the comparative statement share a table).
  void everyPrintEqualsItsOwnReport() {
    // The pack shares one read and its computations across statements; each print is compared with
    // the same report run alone.
    const reports::PackResult r = pack(1, "2005", "2010");
    QVERIFY(r.ran);
    const std::vector<reports::BookSection>& sections = r.book->sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      // The check's section has no report of its own to compare with.
      if (sections[i].name == QLatin1String(reports::kReadinessSection)) continue;
      const reports::PackStatement& s = statementNamed(sections[i].name);
      QVERIFY2(sections[i].document, s.name);
      const reports::ReportGrid& packed = sections[i].document->grid();
      const reports::ReportSettings* settings = reports::findReport(QLatin1String(s.report));
      // The report run alone takes the first to the last year its list offers for company 1; a
      // report with hidden years is run with "0" for both, as its form does.
      const QStringList years = reports::yearList(fixture_.env(), *settings, 1);
      const QString from = settings->yearsHidden ? QStringLiteral("0") : years.first();
      const QString to = settings->yearsHidden ? QStringLiteral("0") : years.last();
      const reports::JobResult alone = fixture_.run(s.report, 1, from, to);
      QVERIFY2(alone.ran, s.name);
      // A failed prepare leaves no document and gives its error.
      const reports::PreparedReport own = fixture_.engine(alone).prepare();
      QVERIFY2(own.document, qPrintable(own.error));
      const reports::ReportGrid& g = own.document->grid();
      // Headings, row count and series must match exactly; values are compared as printed, with
      // the formats of the report run alone.
      QCOMPARE(packed.headings, g.headings);
      QCOMPARE(packed.rows.size(), g.rows.size());
      for (std::size_t row = 0; row < g.rows.size(); ++row) {
        QCOMPARE(packed.rows[row].series, g.rows[row].series);
        // The loop runs over the values of the report run alone, so the packed row must have at
        // least as many.
        for (std::size_t c = 0; c < g.rows[row].values.size(); ++c)
          QCOMPARE(cell(packed.rows[row].values[c], g.rows[row].element->format, g.figr),
                   cell(g.rows[row].values[c], g.rows[row].element->format, g.figr));
      }
    }
  }

  void workbookHasASheetPerStatementWithThePdfsFigures() {
    const reports::PackResult r = pack(2, "2006", "2010");
    QVERIFY2(r.ran, r.messages.empty() ? "" : qPrintable(r.messages.front().text));
    const QString pdf = out_.filePath(QStringLiteral("book.pdf"));
    const QString xlsx = out_.filePath(QStringLiteral("book.xlsx"));
    QString error;
    // Both the PDF and the workbook are written this time.
    QVERIFY2(reports::writePack(*r.book, pdf, xlsx, &error), qPrintable(error));

    // The workbook's sheets are the cover, then each section that has a document, in book order;
    // names are HTML-escaped because workbook.xml stores them as attribute text, so "&" appears as
    // "&amp;".
    QStringList expected = {QStringLiteral("Cover")};
    for (const reports::BookSection& s : r.book->sections())
      if (s.document) expected << s.name.toHtmlEscaped();
    QStringList sheets;
    const QString workbook = test::workbookPart(xlsx, QStringLiteral("xl/workbook.xml"));
    // Collects each sheet element's name attribute, in the order the workbook lists them.
    for (auto it = QRegularExpression(QStringLiteral("<sheet name=\"([^\"]*)\"")).globalMatch(workbook); it.hasNext();)
      sheets << it.next().captured(1);
    QCOMPARE(sheets, expected);

    // A few figures of the operating statement's sheet, the first after the
    // cover (company 2 has no Form I), as the PDF prints them (company 2 is in whole units).
    const QString sheet = test::workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet2.xml"));
    // The PDF's pages, to find the printed figures in.
    const QStringList pages = pdfPages(pdf);
    const std::size_t opstat = sectionNamed(*r.book, "Operating Statement");
    QCOMPARE(expected.value(1), QStringLiteral("Operating Statement"));
    const int first = r.book->firstPageOf(opstat);
    QString statement;
    // The statement's text over all its pages; firstPageOf counts from 1, pages from 0.
    for (int p = first; p < first + r.book->sections()[opstat].document->pageCount(); ++p) statement += pages[p - 1];
    int compared = 0;
    // Only literal numeric values in <v> elements are read, up to twelve of them.
    for (auto it = QRegularExpression(QStringLiteral("<v>(-?[0-9.]+)</v>")).globalMatch(sheet);
         it.hasNext() && compared < 12;) {
      const double v = it.next().captured(1).toDouble();
      // Figures under 1000 are skipped.
      if (std::fabs(v) < 1000) continue;  // small numbers could match anything
      // Each sheet value is formatted as the PDF prints an amount and must appear in the
      // statement's text.
      const QString shown = cell(core::Value(v), reports::NumberFormat::Amount, 2);
      QVERIFY2(statement.contains(shown), qPrintable(shown));
      ++compared;
    }
    // Exactly twelve must be compared, so the sheet has to hold at least twelve such figures.
    QCOMPARE(compared, 12);
  }

  // Every formula of the complete workbook computes the figure it holds, those
  // of a statement read from another statement's sheet included; a figure
  // re-keyed on the assets' sheet carries through to the bank finance; the
  // cover links every statement's sheet; and no figure carries more digits than printed.
  void completeWorkbookComputesAsPrinted() {
    const reports::PackResult r = pack(1, "2005", "2010");
    QVERIFY(r.ran);
    const QString xlsx = out_.filePath(QStringLiteral("live.xlsx"));
    QString error;
    QVERIFY2(reports::writePack(*r.book, out_.filePath(QStringLiteral("live.pdf")), xlsx, &error), qPrintable(error));
    // The evaluator recomputes every formula from the workbook's own cells.
    const test::WorkbookFile book = test::readWorkbook(xlsx);
    test::FormulaEvaluator evaluate(book);
    int formulas = 0, acrossSheets = 0;
    for (const test::WorkbookSheet& sheet : book.sheets) {
      for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        // Text cells carry no figure to check.
        if (it->text) continue;
        // Percent cells may hold four decimals, all others two.
        const bool percent = it->format.contains(QLatin1Char('%'));
        // Printing with up to 15 significant digits drops binary noise; the text after the point
        // is the decimals, e.g. 12.345 gives "345", which fails a non-percent cell, and a whole
        // number gives none.
        const QString digits = QString::number(it->value.toDouble(), 'g', 15).section(QLatin1Char('.'), 1);
        QVERIFY2(digits.size() <= (percent ? 4 : 2), qPrintable(sheet.name + QLatin1Char('!') + it.key()));
        if (it->formula.isEmpty()) continue;
        ++formulas;
        // A "!" in a formula means it reads from another sheet.
        acrossSheets += it->formula.contains(QLatin1Char('!'));
        const test::FormulaValue v = evaluate.cell(sheet.name, it.key());
        QVERIFY2(std::holds_alternative<double>(v), qPrintable(it->formula));
        // The tolerance is half a unit in the last decimal allowed: 0.005 for two decimals,
        // 0.00005 for four.
        QVERIFY2(std::fabs(std::get<double>(v) - it->value.toDouble()) <= (percent ? 0.00005 : 0.005),
                 qPrintable(QStringLiteral("%1!%2 = %3 gives %4, holds %5")
                                .arg(sheet.name, it.key(), it->formula)
                                .arg(std::get<double>(v))
                                .arg(it->value)));
      }
    }
    // These floors keep a workbook of plain values, or one with no cross-sheet references, from
    // passing.
    QVERIFY(formulas > 100);
    QVERIFY(acrossSheets > 10);

    // Both sheets must be present under these names for the re-keying that follows.
    const test::WorkbookSheet* assets = book.sheet(QStringLiteral("Assets - Balance Sheet"));
    const test::WorkbookSheet* finance = book.sheet(QStringLiteral("Bank Finance (Form V)"));
    QVERIFY(assets && finance);
    // The assets' column of the same year as the bank finance's fourth.
    const QString current = test::cellOfCaption(*finance, QStringLiteral("1. Total current assets"), 3);
    // The total of current assets must be a single reference to the assets' sheet; its column
    // letters give the year's column there.
    static const QRegularExpression assetsColumn(QStringLiteral("^'Assets - Balance Sheet'!([A-Z]+)\\d+$"));
    const QRegularExpressionMatch m = assetsColumn.match(finance->cells[current].formula);
    QVERIFY2(m.hasMatch(), qPrintable(finance->cells[current].formula));
    // The stocks' cell is taken from column index 1 and its first character swapped for the
    // captured column, e.g. "B17" with "E" gives "E17": the same row in the same year's column.
    QString stock = test::cellOfCaption(*assets, QStringLiteral("(ii) Stocks-in-process"), 1);
    stock.replace(0, 1, m.captured(1));
    const QString mpbf = test::cellOfCaption(
        *finance, QStringLiteral("8. Maximum permissible bank finance (item 6 or 7, whichever is lower)"), 3);
    const QString gap = test::cellOfCaption(*finance, QStringLiteral("3. Working capital gap (WCG) (1 - 2)"), 3);
    QVERIFY(!stock.isEmpty() && !mpbf.isEmpty() && !gap.isEmpty());
    // A second evaluator takes the change, while `evaluate` keeps the figures as written.
    test::FormulaEvaluator rekeyed(book);
    // The stocks are raised by 100 on the assets' sheet only.
    rekeyed.set(assets->name, stock, assets->cells[stock].value.toDouble() + 100);
    // How far a cell of the bank finance moved between the two evaluators.
    auto moved = [&](const QString& ref) {
      return std::get<double>(rekeyed.cell(finance->name, ref)) - std::get<double>(evaluate.cell(finance->name, ref));
    };
    // The working-capital gap moves by the whole 100 and the permissible finance rises.
    QVERIFY(std::fabs(moved(gap) - 100) < 1e-6);
    QVERIFY(moved(mpbf) > 0);
    // The comparative statement takes the same stocks from the assets' sheet and totals them.
    const test::WorkbookSheet* formIV = book.sheet(QStringLiteral("Comparative Statement (Form IV)"));
    QVERIFY(formIV);
    // Form IV's stocks must be the very same assets cell, and its total of current assets must
    // also move by 100.
    const QString formIVStock = test::cellOfCaption(*formIV, QStringLiteral("3. Stocks-in-process : Amount"), 3);
    QCOMPARE(formIV->cells[formIVStock].formula, QStringLiteral("'Assets - Balance Sheet'!") + stock);
    const QString formIVTotal = test::cellOfCaption(*formIV, QStringLiteral("9. TOTAL CURRENT ASSETS"), 3);
    QVERIFY(std::fabs(std::get<double>(rekeyed.cell(formIV->name, formIVTotal)) -
                      std::get<double>(evaluate.cell(formIV->name, formIVTotal)) - 100) < 1e-6);

    // Share capital re-keyed on the liabilities' sheet moves the net worth and
    // every figure of the assets and ratios made of it, not the total assets.
    const test::WorkbookSheet* liabilities = book.sheet(QStringLiteral("Liabilities - Balance Sheet"));
    const test::WorkbookSheet* ratios = book.sheet(QStringLiteral("Analytical & Comparative Ratios"));
    QVERIFY(liabilities && ratios);
    // The net worth on the assets' sheet reads from the liabilities' sheet; that reference gives
    // the column of the same year.
    const QString worth = test::cellOfCaption(*assets, QStringLiteral("44. TANGIBLE NET WORTH"), 3);
    static const QRegularExpression liabilitiesColumn(QStringLiteral("'Liabilities - Balance Sheet'!([A-Z]+)\\d+"));
    const QRegularExpressionMatch l = liabilitiesColumn.match(assets->cells[worth].formula);
    QVERIFY2(l.hasMatch(), qPrintable(assets->cells[worth].formula));
    // As with the stocks, the first character is replaced by the captured column letters.
    QString capital = test::cellOfCaption(*liabilities, QStringLiteral("19. Ordinary share capital"), 1);
    capital.replace(0, 1, l.captured(1));
    test::FormulaEvaluator recapitalised(book);
    // Share capital is raised by 250 on the liabilities' sheet only.
    recapitalised.set(liabilities->name, capital, liabilities->cells[capital].value.toDouble() + 250);
    auto grew = [&](const test::WorkbookSheet& sheet, const QString& caption) {
      const QString ref = test::cellOfCaption(sheet, caption, 3);
      return std::get<double>(recapitalised.cell(sheet.name, ref)) - std::get<double>(evaluate.cell(sheet.name, ref));
    };
    // Net worth and net working capital each move by the whole 250.
    for (const char* caption : {"44. TANGIBLE NET WORTH", "45. NET WORKING CAPITAL"})
      QVERIFY2(std::fabs(grew(*assets, QLatin1String(caption)) - 250) < 1e-6, caption);
    // Total assets must not move at all: an exact 0.0, since cells that do not depend on the
    // capital compute the same in both evaluators.
    QCOMPARE(grew(*assets, QStringLiteral("43. TOTAL ASSETS")), 0.0);
    // More net worth over the same outside liabilities lowers this ratio.
    QVERIFY(grew(*assets, QStringLiteral("47. Total Outside Liabilities / Tangible Net Worth")) < 0);
    QVERIFY(std::fabs(grew(*ratios, QStringLiteral("11. Tangible net worth")) - 250) < 1e-6);

    // The cover is the workbook's first sheet.
    const test::WorkbookSheet& cover = book.sheets.front();
    QCOMPARE(cover.name, QStringLiteral("Cover"));
    QStringList linked;
    // Each link location on the cover.
    for (const QString& location : cover.links) linked << location;
    QStringList expected;
    // One "'Name'!A1" link for each sheet after the cover, with apostrophes doubled as sheet
    // references need, e.g. "Ba'd" gives "'Ba''d'!A1"; both lists are sorted, so link order does
    // not matter.
    for (std::size_t i = 1; i < book.sheets.size(); ++i)
      expected << QStringLiteral("'%1'!A1").arg(
          QString(book.sheets[i].name).replace(QLatin1Char('\''), QStringLiteral("''")));
    linked.sort();
    expected.sort();
    QCOMPARE(linked, expected);
    // The company's name appears in the cover's first column.
    QVERIFY(!test::cellOfCaption(cover, QStringLiteral("Asha Textiles Ltd"), 0).isEmpty());
  }

  void cancelWritesNothing() {
    const QString pdf = out_.filePath(QStringLiteral("old.pdf"));
    const QString xlsx = out_.filePath(QStringLiteral("old.xlsx"));
    // An existing PDF whose content must survive the cancelled write.
    test::writeAll(pdf, "the old file");
    int asked = 0;
    const reports::PackResult cancelled =
        reports::preparePack(fixture_.env(), {1, QStringLiteral("2005"), QStringLiteral("2010")},
                             [&asked](int, int, const QString&) { return ++asked < 3; });
    QVERIFY(!cancelled.ran);
    QVERIFY(cancelled.cancelled);
    QCOMPARE(asked, 3);

    const reports::PackResult r = pack(1, "2005", "2010");
    QString error;
    int pages = 0;
    // Only "PDF" steps are counted; the fifth returns false and cancels the write, so writePack
    // returns false.
    QVERIFY(!reports::writePack(*r.book, pdf, xlsx, &error, [&pages](int, int, const QString& doing) {
      return doing != QLatin1String("PDF") || ++pages < 5;
    }));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old PDF is kept byte for byte, no workbook appears and no hidden files whose names start
    // with ".old" are left behind.
    QCOMPARE(f.readAll(), QByteArray("the old file"));
    QVERIFY(!QFile::exists(xlsx));
    QCOMPARE(QDir(out_.path()).entryList({QStringLiteral(".old*")}, QDir::Files | QDir::Hidden), QStringList());
  }

  // The command line makes the same document, and refuses what it must
  // before anything is written.
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // The successful rows both write cli.pdf, one after the other.
    const QString pdf = out_.filePath(QStringLiteral("cli.pdf"));
    const QStringList years = {QStringLiteral("--company"), QStringLiteral("1"),    QStringLiteral("--from"),
                               QStringLiteral("2005"),      QStringLiteral("--to"), QStringLiteral("2010")};
    // With the check, it is listed on page 3; Form I's page number after it is not fixed here.
    QTest::newRow("pdf and workbook") << years + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"),
                                                             out_.filePath(QStringLiteral("cli.xlsx"))}
                                      << 0
                                      << "Bank-Readiness Check: page 3\nForm I: Existing and Proposed Limits: page ";
    QTest::newRow("without the check's page")
        << years + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"),
                               out_.filePath(QStringLiteral("cli.xlsx")), QStringLiteral("--no-check")}
        << 0 << "Form I: Existing and Proposed Limits: page 3";
    // Without --pdf the command stops with status 2 and prints its usage.
    QTest::newRow("no pdf") << years << 2 << "usage";
    // A PDF inside the home's Data folder is refused with status 1; the empty expected output
    // matches any output.
    QTest::newRow("into the Data folder")
        << years + QStringList{QStringLiteral("--pdf"), fixture_.home().path() + QStringLiteral("/Data/cma.pdf")} << 1
        << "";
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    const test::ProgramRun run =
        test::runCli(QStringList{QStringLiteral("--home"), fixture_.home().path(), QStringLiteral("pack")} + arguments);
    // stdout and stderr are joined, so the expected text may appear in either.
    const QString all = run.out + run.err;
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(all.contains(output), qPrintable(all));
    // No row may leave a file in the Data folder.
    QVERIFY(!QFile::exists(fixture_.home().path() + QStringLiteral("/Data/cma.pdf")));
    if (exitCode == 0) {
      // The count after "Pages: " on its own line must equal the pages of the written PDF.
      QCOMPARE(pdfPages(out_.filePath(QStringLiteral("cli.pdf"))).size(),
               all.section(QStringLiteral("Pages: "), 1).section(QLatin1Char('\n'), 0, 0).toInt());
      QVERIFY(QFile::exists(out_.filePath(QStringLiteral("cli.xlsx"))));
    }
  }

  // A statement that fails inside one of the jobs (another program holds the
  // main database alone, as while it commits; the disk is full) stops the pack
  // with its message and a non-zero status: no crash, no file, nothing held after.
  void failingStatementStopsThePack() {
    const QString home = fixture_.home().path();
    const QString pdf = out_.filePath(QStringLiteral("busy.pdf"));
    const QString xlsx = out_.filePath(QStringLiteral("busy.xlsx"));
    const QStringList arguments = {QStringLiteral("--home"),
                                   home,
                                   QStringLiteral("pack"),
                                   QStringLiteral("--company"),
                                   QStringLiteral("1"),
                                   QStringLiteral("--from"),
                                   QStringLiteral("2005"),
                                   QStringLiteral("--to"),
                                   QStringLiteral("2010"),
                                   QStringLiteral("--pdf"),
                                   pdf,
                                   QStringLiteral("--xlsx"),
                                   xlsx};
    // The main database's bytes before the runs, to show the failing pack changed nothing.
    const QByteArray before = test::readAll(fixture_.home().mainDatabase());
    {
      // A connection of its own name, so the default connection is left alone; it is removed only
      // after the block, once the database and query objects using it are gone.
      QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
      writer.setDatabaseName(fixture_.home().mainDatabase());
      QVERIFY(writer.open());
      QSqlQuery hold(writer);
      // A pack only reads, so only a holder that keeps readers out can stop it.
      QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));

      // In this process, where the sanitizer build sees every read of freed memory.
      const reports::PackResult r = pack(1, "2005", "2010");
      // Inside this process the pack fails with no book and exactly one message, marked critical.
      QVERIFY(!r.ran);
      QVERIFY(!r.book);
      QCOMPARE(r.messages.size(), std::size_t(1));
      QCOMPARE(r.messages.front().icon, reports::MessageIcon::Critical);

      // The command line fails with status 1 and something on stderr, and writes neither file.
      const test::ProgramRun run = test::runCli(arguments);
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(!run.err.trimmed().isEmpty(), qPrintable(run.out));
      QVERIFY(!QFile::exists(pdf));
      QVERIFY(!QFile::exists(xlsx));
      // The rollback releases the database before the connection goes away.
      QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    // Neither the failed runs nor the holder changed the database.
    QCOMPARE(test::readAll(fixture_.home().mainDatabase()), before);
    // No file of the failed run, not even a temporary one, is left in the output folder.
    QCOMPARE(filesIn(out_.path()).filter(QStringLiteral("busy")), QStringList());
    // Once the other program is done, the next run goes through.
    const test::ProgramRun again = test::runCli(arguments);
    // With the database released, the same arguments succeed and write both files.
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QVERIFY(QFile::exists(pdf) && QFile::exists(xlsx));
  }

  void fullDiskStopsThePack() {
    // A 4 MB disk for this slot only; it is unmounted when `disk` goes out of scope.
    SmallDisk disk("4m");
    // Without root the mount fails and the slot is skipped.
    if (!disk.mounted()) QSKIP("mounting a small tmpfs needs root");
    // The whole home lives on the small disk.
    const QString home = disk.path();
    QVERIFY(QDir(home).mkpath(QStringLiteral("Data")));
    // Every .rpt template is copied, so the reports can run from the new home.
    const QDir data(fixture_.home().path() + QStringLiteral("/Data"));
    for (const QString& name : data.entryList({QStringLiteral("*.rpt")}, QDir::Files))
      QVERIFY(QFile::copy(data.filePath(name), home + QStringLiteral("/Data/") + name));
    // The fixture's main database is copied under this name into the new home's Data folder.
    const QString main = home + QStringLiteral("/Data/VAVOR.mdb");
    QVERIFY(QFile::copy(fixture_.home().mainDatabase(), main));
    // What a first run lays into the Data folder is there before the disk fills.
    QCOMPARE(test::runCli({QStringLiteral("--home"), home, QStringLiteral("init")}).exitCode, 0);
    // Snapshots taken after init, so only what the pack itself writes can differ.
    const QByteArray before = test::readAll(main);
    const QStringList present = filesIn(home + QStringLiteral("/Data"));
    const QStringList presentAtHome = filesIn(home);
    // Room for the writers' lock, not for the PDF and workbook.
    QVERIFY(disk.fillLeaving(8192));

    // Both outputs point at the full disk.
    const test::ProgramRun run =
        test::runCli({QStringLiteral("--home"), home, QStringLiteral("pack"), QStringLiteral("--company"),
                      QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2005"), QStringLiteral("--to"),
                      QStringLiteral("2010"), QStringLiteral("--pdf"), home + QStringLiteral("/cma.pdf"),
                      QStringLiteral("--xlsx"), home + QStringLiteral("/cma.xlsx")});
    // Status 1 with a message, no new file at home or in Data, and the database unchanged.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.err.trimmed().isEmpty(), qPrintable(run.out));
    QCOMPARE(filesIn(home), presentAtHome);
    QCOMPARE(filesIn(home + QStringLiteral("/Data")), present);
    QCOMPARE(test::readAll(main), before);
  }

  void refusals_data() {
    QTest::addColumn<int>("cmpno");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // Company 0 counts as nothing chosen.
    QTest::newRow("no company") << 0 << "2005"
                                << "2010" << reports::kSelectMessage;
    // A number with no company gets its own message.
    QTest::newRow("unknown company") << 9 << "2005"
                                     << "2010" << reports::kNoCompanyMessage;
    // A year outside the company's list is refused like one not chosen.
    QTest::newRow("year not listed") << 1 << "2001"
                                     << "2010" << reports::kSelectMessage;
    // A year text that is not just a year is refused the same way and never reaches a query.
    QTest::newRow("not a year") << 1 << "2005 or 1=1"
                                << "2010" << reports::kSelectMessage;
    // The one refusal whose message names the problem with the range.
    QTest::newRow("from after to") << 1 << "2010"
                                   << "2005"
                                   << "The From Year must not be after the To Year.";
  }
  void refusals() {
    QFETCH(int, cmpno);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    // Called without a progress callback, as pack() does.
    const reports::PackResult r = reports::preparePack(fixture_.env(), {cmpno, from, to});
    QVERIFY(!r.ran);
    QVERIFY(!r.book);
    QCOMPARE(r.messages.size(), std::size_t(1));
    QCOMPARE(r.messages.front().text, message);
  }
};

FC_TEST_MAIN(TstCmaPack)
#include "tst_cma_pack.moc"
