#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_form.h"
#include "app/screens.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_document.h"
#include "output/report_form.h"
#include "reports/jobs/report_job.h"
#include "support/test_context.h"
#include "support/report_fixture.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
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
    combo("CmbFYear")->setCurrentIndex(combo("CmbFYear")->findText(from));
    combo("CmbTYear")->setCurrentIndex(combo("CmbTYear")->findText(to));
  }
  void showReport() { form->findChild<QPushButton*>(QStringLiteral("CmdReport"))->click(); }
};

}  // namespace

class TestReportForm : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void companiesAndYearsFromTheLists() {
    Form f("FrmRepLiabilities");
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Liabilities Report"));
    QCOMPARE(f.items("CmbCName").size(), 2);
    f.choose(QStringLiteral("Asha Textiles Ltd"));
    QCOMPARE(f.items("CmbFYear"), (QStringList{"2005", "2006", "2007", "2008", "2009", "2010"}));
    QCOMPARE(f.items("CmbTYear"), f.items("CmbFYear"));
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
    entry::AppContext ctx{fixture.home().db(), &messages, &state, nullptr, fixture.home().path()};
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
    QCOMPARE(f.items("CmbFYear").first(), QStringLiteral("2006"));  // from the year before the current one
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
