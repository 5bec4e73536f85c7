/*
 * Drives the break-even analysis from its Output menu entry to the result window and its print
 * preview, against one fixture company whose operating-statement figures each test sets first.
 * Screens builds a temporary home, the main window with every screen registered, and the shipped
 * templates; set() writes one year's figures and run() then picks the company and a year range and
 * presses Show Report. The tests read the result form's labels, its page menus and year frames,
 * and the text items of the first preview page.
 */
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "app/main_form.h"
#include "app/screens.h"
#include "output/be_report_form.h"
#include "output/report_form.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_document.h"
#include "support/fixture_company.h"
#include "support/scripted_messages.h"
#include "support/shipped_templates.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Operating statement figures of one year; every other column the break-even
// analysis reads is 0.
struct YearFigures {
  // Fields follow the order of the placeholders set() binds, year last for its WHERE clause.
  int year;
  double netSales, closingProcess, openingProcess, closingGoods, openingGoods, rawMaterials, manufacturing, selling,
      general, interest;
};

}  // namespace

// Lets QTest::addColumn and QFETCH carry YearFigures as a data-driven column.
Q_DECLARE_METATYPE(YearFigures)

namespace {

// Everything one test stands on; members are destroyed in reverse, so the main window goes before
// the temporary home and its database.
struct Screens {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;

  // The projection years become the fixture company's noofyear; the page tests pass 10 and choose
  // ranges of up to ten years from 2007.
  explicit Screens(int projectionYears = 3) {
    test::FixtureCompany company;
    company.noofyear = projectionYears;
    test::insertCompanies(home.db(), {company});
    test::copyShippedTemplates(home.path());
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    app::registerScreens(*main);
    main->show();
  }
  // Only changes a row already in OPRSTAT: the actual (AMTPER 'A') row of company 1 for f.year.
  void set(const YearFigures& f) const {
    QSqlQuery q(home.db());
    q.prepare(
        QStringLiteral("UPDATE OPRSTAT SET TOTAL2 = ?, Cls_Stk_Process = ?, Op_Stk_Process = ?, "
                       "Cls_Stk_Goods = ?, Op_Stk_Goods = ?, TOTAL4 = ?, TOTAL6 = ?, Selling = ?, Gen_Exp = ?, "
                       "Interest = ? WHERE cmpno = 1 AND year1 = ? AND AMTPER = 'A'"));
    // Values bind by position, so this list must keep the column order of the statement, with the
    // year last for year1.
    for (double v : {f.netSales, f.closingProcess, f.openingProcess, f.closingGoods, f.openingGoods, f.rawMaterials,
                     f.manufacturing, f.selling, f.general, f.interest, double(f.year)})
      q.addBindValue(v);
    QVERIFY(q.exec());
  }
  // The selection screen from its menu entry, the company and range chosen, Show Report.
  output::BeReportForm* run(const QString& from, const QString& to) {
    // A missing result window comes back as nullptr, so each test checks it before use.
    main->menuAction(QStringLiteral("mnubreakeven"))->trigger();
    auto* form = main->findChild<output::ReportForm*>(QStringLiteral("FrmRepBreakEven"));
    if (!form) return nullptr;
    auto* company = form->findChild<QComboBox*>(QStringLiteral("CmbCName"));
    // Return commits the typed name as if the user chose it from the list.
    company->setEditText(QStringLiteral("Asha Textiles Ltd"));
    QTest::keyClick(company->lineEdit(), Qt::Key_Return);
    for (auto [name, year] : {std::pair{"CmbFYear", from}, std::pair{"CmbTYear", to}}) {
      auto* combo = form->findChild<QComboBox*>(QLatin1String(name));
      // Years are matched on their item data; a year not in the list gives index -1 and leaves the
      // combo with no choice.
      combo->setCurrentIndex(combo->findData(year));
    }
    form->findChild<QPushButton*>(QStringLiteral("CmdReport"))->click();
    return main->findChild<output::BeReportForm*>(QStringLiteral("FrmBEReport"));
  }
};

// Labels are named name_column, e.g. LblA_0 for the first year; a missing label reads "<missing>"
// so a failed QCOMPARE shows that instead of crashing.
QString label(const QWidget* w, const char* name, int column) {
  const auto* l = w->findChild<QLabel*>(QLatin1String(name) + QLatin1Char('_') + QString::number(column));
  return l ? l->text() : QStringLiteral("<missing>");
}

}  // namespace

class TestBreakEvenScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Worked by hand: PV = net sales + closing - opening stocks; B = raw
  // materials; D = manufacturing - raw materials + selling + general + interest;
  // F = D x A / C with a zero contribution taken as 1.
  void figuresOfEachYear_data() {
    QTest::addColumn<YearFigures>("figures");
    QTest::addColumn<QStringList>("values");  // A, B, C, D, E, F
    QTest::addColumn<QStringList>("shares");  // % of PV of B to F
    // Traced: A = 1000; D = 750 - 600 + 50 + 30 + 20 = 250; C = 1000 - 600 = 400; E = 400 - 250 =
    // 150; F = 250 x 1000 / 400 = 625, which is 62.5% of PV.
    QTest::addRow("worked") << YearFigures{2007, 1000, 0, 0, 0, 0, 600, 750, 50, 30, 20}
                            << QStringList{"1000.00", "600.00", "400.00", "250.00", "150.00", "625.00"}
                            << QStringList{"60", "40", "25", "15", "62.5"};
    // A = 1000 + 50 + 40 - 30 - 20 = 1040, all taken by raw materials, so C = 0 and F = 100 x 1040
    // / 1 = 104000, or 10000% of PV; 100 / 1040 rounds to 9.62.
    QTest::addRow("stocks, zero contribution")
        << YearFigures{2008, 1000, 50, 30, 40, 20, 1040, 1140, 0, 0, 0}
        << QStringList{"1040.00", "1040.00", "0.00", "100.00", "-100.00", "104000.00"}
        << QStringList{"100", "0", "9.62", "-9.62", "10000"};
    // With PV 0 every share shows " - " instead of a division by zero, and F = 10 x 0 / 1 = 0.
    QTest::addRow("no production") << YearFigures{2009, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0}
                                   << QStringList{"0.00", "0.00", "0.00", "10.00", "-10.00", "0.00"}
                                   << QStringList{" - ", " - ", " - ", " - ", " - "};
  }
  // A one-year range puts the year in column 0, the only column read.
  void figuresOfEachYear() {
    QFETCH(YearFigures, figures);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shares);
    Screens s;
    s.set(figures);
    const QString year = QString::number(figures.year);
    output::BeReportForm* result = s.run(year, year);
    QVERIFY(result);
    QCOMPARE(result->windowTitle(), QStringLiteral("Break - Even Analysis"));
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("LblCmpName"))->text(), QStringLiteral("Asha Textiles Ltd"));
    QVERIFY(label(result, "LblYear", 0).startsWith(year + QLatin1Char('-')));
    const char* valueLabels[] = {"LblA", "LblB", "LblC", "LblD", "LblE", "LblF"};
    const char* shareLabels[] = {"LblPVB", "LblPVC", "LblPVD", "LblPVE", "LblPVF"};
    for (int i = 0; i < 6; ++i) QCOMPARE(label(result, valueLabels[i], 0), values[i]);
    for (int i = 0; i < 5; ++i) QCOMPARE(label(result, shareLabels[i], 0), shares[i]);
  }

  void pagesFollowTheYears_data() {
    QTest::addColumn<int>("years");
    QTest::addColumn<QList<bool>>("menus");  // second, third, fourth page
    // From these rows, four years open a second page and seven a third, so each page holds three
    // years.
    QTest::addRow("3 years") << 3 << QList<bool>{false, false, false};
    QTest::addRow("4 years") << 4 << QList<bool>{true, false, false};
    QTest::addRow("7 years") << 7 << QList<bool>{true, true, false};
    QTest::addRow("10 years") << 10 << QList<bool>{true, true, true};
  }
  void pagesFollowTheYears() {
    QFETCH(int, years);
    QFETCH(QList<bool>, menus);
    Screens s(10);
    // The range runs from 2007 to the year that gives exactly `years` rows.
    output::BeReportForm* result = s.run(QStringLiteral("2007"), QString::number(2007 + years - 1));
    QVERIFY(result);
    QCOMPARE(result->rowCount(), years);
    const char* names[] = {"MNUSECONDPG", "MNUTHIRDPG", "MNUFOURTHPG"};
    for (int i = 0; i < 3; ++i) QCOMPARE(result->findChild<QAction*>(QLatin1String(names[i]))->isVisible(), menus[i]);
    // Frames of years past the first three are hidden even when those years exist, because page 1
    // is shown.
    for (int c = 0; c < output::BeReportForm::kColumns; ++c)
      QCOMPARE(result->findChild<QFrame*>(QStringLiteral("FraY_%1").arg(c))->isVisibleTo(result),
               c < years && c < 3);  // page 1 only
    result->findChild<QAction*>(QStringLiteral("MNUSECONDPG"))->trigger();
    // Choosing the second page swaps frame FRA1 for FRA2.
    QVERIFY(!result->findChild<QFrame*>(QStringLiteral("FRA1"))->isVisibleTo(result));
    QVERIFY(result->findChild<QFrame*>(QStringLiteral("FRA2"))->isVisibleTo(result));
  }

  // PRINT puts the same figures on a page for the bank, through the preview.
  void printRendersTheResult() {
    Screens s;
    // The "worked" figures, so the preview must hold 625.00 and 62.50.
    s.set({2007, 1000, 0, 0, 0, 0, 600, 750, 50, 30, 20});
    output::BeReportForm* result = s.run(QStringLiteral("2007"), QStringLiteral("2009"));
    QVERIFY(result);
    // Showing the result told the readiness check's failures of the fixture; printing asks nothing more.
    s.messages.clear();
    result->findChild<QAction*>(QStringLiteral("MNUPRINT"))->trigger();
    QVERIFY2(s.messages.asked.isEmpty(), qPrintable(s.messages.texts().join(QLatin1Char('\n'))));
    auto* preview = qobject_cast<reports::PreviewWindow*>(result->preview());
    QVERIFY(preview);
    QStringList texts;
    for (const reports::PageItem& item : preview->document().page(0).items) texts << item.text;
    QVERIFY(texts.contains(QStringLiteral("Asha Textiles Ltd")));
    QVERIFY(texts.contains(QStringLiteral("BREAK - EVEN ANALYSIS")));
    QVERIFY(texts.contains(QStringLiteral("625.00")));
    QVERIFY(texts.contains(QStringLiteral("62.50")));
    // 2007 to 2009 gives three year columns in the report grid.
    QCOMPARE(preview->document().grid().data.columns.size(), std::size_t(3));
    delete preview;
  }
};

FC_TEST_MAIN(TestBreakEvenScreen)
#include "tst_break_even_screen.moc"
