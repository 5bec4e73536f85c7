#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <limits>

#include "app/main_form.h"
#include "app/screens.h"
#include "output/report_form.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_document.h"
#include "reports/jobs/report_job.h"
#include "support/report_fixture.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Form {
  test::ReportFixture fixture;
  test::ScriptedMessages messages;
  entry::AppState state;
  entry::AppContext ctx;
  std::unique_ptr<output::ReportForm> form;

  explicit Form(const char* name, const QString& mode = {}) {
    test::copyShippedTemplates(fixture.home().path());
    ctx = test::contextFor(fixture.home(), messages, state);
    state.OprRepMode = mode;
    state.RatioRepMode = mode;
    state.SenAnaRepMode = mode;
    form = std::make_unique<output::ReportForm>(ctx, QLatin1String(name));
    form->show();
  }
  ~Form() {
    if (form && form->preview()) delete form->preview();
  }
  QComboBox* combo(const char* name) const { return form->findChild<QComboBox*>(QLatin1String(name)); }
  QStringList items(const char* name) const {
    QStringList out;
    for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
    return out;
  }
  void choose(const QString& company) {
    combo("CmbCName")->setEditText(company);
    QTest::keyClick(combo("CmbCName")->lineEdit(), Qt::Key_Return);
  }
  void years(const QString& from, const QString& to) {
    combo("CmbFYear")->setCurrentIndex(combo("CmbFYear")->findData(from));
    combo("CmbTYear")->setCurrentIndex(combo("CmbTYear")->findData(to));
  }
  void showReport() { form->findChild<QPushButton*>(QStringLiteral("CmdReport"))->click(); }

  // The form as the user has it: its window active, so that lists drop down.
  void activate() {
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // A key on an open list, delivered as the platform delivers it: to the
  // list's own window, shortcut override first.
  static void keyOnList(QComboBox* c, Qt::Key key) {
    QWidget* popup = c->view()->window();
    if (QWindow* w = popup->windowHandle())
      QTest::keyClick(w, key);
    else
      QTest::keyClick(c->view(), key);
  }
  // A click on an item of an open list, once the list takes clicks.
  static void clickInList(QComboBox* c, const QString& text) {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex index = c->model()->index(c->findText(text), c->modelColumn());
    QTest::mouseClick(c->view()->viewport(), Qt::LeftButton, {}, c->view()->visualRect(index).center());
  }
  static bool dropped(const QComboBox* c) { return c->view()->isVisible(); }
};

}  // namespace

