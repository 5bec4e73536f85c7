// The files a report is saved as: the workbook shows each figure as the PDF
// does (sign, Indian grouping, rounding), figures that are not numbers print
// and export empty, stored texts print as typed, and an export that dies
// half-way never leaves a broken file where a good one stood.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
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

using test::pdfText;
using test::workbookPart;

// The workbook's numeric cells: reference to its value text and format code.
struct SheetCell {
  QString value;
  QString format;
};
QMap<QString, SheetCell> numberCells(const QString& xlsx) {
  const QString styles = workbookPart(xlsx, QStringLiteral("xl/styles.xml"));
  QMap<int, QString> codes;
  static const QRegularExpression numFmt(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
  for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
    const auto m = it.next();
    QString code = m.captured(2);
    code.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    codes[m.captured(1).toInt()] = code;
  }
  const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
  QList<int> styleFormat;
  static const QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
  for (auto it = xf.globalMatch(xfs); it.hasNext();) styleFormat << it.next().captured(1).toInt();
  const QString sheet = workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
  QMap<QString, SheetCell> cells;
  static const QRegularExpression cell(
      QStringLiteral("<c r=\"([A-Z]+\\d+)\"(?: s=\"(\\d+)\")?>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>"));
  for (auto it = cell.globalMatch(sheet); it.hasNext();) {
    const auto m = it.next();
    const int style = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    cells[m.captured(1)] = {m.captured(3), codes.value(styleFormat.value(style), QStringLiteral("General"))};
  }
  return cells;
}

// Sets an amount figure of the main database, as an import or an overflow
// could have left it; the job then reads it as it reads every figure.
void setFigure(const QSqlDatabase& db, const char* field, int year, const QVariant& value) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE OPRSTAT SET %1 = ? WHERE cmpno = 1 AND year1 = ? AND AMTPER = 'A'")
                .arg(QLatin1String(field)));
  q.addBindValue(value);
  q.addBindValue(year);
  QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
  QCOMPARE(q.numRowsAffected(), 1);
}

QString writeTemplate(const QString& home, const QByteArray& text) {
  QString path = home + QStringLiteral("/Data/test.rpt");
  test::writeAll(path, text);
  return path;
}

// The operating statement of company 1, 2005 to 2010, through the template.
reports::PreparedReport prepare(const test::ReportFixture& f, const QString& templatePath) {
  const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
  if (!r.ran) return {nullptr, QStringLiteral("the job did not run")};
  reports::ReportEngine engine(f.home().path(), r.records);
  engine.setReportFileName(templatePath);
  engine.setSelectionFormula(QStringLiteral("{OprStat.CmpNo}=1 AND {CMPINFO.CMPNO}=1"));
  engine.setWindowTitle(QStringLiteral("TEST PRINT"));
  return engine.prepare();
}

// A document saved both ways, as the preview's two exports save it.
struct WrittenFiles {
  QTemporaryDir dir;
  QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
  QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  QString error;

  bool write(const reports::ReportDocument& document) {
    return reports::writeXlsx(document, xlsx, &error) && reports::writePdf(document, pdf, &error);
  }
};

const QByteArray kFigureTemplate =
    "fincaster-report 1\ntable OPRSTAT\ncolheading = year1\n"
    "row \"Amount\" = dom_sales\nrow format=whole \"Whole\" = dom_sales\nrow format=percent \"Percent\" = dom_sales\n";

}  // namespace

