/*
 * Exercises the complete CMA report form, from its Output menu entry to the PDF and optional
 * workbook it writes, a run cancelled part way, and the selections it refuses. Pack puts the form
 * on a report fixture with shipped templates and swaps its save dialog for a lambda that records
 * each suggested path and answers a file in a temporary folder. A test chooses company and years,
 * presses the report button, and then checks the scripted messages, the files in that folder, the
 * progress bar and which controls are enabled. The PDF is read back with the pdfinfo and pdftotext
 * tools and compared with a book rebuilt by reports::preparePack.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/protected_path.h"
#include "output/cma_pack_form.h"
#include "reports/jobs/cma_pack.h"
#include "support/report_fixture.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

// An unreadable or absent file yields an empty array, which never equals the earlier report text.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The table name is put in with arg() because a placeholder can only bind values; the company
// number is bound.
void deleteRows(QSqlDatabase db, const char* table, int cmpno) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM %1 WHERE cmpno = ?").arg(QLatin1String(table)));
  q.addBindValue(cmpno);
  QVERIFY2(q.exec(), table);
}

// One open form and what it stands on; the fixture comes before ctx, which is built from its home.
struct Pack {
  test::ReportFixture fixture;
  test::ScriptedMessages messages;
  entry::AppState state;
  entry::AppContext ctx;
  std::unique_ptr<output::CmaPackForm> form;
  QTemporaryDir out;
  QStringList suggested;  // what the save dialog was offered, each time
  QString answer;         // what it answers

  Pack() {
    test::copyShippedTemplates(fixture.home().path());
    ctx = test::contextFor(fixture.home(), messages, state);
    form = std::make_unique<output::CmaPackForm>(ctx);
    // A path without extension; the checks expect cma.pdf and cma.xlsx beside it.
    answer = out.filePath(QStringLiteral("cma"));
    // Captures this, so a test can change answer after construction and still read every
    // suggestion.
    form->askPdfFile = [this](QWidget*, const QString& path) {
      suggested << path;
      return answer;
    };
    form->show();
  }
  template <typename T = QComboBox>
  T* find(const char* name) const {
    return form->findChild<T*>(QLatin1String(name));
  }
  // An empty company leaves the name combo untouched, which the "no company" refusal relies on.
  void choose(const QString& company, const QString& from, const QString& to) {
    if (!company.isEmpty()) {
      find("CmbCName")->setEditText(company);
      QTest::keyClick(find("CmbCName")->lineEdit(), Qt::Key_Return);
    }
    find("CmbFYear")->setCurrentIndex(find("CmbFYear")->findData(from));
    find("CmbTYear")->setCurrentIndex(find("CmbTYear")->findData(to));
  }
  void makeReport() { find<QPushButton>("CmdReport")->click(); }
  QString pdf() const { return out.filePath(QStringLiteral("cma.pdf")); }
  QString xlsx() const { return out.filePath(QStringLiteral("cma.xlsx")); }
};

}  // namespace

class TestCmaPackForm : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt's test mode sends standard locations to test-only folders, so remembered folders and
  // settings of a real user are untouched.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void menuEntryOpensTheForm() {
    test::ReportFixture fixture;
    test::ScriptedMessages messages;
    entry::AppState state;
    const entry::AppContext ctx = test::contextFor(fixture.home(), messages, state);
    app::MainForm main(ctx);
    app::registerScreens(main);
    QAction* action = main.menuAction(QStringLiteral("mnucmareport"));
    QVERIFY(action && action->isEnabled());
    QCOMPARE(action->text(), QStringLiteral("Complete CMA Re&port..."));
    // The entry must be the last action of the first Output menu.
    QCOMPARE(main.findChild<QMenu*>(QStringLiteral("mnuOutput1"))->actions().last(), action);
    action->trigger();
    auto* form = main.findChild<output::CmaPackForm*>(QStringLiteral("FrmRepCMA"));
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("COMPLETE CMA REPORT"));
  }

  // The PDF holds the book the jobs make, contents page and all; the workbook
  // lies beside it. A second run remembers the folder, asks before replacing
  // the workbook, and names the statements left out for want of figures.
  void makesThePdfAndTheWorkbook() {
    Pack p;
    p.choose(QStringLiteral("Asha Textiles Ltd"), QStringLiteral("2005"), QStringLiteral("2010"));
    p.find<QCheckBox>("ChkExcel")->setChecked(true);
    p.makeReport();
    // On a clean first run the only message is the closing notice; any other is printed on
    // failure.
    QVERIFY2(p.messages.asked.size() == 1, qPrintable(p.messages.texts().join(QLatin1Char('\n'))));
    QVERIFY2(p.suggested.value(0).endsWith(QStringLiteral("/Asha Textiles Ltd - Complete CMA.pdf")),
             qPrintable(p.suggested.value(0)));
    QCOMPARE(p.messages.last().title, QStringLiteral("Velmora Info.."));
    QVERIFY(p.messages.last().text.contains(QDir::toNativeSeparators(p.pdf())));
    QVERIFY(p.messages.last().text.contains(QDir::toNativeSeparators(p.xlsx())));
    QVERIFY(QFileInfo(p.xlsx()).size() > 0);
    // At the end the bar stands at the pack's full step count, and the buttons are back to idle.
    QCOMPARE(p.find<QProgressBar>("PrgPack")->value(), reports::packSteps());
    QVERIFY(p.find<QPushButton>("CmdReport")->isEnabled() && !p.find<QPushButton>("CmdCancel")->isEnabled());

    // The same book, made again without the form, tells the pages.
    const reports::PackResult book =
        reports::preparePack(p.fixture.env(), {1, QStringLiteral("2005"), QStringLiteral("2010")});
    QVERIFY(book.ran);
    const QString info = test::toolOutput(QStringLiteral("pdfinfo"), {p.pdf()});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(book.book->pageCount()))),
             qPrintable(info));
    // Page 2 of the PDF, with its layout kept, is the contents page.
    const QStringList lines =
        test::toolOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                          QStringLiteral("2"), p.pdf(), QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    QVERIFY(lines.filter(QStringLiteral("CONTENTS")).size() == 1);
    const std::vector<reports::BookSection>& sections = book.book->sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const QStringList line = lines.filter(sections[i].name);
      QVERIFY2(line.size() == 1, qPrintable(sections[i].name));
      const int page = book.book->firstPageOf(i);
      // A section whose first page is 0 or less must end with the not-entered mark instead of a
      // page number.
      QVERIFY2(line.front().trimmed().endsWith(page > 0 ? QStringLiteral(" %1").arg(page)
                                                        : QLatin1String(reports::kNotEntered)),
               qPrintable(line.front()));
    }

    // With no balance-sheet rows, those two statements have no figures and must be named as left
    // out.
    deleteRows(p.fixture.home().db(), "LIABILITIES", 1);
    deleteRows(p.fixture.home().db(), "ASSETS", 1);
    p.messages.clear();
    // The one scripted answer lets the form replace the existing workbook.
    p.messages.answers = {entry::MsgAnswer::Yes};
    p.makeReport();
    // The second suggestion lies in the folder chosen the first time, under the company's default
    // name.
    QCOMPARE(p.suggested.value(1), p.out.filePath(QStringLiteral("Asha Textiles Ltd - Complete CMA.pdf")));
    // Two messages: the replace question first, then the closing notice.
    QCOMPARE(p.messages.asked.size(), 2);
    QCOMPARE(p.messages.asked.first().text,
             QStringLiteral("%1 is there already.\nReplace it?").arg(QDir::toNativeSeparators(p.xlsx())));
    const QString done = p.messages.last().text;
    QVERIFY2(done.contains(QStringLiteral("Not entered, so left out:\n  Liabilities - Balance Sheet\n"
                                          "  Assets - Balance Sheet")),
             qPrintable(done));
    // The operating statement still has rows, so it is not listed as left out.
    QVERIFY2(!done.contains(QStringLiteral("  Operating Statement")), qPrintable(done));
  }

  // Cancel, pressed while the statements are worked out or while the PDF is
  // written, leaves an earlier file as it was and writes no workbook; so does
  // closing the form (the main window closing). While the report is made
  // nothing but Cancel can be used.
  void cancelLeavesTheFilesAsTheyWere_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("how");
    QTest::addRow("statements, Cancel clicked") << 3 << "click";
    // Two steps before the end is a point taken as PDF writing in this row.
    QTest::addRow("PDF, Escape") << reports::packSteps() - 2 << "escape";
    QTest::addRow("statements, the form closed") << 20 << "close";
  }
  void cancelLeavesTheFilesAsTheyWere() {
    QFETCH(int, step);
    QFETCH(QString, how);
    Pack p;
    const QByteArray earlier("an earlier report");
    {
      QFile f(p.pdf());
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
    }
    p.choose(QStringLiteral("Asha Textiles Ltd"), QStringLiteral("2005"), QStringLiteral("2010"));
    p.find<QCheckBox>("ChkExcel")->setChecked(true);
    bool pressed = false;
    // Connected with the form as context, so the slot is dropped along with the form.
    QObject::connect(p.find<QProgressBar>("PrgPack"), &QProgressBar::valueChanged, p.form.get(), [&](int value) {
      if (value == 1) {
        QVERIFY(p.form->running());
        for (const char* name : {"CmbCName", "CmbFYear", "CmbTYear"}) QVERIFY(!p.find(name)->isEnabled());
        for (const char* name : {"CmdReport", "CmdClose"}) QVERIFY(!p.find<QPushButton>(name)->isEnabled());
        // Enter typed ahead lands on the focused Cancel, and is dropped: the
        // run goes on to the step where Cancel is meant.
        QVERIFY(p.form->focusWidget() == p.find<QPushButton>("CmdCancel"));
        QTest::keyClick(p.find<QPushButton>("CmdCancel"), Qt::Key_Return);
      }
      // The cancel is made once, at the chosen step only.
      if (value != step || pressed) return;
      pressed = true;
      if (how == QLatin1String("escape"))
        QTest::keyClick(p.form.get(), Qt::Key_Escape);
      else if (how == QLatin1String("click"))
        QTest::mouseClick(p.find<QPushButton>("CmdCancel"), Qt::LeftButton);
      else
        p.form->close();
      // The run stops at the step, and a closed form only once stopped.
      QVERIFY(p.form->isVisible());
    });
    p.makeReport();
    QVERIFY(pressed);
    QVERIFY(!p.form->running());
    // Closing hides the form; a click or Escape leaves it open.
    QCOMPARE(p.form->isVisible(), how != QLatin1String("close"));
    // The earlier PDF keeps its bytes, and no workbook or other file appears beside it.
    QCOMPARE(contents(p.pdf()), earlier);
    QCOMPARE(QDir(p.out.path()).entryList(QDir::Files), QStringList{QStringLiteral("cma.pdf")});
    QCOMPARE(p.messages.asked.size(), 1);
    QVERIFY2(p.messages.last().text.contains(QStringLiteral("not written")) ||
                 p.messages.last().text.contains(QStringLiteral("no file was written")),
             qPrintable(p.messages.last().text));
    // One message, saying nothing was written, with no icon.
    QVERIFY(p.messages.last().icon == entry::MsgIcon::None);
    // The bar goes back to 0 and the selection controls are usable again.
    QCOMPARE(p.find<QProgressBar>("PrgPack")->value(), 0);
    QVERIFY(p.find<QPushButton>("CmdReport")->isEnabled() && p.find("CmbCName")->isEnabled());
  }

  // What cannot make a report is refused before the save dialog, or, for a
  // file among the program's own, right after it; nothing is written.
  void refusals_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("intoData");
    QTest::addColumn<QString>("message");  // none: the refusal of a protected path
    QTest::addRow("no company") << ""
                                << "2005"
                                << "2010" << false << reports::kSelectMessage;
    QTest::addRow("no to year") << "Asha Textiles Ltd"
                                << "2005"
                                << "" << false << reports::kSelectMessage;
    QTest::addRow("no operating statement") << "Bharat Castings Pvt Ltd"
                                            << ""
                                            << "" << false << reports::kNoRecordMessage;
    QTest::addRow("from after to") << "Asha Textiles Ltd"
                                   << "2009"
                                   << "2006" << false << "From Year must not be greater than To Year";
    QTest::addRow("into the Data folder") << "Asha Textiles Ltd"
                                          << "2005"
                                          << "2006" << true << QString();
  }
  void refusals() {
    QFETCH(QString, company);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, intoData);
    QFETCH(QString, message);
    Pack p;
    // Company 2 loses its operating statement, which the "no operating statement" row relies on.
    deleteRows(p.fixture.home().db(), "OPRSTAT", 2);
    // Points the dialog's answer into the program's Data folder, refused only after the dialog is
    // shown.
    if (intoData) p.answer = p.fixture.home().path() + QStringLiteral("/Data/cma.pdf");
    p.choose(company, from, to);
    p.makeReport();
    // Exactly one message: the row's text, or the protected-path refusal for the answered path.
    QCOMPARE(p.messages.texts(), QStringList{message.isEmpty() ? data::protectedPathMessage(p.answer) : message});
    // The save dialog is reached only in the Data folder case; every other refusal comes before
    // it.
    QCOMPARE(p.suggested.size(), intoData ? 1 : 0);
    QVERIFY(!QFile::exists(p.answer));
    // No file of any kind is written to the output folder.
    QVERIFY(QDir(p.out.path()).isEmpty());
    QCOMPARE(p.find<QProgressBar>("PrgPack")->value(), 0);
  }
};

FC_TEST_MAIN(TestCmaPackForm)
#include "tst_cma_pack_form.moc"