class TestReportForm : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A form serving several reports picks one by its mode variable, and every
  // report of it names its own mode; a form of one report has no mode to read.
  void everyReportOfAFormIsReachableByItsMode() {
    for (const output::ReportFormSettings& f : output::reportForms()) {
      QStringList modes;
      for (const reports::ReportSettings& s : reports::reportSettings())
        if (QLatin1String(s.form) == QLatin1String(f.form)) modes << QLatin1String(s.mode);
      QVERIFY2(!modes.isEmpty(), f.form);
      if (modes.size() == 1 && modes.front().isEmpty()) {
        QVERIFY2(!f.mode, f.form);
        continue;
      }
      QVERIFY2(f.mode, f.form);
      QVERIFY2(!modes.contains(QString()), f.form);
      QCOMPARE(QSet<QString>(modes.begin(), modes.end()).size(), modes.size());
    }
  }

  void companiesAndYearsFromTheLists() {
    Form f("FrmRepLiabilities");
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Liabilities Report"));
    QCOMPARE(f.items("CmbCName").size(), 2);
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    // Each year reads as the financial year it starts and carries the stored year.
    QCOMPARE(f.items("CmbFYear"),
             (QStringList{"2005-2006", "2006-2007", "2007-2008", "2008-2009", "2009-2010", "2010-2011"}));
    QCOMPARE(f.items("CmbTYear"), f.items("CmbFYear"));
    QCOMPARE(f.combo("CmbFYear")->itemData(2).toString(), QStringLiteral("2007"));
    QCOMPARE(f.state.currentCompany, 1);
    QVERIFY(f.messages.asked.isEmpty());

    // Typed characters never pick a year; Enter moves on.
    QTest::keyClick(f.combo("CmbFYear"), Qt::Key_2);
    QCOMPARE(f.combo("CmbFYear")->currentIndex(), -1);

    // A name that is not in the list is no company: the lists are cleared.
    f.choose(QStringLiteral("No Such Company"));
    QCOMPARE(f.messages.last().text, QStringLiteral("No Record Found ..."));
    QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert .."));
    QVERIFY(f.items("CmbFYear").isEmpty());
  }

  void refusals_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addRow("nothing chosen") << ""
                                    << ""
                                    << "" << reports::kSelectMessage << "Velmora's Alert...";
    QTest::addRow("no to year") << "Asha Textiles Ltd"
                                << "2005"
                                << "" << reports::kSelectMessage << "Velmora's Alert...";
    QTest::addRow("from after to") << "Asha Textiles Ltd"
                                   << "2009"
                                   << "2006" << reports::kNoRecordMessage << "";
  }
  void refusals() {
    QFETCH(QString, company);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Form f("FrmRepAssets");
    if (!company.isEmpty()) f.choose(company);
    f.years(from, to);
    f.showReport();
    QCOMPARE(f.messages.asked.size(), 1);
    QCOMPARE(f.messages.last().text, message);
    QCOMPARE(f.messages.last().title, title);
    QVERIFY(!f.form->preview());
  }

  // The four modes of the operating statement form: each its template and title,
  // shown maximised.
  void modes_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::addRow("R") << "R"
                       << "OPERATING STATEMENT";
    QTest::addRow("G") << "G"
                       << "TREND OF SALES AND OP.PROFIT BEF.INTT";
    QTest::addRow("NP") << "NP"
                        << "TREND OF NET PROFITS";
    QTest::addRow("BS") << "BS"
                        << "BALANCE SHEET:BAR CHART REPRESENTATION";
  }
  void modes() {
    QFETCH(QString, mode);
    QFETCH(QString, title);
    Form f("FrmRepOpr", mode);
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.years(QStringLiteral("2005"), QStringLiteral("2010"));
    f.showReport();
    QVERIFY2(f.messages.asked.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    auto* preview = qobject_cast<reports::PreviewWindow*>(f.form->preview());
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), title);
    QVERIFY(preview->windowState() & Qt::WindowMaximized);
    QVERIFY(preview->pageCount() >= 1);
    QVERIFY(f.form->isVisible());  // the form stays open
  }

  // The menu entries of the prints and charts open the report form in their mode.
  void menuEntriesOpenTheForm_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mode");
    QTest::addRow("operating statement") << "mnurepos"
                                         << "FrmRepOpr"
                                         << "OPERATING STATEMENT"
                                         << "R";
    QTest::addRow("sales chart") << "mnuSales"
                                 << "FrmRepOpr"
                                 << "TREND OF SALES AND OP.PROFIT BEF.INTT"
                                 << "G";
    QTest::addRow("net profit chart") << "mnuNetProfit"
                                      << "FrmRepOpr"
                                      << "TREND OF NET PROFITS"
                                      << "NP";
    QTest::addRow("balance sheet chart") << "mnuBSheet"
                                         << "FrmRepOpr"
                                         << "BALANCE SHEET"
                                         << "BS";
    QTest::addRow("liabilities") << "mnureplia"
                                 << "FrmRepLiabilities"
                                 << "Liabilities Report"
                                 << "";
    QTest::addRow("assets") << "mnurepas"
                            << "FrmRepAssets"
                            << "Assets Report"
                            << "";
    QTest::addRow("extra information") << "mnurepextrainfo"
                                       << "FrmRepExtraInfo"
                                       << "Extra Information"
                                       << "";
  }
  void menuEntriesOpenTheForm() {
    QFETCH(QString, entry);
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(QString, mode);
    test::ReportFixture fixture;
    test::ScriptedMessages messages;
    entry::AppState state;
    const entry::AppContext ctx = test::contextFor(fixture.home(), messages, state);
    app::MainForm main(ctx);
    app::registerScreens(main);
    QAction* action = main.menuAction(entry);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    auto* form = main.findChild<output::ReportForm*>(screen);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(state.OprRepMode, mode.isEmpty() ? QString() : mode);
    QVERIFY(form->settings());
  }

  // Sensitivity analysis hides its years and reports the current year on.
  void sensitivityHidesItsYears() {
    Form f("FrmRepSenAna", QStringLiteral("SA"));
    QVERIFY(f.combo("CmbFYear")->isHidden());
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.showReport();
    QVERIFY2(f.messages.asked.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    auto* preview = qobject_cast<reports::PreviewWindow*>(f.form->preview());
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("SENSITIVITY ANALYSIS"));
  }

  // The bank-finance form checks the range as Enter is pressed in a year list.
  void maximumFinanceChecksTheRangeOnEnter() {
    Form f("FrmRepMaxWC");
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    QCOMPARE(f.items("CmbFYear").first(), QStringLiteral("2006-2007"));  // from the year before the current one
    f.years(QStringLiteral("2009"), QStringLiteral("2007"));
    QTest::keyClick(f.combo("CmbTYear"), Qt::Key_Return);
    QCOMPARE(f.messages.last().text, QStringLiteral("From Year must not be greater than To Year"));
    QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert..."));
    QCOMPARE(f.combo("CmbTYear")->currentIndex(), -1);
  }

  // The company chosen last is the one reported, whatever the text says now.
  void reportsTheCompanyChosenLast() {
    Form f("FrmRepOpr", QStringLiteral("R"));
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.years(QStringLiteral("2005"), QStringLiteral("2007"));
    f.combo("CmbCName")->setEditText(QStringLiteral("Something else"));
    f.showReport();
    auto* preview = qobject_cast<reports::PreviewWindow*>(f.form->preview());
    QVERIFY(preview);
    QCOMPARE(preview->document().grid().data.company.text("cmpname"), std::string("Asha Textiles Ltd"));
    QCOMPARE(preview->document().grid().data.columns.size(), std::size_t(3));
  }

  // The keyboard road: stepping through the company list chooses nothing,
  // Enter chooses and drops the From list down, Enter there takes the
  // highlighted year and drops the To list down, End and Enter take the last
  // year and lead to Show Report, where Enter opens the preview.
  void keyboardRoadThroughTheYearLists() {
    Form f("FrmRepOpr", QStringLiteral("R"));
    f.activate();
    QComboBox* company = f.combo("CmbCName");
    QComboBox* from = f.combo("CmbFYear");
    QComboBox* to = f.combo("CmbTYear");
    auto* report = f.form->findChild<QPushButton*>(QStringLiteral("CmdReport"));
    company->lineEdit()->setFocus();
    QTest::keyClick(company->lineEdit(), Qt::Key_Down);
    QCOMPARE(company->currentText(), QStringLiteral("Asha Textiles Ltd"));
    QVERIFY(f.items("CmbFYear").isEmpty());
    QTest::keyClick(company->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(Form::dropped(from));

    Form::keyOnList(from, Qt::Key_Return);
    QTRY_VERIFY(Form::dropped(to));
    QVERIFY(!Form::dropped(from));
    QCOMPARE(from->currentText(), QStringLiteral("2005-2006"));

    Form::keyOnList(to, Qt::Key_End);
    Form::keyOnList(to, Qt::Key_Return);
    QTRY_VERIFY(report->hasFocus());
    QCOMPARE(to->currentText(), QStringLiteral("2010-2011"));
    QTest::qWait(50);
    QVERIFY(!Form::dropped(from) && !Form::dropped(to));

    QTest::keyClick(report, Qt::Key_Return);
    QVERIFY(qobject_cast<reports::PreviewWindow*>(f.form->preview()));
    QVERIFY(f.messages.asked.isEmpty());
  }

  // Escape closes an open list and the focus stays; the focus a closing list,
  // a message box or another window gives back never drops a list down, only
  // moving in with the keys does.
  void listsNeverTrapTheFocus() {
    Form f("FrmRepLiabilities");
    f.activate();
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    QComboBox* from = f.combo("CmbFYear");
    QTRY_VERIFY(Form::dropped(from));
    Form::keyOnList(from, Qt::Key_Escape);
    QTRY_VERIFY(!Form::dropped(from));
    QVERIFY(from->hasFocus());
    QTest::qWait(50);
    QVERIFY(!Form::dropped(from));
    QCOMPARE(from->currentIndex(), -1);

    const std::vector<std::pair<Qt::FocusReason, bool>> reasons = {{Qt::ActiveWindowFocusReason, false},
                                                                   {Qt::PopupFocusReason, false},
                                                                   {Qt::MouseFocusReason, false},
                                                                   {Qt::TabFocusReason, true},
                                                                   {Qt::BacktabFocusReason, true}};
    for (const auto& [reason, drops] : reasons) {
      f.combo("CmbCName")->setFocus();
      from->setFocus(reason);
      QTest::qWait(50);
      QVERIFY2(Form::dropped(from) == drops, qPrintable(QString::number(reason)));
      from->hidePopup();
    }
  }

  // The mouse road: a company clicked in its list is chosen as Enter chooses
  // it; a clicked year is taken and the focus stays with it; Show Report.
  void mouseRoadThroughTheLists() {
    Form f("FrmRepCAssets");
    f.activate();
    QComboBox* company = f.combo("CmbCName");
    QComboBox* from = f.combo("CmbFYear");
    QComboBox* to = f.combo("CmbTYear");
    company->showPopup();
    QVERIFY(Form::dropped(company));
    Form::clickInList(company, QStringLiteral("Asha Textiles Ltd"));
    QCOMPARE(f.state.currentCompany, 1);
    QCOMPARE(f.items("CmbFYear"), (QStringList{"2006-2007", "2007-2008", "2008-2009", "2009-2010", "2010-2011"}));
    QTRY_VERIFY(Form::dropped(from));

    Form::clickInList(from, QStringLiteral("2007-2008"));
    QCOMPARE(from->currentText(), QStringLiteral("2007-2008"));
    QTest::qWait(50);
    QVERIFY(!Form::dropped(from) && !Form::dropped(to));
    to->showPopup();
    Form::clickInList(to, QStringLiteral("2009-2010"));
    QCOMPARE(to->currentText(), QStringLiteral("2009-2010"));
    QTest::mouseClick(f.form->findChild<QPushButton*>(QStringLiteral("CmdReport")), Qt::LeftButton);
    QVERIFY2(f.messages.asked.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    QVERIFY(qobject_cast<reports::PreviewWindow*>(f.form->preview()));
  }

  // Years without the balance sheet or the extra information a report reads
  // are named before it runs; No keeps the form as it was.
  void missingInputsAreNamedFirst() {
    Form f("FrmRepFundsFlow");
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.years(QStringLiteral("2006"), QStringLiteral("2010"));
    f.messages.answers = {entry::MsgAnswer::No};
    f.showReport();
    QCOMPARE(f.messages.asked.size(), 1);
    QCOMPARE(f.messages.last().buttons, entry::MsgButtons::YesNo);
    QCOMPARE(f.messages.last().text,
             QStringLiteral("No extra information for 2010-2011: the funds-flow figures of that year will be 0.\n\n"
                            "Show the report all the same?"));
    QVERIFY(!f.form->preview());
    f.showReport();
    QVERIFY(qobject_cast<reports::PreviewWindow*>(f.form->preview()));

    // Without assets for the last two years, the bank-finance print of those
    // years has nothing to stand on, and its refusal says why.
    Form maxwc("FrmRepMaxWC");
    QSqlQuery q(maxwc.fixture.home().db());
    q.prepare(QStringLiteral("DELETE FROM ASSETS WHERE cmpno = ? AND year1 >= ?"));
    q.addBindValue(1);
    q.addBindValue(2009);
    QVERIFY(q.exec());
    maxwc.choose(QStringLiteral("Asha Textiles Ltd"));
    maxwc.years(QStringLiteral("2009"), QStringLiteral("2010"));
    maxwc.showReport();
    QCOMPARE(maxwc.messages.texts(),
             QStringList{QStringLiteral("No Record Found........\n\nThe bank-finance figures are worked out from the "
                                        "assets statement, and it has no figures for 2009-2010 and 2010-2011.")});
    maxwc.messages.clear();
    maxwc.years(QStringLiteral("2008"), QStringLiteral("2010"));
    maxwc.showReport();
    QCOMPARE(maxwc.messages.texts().value(0),
             QStringLiteral("No assets for 2009-2010 and 2010-2011: those years are left out of the print.\n\n"
                            "Show the report all the same?"));
    QVERIFY(qobject_cast<reports::PreviewWindow*>(maxwc.form->preview()));
  }

  // A stored figure that is not a number prints empty, and the form says which.
  void nonFiniteFiguresAreNamed() {
    Form f("FrmRepOpr", QStringLiteral("R"));
    QSqlQuery q(f.fixture.home().db());
    q.prepare(QStringLiteral("UPDATE OPRSTAT SET dom_sales = ? WHERE cmpno = 1 AND year1 = 2007 AND AMTPER = 'A'"));
    q.addBindValue(std::numeric_limits<double>::infinity());
    QVERIFY(q.exec());
    QVERIFY(q.numRowsAffected() > 0);
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.years(QStringLiteral("2005"), QStringLiteral("2010"));
    f.showReport();
    QVERIFY(qobject_cast<reports::PreviewWindow*>(f.form->preview()));
    const QString note = f.messages.texts().value(0);
    QVERIFY2(note.startsWith(QStringLiteral("These figures are not numbers")), qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("2007")), qPrintable(note));
  }

  void previewNavigationAndZoom() {
    Form f("FrmRepOpr", QStringLiteral("R"));
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    f.years(QStringLiteral("2005"), QStringLiteral("2010"));
    f.showReport();
    auto* preview = qobject_cast<reports::PreviewWindow*>(f.form->preview());
    QVERIFY(preview);
    QCOMPARE(preview->pageCount(), 2);
    preview->showPage(5);
    QCOMPARE(preview->currentPage(), 1);
    const QSize normal = preview->pageImage(0).size();
    preview->setZoom(2.0);
    QVERIFY(qAbs(preview->pageImage(0).size().width() - normal.width() * 2) <= 2);
    if (!qEnvironmentVariableIsEmpty("FC_SCREENSHOT")) {
      preview->resize(1280, 900);
      preview->setZoom(1.0);
      preview->showPage(0);
      preview->grab().save(qEnvironmentVariable("FC_SCREENSHOT"));
      f.form->grab().save(qEnvironmentVariable("FC_SCREENSHOT") + QStringLiteral(".form.png"));
    }
  }
};

FC_TEST_MAIN(TestReportForm)
#include "tst_report_form.moc"