class TestReportExport : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Negative, half-way and noisy figures read back from the workbook: each
  // cell holds the decimal the PDF prints, and its format shows it with the
  // sign and the Indian grouping.
  void workbookShowsWhatThePdfPrints() {
    const ReportFixture f;
    const QString home = f.home().path();
    struct Case {
      int year;
      double value;
      QStringList shown;  // amount, whole, percent
      QStringList stored;
    };
    const QList<Case> cases = {
        {2005, -123456.785, {"-1,23,456.78", "-1,23,457", "-1,23,456.78%"}, {"-123456.78", "-123457", "-1234.5678"}},
        {2006, 2.5, {"2.50", "2", "2.50%"}, {"2.5", "2", "0.025"}},
        {2007,
         -1234567890.125,
         {"-1,23,45,67,890.12", "-1,23,45,67,890", "-1,23,45,67,890.12%"},
         {"-1234567890.12", "-1234567890", "-12345678.9012"}},
        {2008, 5.09999999999999, {"5.10", "5", "5.10%"}, {"5.1", "5", "0.051"}},
        {2009, 99999.995, {"1,00,000.00", "1,00,000", "1,00,000.00%"}, {"100000", "100000", "1000"}},
        {2010, -0.004, {"0.00", "0", "0.00%"}, {"0", "0", "0"}},
    };
    for (const Case& c : cases) setFigure(f.home().db(), "dom_sales", c.year, c.value);
    const reports::PreparedReport prepared = prepare(f, writeTemplate(home, kFigureTemplate));
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    WrittenFiles files;
    QVERIFY2(files.write(*prepared.document), qPrintable(files.error));
    const QString& xlsx = files.xlsx;
    const QString& pdf = files.pdf;
    const QMap<QString, SheetCell> cells = numberCells(xlsx);
    const test::WorkbookFile book = test::readWorkbook(xlsx);
    const QString printed = pdfText(pdf);
    // Rows 6 to 8 hold the three formats (percentages as fractions), columns B to G the years.
    for (int i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      for (int row = 0; row < 3; ++row) {
        const QString ref = QString(QChar('B' + i)) + QString::number(6 + row);
        QVERIFY2(cells.contains(ref), qPrintable(ref));
        const SheetCell& cell = cells[ref];
        QCOMPARE(cell.value, c.stored[row]);
        const double value = cell.value.toDouble();
        QCOMPARE(test::spreadsheetShows(test::shownFormat(book, book.sheets.front(), ref, value), value), c.shown[row]);
        QVERIFY2(printed.contains(c.shown[row]), qPrintable(c.shown[row]));
      }
    }
    // No cell shows binary noise: read as a spreadsheet reads a cell, to 15
    // significant digits, every figure has no more decimals than it prints
    // (a percentage's fraction two more).
    for (const SheetCell& cell : cells) {
      const QString shown = QString::number(cell.value.toDouble(), 'g', 15);
      const int decimals = cell.format.contains(QLatin1Char('%')) ? 4 : 2;
      QVERIFY2(shown.section(QLatin1Char('.'), 1).size() <= decimals, qPrintable(cell.value));
    }
  }

  // A figure that is not a number prints and exports empty, in rows and
  // charts alike, and the report names it with its year. So does one too
  // large to print (its hundredths, or its double, are infinite), and a text
  // that spells an infinity or NaN, also where it is summed.
  void nonFiniteFiguresStayEmpty() {
    const ReportFixture f;
    const QString home = f.home().path();
    const QSqlDatabase db = f.home().db();
    setFigure(db, "dom_sales", 2006, std::numeric_limits<double>::infinity());
    setFigure(db, "dom_sales", 2007, -std::numeric_limits<double>::infinity());
    setFigure(db, "dom_sales", 2008, QStringLiteral("-Infinity"));
    setFigure(db, "dom_sales", 2009, 1.7e308);
    setFigure(db, "dom_sales", 2010, QStringLiteral("NaN"));
    const reports::PreparedReport prepared = prepare(
        f, writeTemplate(home,
                         "fincaster-report 1\ntable OPRSTAT\ncolheading = year1\n"
                         "row \"Sales\" = dom_sales\nrow format=text \"Sales as text\" = dom_sales\n"
                         "row \"Twice\" = dom_sales * 2\nchart line \"Trend\"\nseries \"Sales trend\" = dom_sales\n"));
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    WrittenFiles files;
    QVERIFY2(files.write(*prepared.document), qPrintable(files.error));
    const QString& xlsx = files.xlsx;
    const QString& pdf = files.pdf;

    static const QRegularExpression bad(QStringLiteral("\\b(inf|infinity|nan)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString sheet = workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    QVERIFY2(!sheet.contains(bad), qPrintable(sheet));
    QVERIFY2(!strings.contains(bad), qPrintable(strings));
    QVERIFY2(!pdfText(pdf).contains(bad), qPrintable(pdfText(pdf)));
    // Those years' cells are empty; the first year holds its figures.
    const QMap<QString, SheetCell> cells = numberCells(xlsx);
    for (const char* empty : {"C6", "D6", "E6", "F6", "G6", "C8", "D8", "E8", "F8", "G8"})
      QVERIFY2(!cells.contains(QLatin1String(empty)), empty);
    for (const char* full : {"B6", "B8"}) QVERIFY2(cells.contains(QLatin1String(full)), full);

    QStringList named;
    for (const reports::NonFiniteFigure& n : reports::nonFiniteFigures(prepared.document->grid()))
      named << n.caption + QLatin1Char('/') + n.year;
    QStringList expected;
    for (const char* caption : {"Sales", "Sales as text", "Twice", "Sales trend"})
      for (const char* year : {"2006", "2007", "2008", "2009", "2010"})
        expected << QLatin1String(caption) + QLatin1Char('/') + QLatin1String(year);
    named.sort();
    expected.sort();
    QCOMPARE(named, expected);
  }

  // A company name of 10,000 letters without a space prints: broken inside
  // the word, the name kept to a few lines so the page keeps its figures.
  void longNamePrints() {
    test::FixtureCompany company;
    company.name = QString(10000, QLatin1Char('W'));
    const ReportFixture f({company});
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    const reports::ReportDocument& doc = *prepared.document;
    static const QRegularExpression nameLine(QStringLiteral("^W+\u2026?$"));
    QStringList nameLines;
    bool figures = false;
    for (const reports::PageItem& item : doc.page(0).items) {
      if (item.kind != reports::PageItem::Text) continue;
      if (nameLine.match(item.text).hasMatch()) nameLines << item.text;
      figures = figures || item.text == QLatin1String("Domestic Sales");
    }
    QVERIFY(nameLines.size() >= 2 && nameLines.size() <= 6);
    QVERIFY(nameLines.last().endsWith(QChar(0x2026)));
    for (const QString& line : nameLines) QVERIFY(line.size() > 20);
    QVERIFY(figures);
    // Every line stays on its paper.
    for (int page = 0; page < doc.pageCount(); ++page)
      for (const reports::PageItem& item : doc.page(page).items)
        QVERIFY(item.mm.bottom() <= doc.pageSizeMm().height() && item.mm.right() <= doc.pageSizeMm().width() + 0.01);
    QTemporaryDir dir;
    QString error;
    QVERIFY2(reports::writePdf(*prepared.document, dir.filePath(QStringLiteral("r.pdf")), &error), qPrintable(error));
    QVERIFY(pdfText(dir.filePath(QStringLiteral("r.pdf"))).contains(QStringLiteral("Domestic Sales")));
  }

  // A name and an address in the Indian scripts print in the fonts of those
  // scripts, embedded, and come back from the PDF as the text typed:
  // conjuncts, reph and vowel signs written before their consonant included.
  void indianScriptsPrintAndReadBack() {
    test::FixtureCompany company;
    company.name = QStringLiteral("शर्मा वस्त्र उद्योग प्राइवेट लिमिटेड");
    const QStringList address = {QStringLiteral("சென்னை"),  QStringLiteral("কলকাতা"),  QStringLiteral("અમદાવાદ"),
                                 QStringLiteral("హైదరాబాద్"),  QStringLiteral("ಬೆಂಗಳೂರು"), QStringLiteral("കൊച്ചി"),
                                 QStringLiteral("ਅੰਮ੍ਰਿਤਸਰ")};
    const ReportFixture f({company});
    test::copyShippedTemplates(f.home().path());
    QSqlQuery q(f.home().db());
    q.prepare(QStringLiteral("UPDATE CMPINFO SET cmpadd = ? WHERE cmpno = 1"));
    q.addBindValue(address.join(QLatin1Char(' ')));
    QVERIFY(q.exec());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    QString error;
    QVERIFY2(reports::writePdf(*prepared.document, pdf, &error), qPrintable(error));

    // Each script's font is embedded ("emb" yes).
    const QString fonts = test::toolOutput(QStringLiteral("pdffonts"), {pdf});
    for (const char* script :
         {"Devanagari", "Tamil", "Bengali", "Gujarati", "Telugu", "Kannada", "Malayalam", "Gurmukhi"}) {
      const QRegularExpression embedded(
          QStringLiteral("NotoSans%1\\S*\\s+CID TrueType\\s+Identity-H\\s+yes\\s").arg(QLatin1String(script)));
      QVERIFY2(fonts.contains(embedded), qPrintable(QLatin1String(script) + QLatin1Char('\n') + fonts));
    }
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(company.name), qPrintable(text.left(400)));
    for (const QString& word : address)
      QVERIFY2(text.contains(word), qPrintable(word + QLatin1Char('\n') + text.left(400)));
    // A name in Latin letters is text as before, in the program's own font.
    QVERIFY(text.contains(QLatin1String("OPERATING STATEMENT")));
    QVERIFY(fonts.contains(QLatin1String("DejaVuSans")));

    // The command line prints the same, and says nothing of fonts.
    const test::ProgramRun run =
        test::runCli({QStringLiteral("--home"), f.home().path(), QStringLiteral("report"), QStringLiteral("opstat"),
                      QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"),
                      QStringLiteral("2005"), QStringLiteral("--to"), QStringLiteral("2010"), QStringLiteral("--pdf"),
                      dir.filePath(QStringLiteral("cli.pdf"))});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains(QLatin1String("OpenType")), qPrintable(run.err));
    QVERIFY(pdfText(dir.filePath(QStringLiteral("cli.pdf"))).contains(company.name));
  }

  // Braces typed into a company's address print as typed; the footer's own
  // placeholders still number the pages.
  void storedTextsPrintAsTyped() {
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    QSqlQuery q(f.home().db());
    q.prepare(QStringLiteral("UPDATE CMPINFO SET cmpadd = ?, cmpname = ? WHERE cmpno = 1"));
    q.addBindValue(QStringLiteral("Shed {page} of {pages}, {cmpname} Road {date}"));
    q.addBindValue(QStringLiteral("Brace {title} Mills"));
    QVERIFY(q.exec());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    QTemporaryDir dir;
    QString error;
    QVERIFY2(f.engine(r).exportPdf(dir.filePath(QStringLiteral("r.pdf")), &error), qPrintable(error));
    const QString text =
        pdfText(dir.filePath(QStringLiteral("r.pdf"))).remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY2(text.contains(QStringLiteral("Shed{page}of{pages},{cmpname}Road{date}")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Brace{title}Mills")));
    QVERIFY(text.contains(QStringLiteral("Page1of2")));
    QVERIFY(text.contains(QStringLiteral("Page2of2")));
  }

  // An export killed while it writes leaves the file that stood there, or the
  // whole new one: never a part. Twenty kills, PDF and Excel alike, each as
  // soon as the export has begun writing and a little later each time.
  void killedExportLeavesOldOrNew_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::addRow("pdf") << "--pdf"
                         << "r.pdf";
    QTest::addRow("xlsx") << "--xlsx"
                          << "r.xlsx";
  }
  void killedExportLeavesOldOrNew() {
    QFETCH(QString, option);
    QFETCH(QString, name);
    test::FixtureCompany wide;
    wide.noofyear = 12;
    const ReportFixture f({wide});
    test::copyShippedTemplates(f.home().path());
    QTemporaryDir dir;
    const QString target = dir.filePath(name);
    const QStringList args = {QStringLiteral("--home"),
                              f.home().path(),
                              QStringLiteral("report"),
                              QStringLiteral("opstat"),
                              QStringLiteral("--company"),
                              QStringLiteral("1"),
                              QStringLiteral("--from"),
                              QStringLiteral("2005"),
                              QStringLiteral("--to"),
                              QStringLiteral("2019"),
                              option,
                              target};
    auto complete = [&](const QString& path) {
      QProcess p;
      if (name.endsWith(QLatin1String(".pdf")))
        p.start(QStringLiteral("pdfinfo"), {path});
      else
        p.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), path});
      return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // Writing has begun when a file appears beside the target or the target changes.
    auto waitForWriting = [&](QProcess& p, const QByteArray& before, const QDateTime& stamp) {
      while (p.state() != QProcess::NotRunning) {
        const QFileInfo now(target);
        if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() > 2 || !now.exists() ||
            now.size() != before.size() || now.lastModified() != stamp)
          return true;
        QThread::usleep(200);
      }
      return false;
    };
    QVERIFY(QFile(dir.filePath(QStringLiteral("good"))).open(QIODevice::WriteOnly));  // stands in for the old file
    QFile::copy(dir.filePath(QStringLiteral("good")), target);
    QElapsedTimer writing;
    {
      QProcess p;
      p.start(test::builtProgram("fincaster-cli"), args);
      QVERIFY(p.waitForStarted());
      QVERIFY(waitForWriting(p, {}, QFileInfo(target).lastModified()));
      writing.start();
      QVERIFY(p.waitForFinished(60000));
      QCOMPARE(p.exitCode(), 0);
    }
    const qint64 writeMicros = std::max<qint64>(writing.nsecsElapsed() / 1000, 1000);
    QVERIFY(complete(target));
    QFile::remove(dir.filePath(QStringLiteral("good")));
    QFile::rename(target, dir.filePath(QStringLiteral("good")));
    const QString good = dir.filePath(QStringLiteral("good"));

    int killedWhileWriting = 0;
    for (int trial = 0; trial < 20; ++trial) {
      QFile::remove(target);
      QVERIFY(QFile::copy(good, target));
      QFile old(target);
      QVERIFY(old.open(QIODevice::ReadOnly));
      const QByteArray before = old.readAll();
      old.close();
      const QDateTime stamp = QFileInfo(target).lastModified();
      QProcess p;
      p.start(test::builtProgram("fincaster-cli"), args);
      QVERIFY(p.waitForStarted());
      if (waitForWriting(p, before, stamp)) {
        // From the first moment of writing to near its end.
        QThread::usleep(static_cast<unsigned long>(writeMicros * trial / 20));
        if (p.state() != QProcess::NotRunning) {
          p.kill();
          ++killedWhileWriting;
        }
      }
      p.waitForFinished(60000);
      QFile after(target);
      QVERIFY2(after.open(QIODevice::ReadOnly), "the target is gone");
      const QByteArray bytes = after.readAll();
      QVERIFY2(bytes == before || complete(target), qPrintable(QStringLiteral("trial %1: a broken file").arg(trial)));
      for (const QString& left : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (left != QLatin1String("good") && left != name) QFile::remove(dir.filePath(left));
    }
    qInfo("%s: %d of 20 runs killed while writing (writing takes about %lld ms)", qPrintable(name), killedWhileWriting,
          writeMicros / 1000);
    QVERIFY(killedWhileWriting >= 10);

    // What a killed run left beside the target goes with the next run there;
    // a workbook another live run is writing stays, and so do the user's files.
    QStringList kept = {QStringLiteral("good"), name};
    if (name.endsWith(QLatin1String(".xlsx"))) {
      QProcess ended;
      ended.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
      QVERIFY(ended.waitForStarted());
      const qint64 gone = ended.processId();
      QVERIFY(ended.waitForFinished());
      const QString live = QStringLiteral(".%1.fincaster-%2.XyZ789").arg(name).arg(QCoreApplication::applicationPid());
      const QString own = QStringLiteral(".budget.xlsx.%1.backup").arg(gone);  // a file of the user's
      for (const QString& left : {QStringLiteral(".%1.fincaster-%2.AbC123").arg(name).arg(gone),
                                  QStringLiteral(".other.xlsx.fincaster-%1.QwE456").arg(gone), live, own})
        test::writeAll(dir.filePath(left), "part of a workbook");
      kept << live << own;
    }
    {
      QProcess p;
      p.start(test::builtProgram("fincaster-cli"), args);
      QVERIFY(p.waitForStarted());
      QVERIFY(waitForWriting(p, {}, QFileInfo(target).lastModified()));
      p.kill();
      p.waitForFinished(60000);
    }
    QCOMPARE(test::runCli(args).exitCode, 0);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    kept.sort();
    QCOMPARE(left, kept);
  }

  // The export dialogs start at "Company - Report.ext" in the last folder used.
  void exportNames_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addRow("plain") << "Sharma Textiles"
                           << "OPERATING STATEMENT"
                           << "Sharma Textiles - Operating Statement.pdf";
    QTest::addRow("small words") << "Asha Textiles Ltd"
                                 << "TREND OF NET PROFITS"
                                 << "Asha Textiles Ltd - Trend of Net Profits.pdf";
    QTest::addRow("forbidden characters")
        << "A/B: \"Co\" *Ltd*"
        << "CURRENT ASSETS & CURRENT LIABILITIES : NORMS & PEAK LEVEL REQUIREMENTS"
        << "A B Co Ltd - Current Assets & Current Liabilities Norms & Peak Level Requirements.pdf";
    QTest::addRow("dots") << ".Hidden Co."
                          << ""
                          << "Hidden Co.pdf";
    QTest::addRow("nothing") << ""
                             << ""
                             << "Report.pdf";
  }
  void exportNames() {
    QFETCH(QString, company);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(reports::exportFileName(company, title, QStringLiteral("pdf")), name);
  }
  void previewClosesFromTheKeyboard_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers();
    QTest::addRow("Ctrl+W") << Qt::Key_W << Qt::KeyboardModifiers(Qt::ControlModifier);
  }
  void previewClosesFromTheKeyboard() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("liabilities", 1, QStringLiteral("2005"), QStringLiteral("2007"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY(prepared.document);
    QPointer<reports::PreviewWindow> preview = new reports::PreviewWindow(prepared.document, {});
    preview->show();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview, key, modifiers);
    QTRY_VERIFY(!preview);
  }

  void exportDialogStartsInLastFolder() {
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("liabilities", 1, QStringLiteral("2005"), QStringLiteral("2007"));
    QVERIFY(r.ran);
    const reports::PreparedReport prepared = f.engine(r).prepare();
    QVERIFY(prepared.document);
    reports::PreviewWindow preview(prepared.document, {});
    // Before any export the dialog opens in the user's documents folder (home without one), never
    // in the folder the program was started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QFileInfo(preview.suggestedExportPath(QStringLiteral("pdf"))).absolutePath(),
             QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QTemporaryDir dir;
    QVERIFY(preview.exportXlsxTo(dir.filePath(QStringLiteral("first.xlsx"))));
    QCOMPARE(preview.suggestedExportPath(QStringLiteral("pdf")),
             QDir(dir.path()).filePath(QStringLiteral("Asha Textiles Ltd - Liabilities - Balance Sheet.pdf")));
    // The first column is as wide as its longest caption, no wider.
    const QString sheet =
        workbookPart(dir.filePath(QStringLiteral("first.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml"));
    static const QRegularExpression col(QStringLiteral("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\""));
    const auto m = col.match(sheet);
    QVERIFY(m.hasMatch());
    int longest = 0;
    for (const reports::GridRow& row : prepared.document->grid().rows)
      longest = std::max(longest, static_cast<int>(row.element->label.size()));
    QVERIFY2(m.captured(1).toDouble() >= longest && m.captured(1).toDouble() <= longest * 1.2 + 12,
             qPrintable(m.captured(1)));
  }
};

FC_TEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
