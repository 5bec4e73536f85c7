// FrmExtraInfo driven as a user drives it: the one-off figures and the figures
// of each year saved and reloaded by year, the accounting period and negative
// figures refused, and the statements and the print reading what was typed.
#include <QLabel>
#include <QSqlQuery>
#include <QStackedWidget>

#include "core/numbers.h"
#include "core/statements/extra_info.h"
#include "core/statements/year_rows.h"
#include "data/row.h"
#include "input/extra_info_form.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/report_job.h"
#include "screen_fixture.h"
#include "support/fixture_company.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct ExtraFixture : test::ScreenFixture {
  ExtraFixture() : ScreenFixture(input::createExtraInfo) {}
  input::ExtraInfoForm* form() const { return static_cast<input::ExtraInfoForm*>(screen.data()); }
  void save(const char* table, const core::Record& r) const {
    data::YearlyTable(ctx.db, QLatin1String(table)).save({data::toRow(r)});
  }
  // Stored as the screen stores it; the period and the capacity value of the year.
  void storeYear(int cmpno, int year, double period, double icvalue, double netsales) const {
    namespace st = core::statements;
    save("ExtraInfo",
         st::extraInfoRow(st::extraInformation(), {netsales, 0}, {icvalue, 0, 0, 0, period}, cmpno, year, 2007));
  }
  QMap<int, data::Row> byYear(int cmpno) const {
    QMap<int, data::Row> m;
    for (const data::Row& r : rows("ExtraInfo", cmpno)) m.insert(int(r.number(QStringLiteral("year1"))), r);
    return m;
  }
};

QString cellName(const char* figure, int k) {
  return QStringLiteral("Txt%1_%2").arg(QLatin1String(figure)).arg(k);
}

}  // namespace

class TstExtraInfo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void savedAndReloadedByYear_data();
  void savedAndReloadedByYear();
  void accountingPeriodRefused_data();
  void accountingPeriodRefused();
  void negativeFigureRefusedWhenLeft();
  void wholeUnits_data();
  void wholeUnits();
  void pagesOfColumns();
  void statementsAndPrintReadTheTypedFigures();
};

void TstExtraInfo::savedAndReloadedByYear_data() {
  QTest::addColumn<int>("cmptype");
  QTest::addColumn<bool>("storedBefore");  // rows of 2008 and of 2003 (no column) stored before
  QTest::addColumn<QList<int>>("years");   // years written by the screen
  QTest::addColumn<int>("first");          // first saved column
  QTest::addRow("existing company, no rows") << 1 << false << QList<int>{2005, 2006, 2007, 2008, 2009, 2010} << 0;
  QTest::addRow("new company, no rows") << 2 << false << QList<int>{2007, 2008, 2009, 2010} << 2;
  QTest::addRow("existing company, rows by year") << 1 << true << QList<int>{2005, 2006, 2007, 2008, 2009, 2010} << 0;
}

void TstExtraInfo::savedAndReloadedByYear() {
  QFETCH(int, cmptype);
  QFETCH(bool, storedBefore);
  QFETCH(QList<int>, years);
  QFETCH(int, first);
  ExtraFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, cmptype);
  if (storedBefore) {
    f.storeYear(1, 2008, 9, 777, 111);
    f.storeYear(1, 2003, 3, 333, 111);  // a year the screen has no column for
  }
  f.open(1);
  for (int k = 0; k < input::ExtraInfoForm::kColumns; ++k)
    QCOMPARE(!f.cell(cellName("ICValue", k))->isHidden(), k >= first && k <= 5);
  // The stored row of 2008 sits in the column of 2008, whatever its place among the rows.
  QCOMPARE(f.cell(cellName("ICValue", 3))->text(), storedBefore ? QStringLiteral("777.00") : QString());
  QCOMPARE(f.cell(cellName("ACPeriod", 3))->text(), storedBefore ? QStringLiteral("9.00") : QStringLiteral("12.00"));
  // Every year without a row starts at twelve months.
  QCOMPARE(f.cell(cellName("ACPeriod", 4))->text(), QStringLiteral("12.00"));
  QCOMPARE(f.button("CmdEdit")->isEnabled(), storedBefore);
  QCOMPARE(f.cell(QStringLiteral("TxtNetSales"))->isReadOnly(), storedBefore);
  if (storedBefore) f.button("CmdEdit")->click();

  f.type(QStringLiteral("TxtNetSales"), QStringLiteral("900+50"));
  QCOMPARE(f.cell(QStringLiteral("TxtNetSales"))->text(), QStringLiteral("950.00"));
  f.type(QStringLiteral("TxtOpStk"), QStringLiteral("20"));
  f.type(cellName("ICValue", 2), QStringLiteral("2000"));
  f.type(cellName("ACPeriod", 2), QStringLiteral("6"));
  f.type(cellName("DomSales", 5), QStringLiteral("0"));
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Want to Save ?")});

  QMap<int, data::Row> stored = f.byYear(1);
  QList<int> written = stored.keys();
  written.removeAll(2003);
  QCOMPARE(written, years);
  for (int y : years) {
    const data::Row& r = stored[y];
    QCOMPARE(r.number(QStringLiteral("netsales")), 950.0);  // the one-off figures go into every row
    QCOMPARE(r.number(QStringLiteral("opstk")), 20.0);
    QCOMPARE(r.number(QStringLiteral("acperiod")), y == 2007 ? 6.0 : y == 2008 && storedBefore ? 9.0 : 12.0);
    QCOMPARE(r.text(QStringLiteral("AYEAR")), QString::fromStdString(core::periodText(y, 2007)));
  }
  QCOMPARE(stored[2007].number(QStringLiteral("icvalue")), 2000.0);
  QCOMPARE(stored[2008].number(QStringLiteral("icvalue")), storedBefore ? 777.0 : 0.0);
  if (storedBefore) {
    QCOMPARE(stored[2003].number(QStringLiteral("netsales")), 111.0);  // left untouched
    QCOMPARE(stored[2003].number(QStringLiteral("acperiod")), 3.0);
  }
  QVERIFY(f.cell(cellName("ICValue", 2))->isReadOnly());
  QVERIFY(f.button("CmdEdit")->isEnabled());
  QVERIFY(!f.button("CmdSave")->isEnabled());

  // Reopened: the figures come back; a second save rewrites the rows in place.
  f.open(1);
  QCOMPARE(f.cell(QStringLiteral("TxtNetSales"))->text(), QStringLiteral("950.00"));
  QCOMPARE(f.cell(cellName("ICValue", 2))->text(), QStringLiteral("2000.00"));
  QCOMPARE(f.cell(cellName("ACPeriod", 2))->text(), QStringLiteral("6.00"));
  QVERIFY(f.cell(cellName("ACPeriod", 2))->isReadOnly());
  f.button("CmdEdit")->click();
  f.type(cellName("ACPeriod", 2), QStringLiteral("9"));
  f.button("CmdSave")->click();
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(years.size() + (storedBefore ? 1 : 0)));
  QCOMPARE(f.byYear(1)[2007].number(QStringLiteral("acperiod")), 9.0);
}

void TstExtraInfo::accountingPeriodRefused_data() {
  QTest::addColumn<QString>("typed");
  QTest::addRow("zero") << "0";
  QTest::addRow("more than a year") << "13";
  QTest::addRow("part of a month") << "6.5";
  QTest::addRow("emptied") << "";
}

void TstExtraInfo::accountingPeriodRefused() {
  QFETCH(QString, typed);
  ExtraFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.type(cellName("ICValue", 0), QStringLiteral("100"));
  f.type(cellName("ACPeriod", 3), typed);
  f.button("CmdSave")->click();
  QCOMPARE(
      f.messages.texts(),
      QStringList{QStringLiteral("The accounting period of 2008-2009 must be a whole number of months from 1 to 12.")});
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(0));
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(cellName("ACPeriod", 3)));
  QVERIFY(!f.cell(cellName("ACPeriod", 3))->isReadOnly());
  QCOMPARE(f.cell(cellName("ICValue", 0))->text(), QStringLiteral("100.00"));  // nothing typed is lost
  // Corrected, it saves; closing asks nothing more.
  f.messages.clear();
  f.type(cellName("ACPeriod", 3), QStringLiteral("12"));
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Want to Save ?")});
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(6));
}

void TstExtraInfo::negativeFigureRefusedWhenLeft() {
  ExtraFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  f.open(1);
  f.type(cellName("ICValue", 2), QStringLiteral("50-80"));
  QTRY_COMPARE(f.messages.texts(),
               QStringList{QStringLiteral("The installed capacity (value) of 2007-2008 cannot be negative.")});
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(cellName("ICValue", 2)));
  QCOMPARE(f.cell(cellName("ICValue", 2))->text(), QStringLiteral("-30.00"));
  // Still there on Save: refused again, nothing written.
  f.messages.clear();
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.texts(),
           QStringList{QStringLiteral("The installed capacity (value) of 2007-2008 cannot be negative.")});
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(0));
  // Closing with the refused figure asks to save, is refused, and stays open.
  f.messages.clear();
  f.messages.answers = {entry::MsgAnswer::Yes};
  QVERIFY(!f.screen->close());
  QCOMPARE(f.messages.texts().size(), 2);
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(0));
}

void TstExtraInfo::wholeUnits_data() {
  QTest::addColumn<int>("figr");
  QTest::addColumn<QString>("shown");
  QTest::addRow("two decimals") << 1 << "124.50";
  QTest::addRow("whole units, half to even") << 2 << "124";
}

void TstExtraInfo::wholeUnits() {
  QFETCH(int, figr);
  QFETCH(QString, shown);
  ExtraFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  data::CompanyTable(f.ctx.db).saveOptions(1, 1, 1, 1, figr);
  f.open(1);
  f.type(cellName("DomSales", 1), QStringLiteral("100+50-25.5"));
  QCOMPARE(f.cell(cellName("DomSales", 1))->text(), shown);
}

// Fifteen columns on three pages of six: the page buttons, and Enter in the
// accounting period moving on to the next column, across pages and from the
// last column back to the first.
void TstExtraInfo::pagesOfColumns() {
  ExtraFixture f;
  test::addCompany(f.ctx.db, 1, QStringLiteral("Fifteen"), 12, 2007, 1);
  test::addCompany(f.ctx.db, 2, QStringLiteral("Six"), 3, 2007, 1);
  f.open(1);
  for (const char* b : {"CmdN1", "CmdB2", "CmdN2", "CmdB3"}) QVERIFY2(!f.button(b)->isHidden(), b);
  QCOMPARE(f.form()->yearLabel(14)->text(), QStringLiteral("2019-2020"));
  const struct { int from, toColumn, toPage; } moves[] = {{4, 5, 0}, {5, 6, 1}, {11, 12, 2}, {14, 0, 0}};
  for (const auto& m : moves) {
    f.form()->pages()->setCurrentIndex(m.from / 6);
    f.type(cellName("ACPeriod", m.from), QStringLiteral("12"));
    QTRY_COMPARE(QApplication::focusWidget(), f.cell(cellName("ICValue", m.toColumn)));
    QCOMPARE(f.form()->pages()->currentIndex(), m.toPage);
  }
  // Six columns: one page, no page buttons; the last column keeps the focus.
  f.open(2);
  for (const char* b : {"CmdN1", "CmdB2", "CmdN2", "CmdB3"}) QVERIFY2(f.button(b)->isHidden(), b);
  f.type(cellName("ACPeriod", 5), QStringLiteral("12"));
  QTRY_COMPARE(QApplication::focusWidget(), f.cell(cellName("ACPeriod", 5)));
}

// The fixture company without extra information; the screen gives it a
// six-month current year and an installed capacity, and the calculation
// area, the break-even analysis and the extra-information print follow.
void TstExtraInfo::statementsAndPrintReadTheTypedFigures() {
  ExtraFixture f;
  test::FixtureCompany company;
  test::insertCompanies(f.ctx.db, {company});
  QSqlQuery(f.ctx.db).exec(QStringLiteral("DELETE FROM ExtraInfo"));
  test::copyShippedTemplates(f.home.path());
  const test::FixtureRows fixture = test::fixtureRows(company);
  f.open(1);
  f.type(QStringLiteral("TxtNetSales"), QStringLiteral("900"));
  f.type(cellName("ICValue", 2), QStringLiteral("4321"));
  f.type(cellName("ICQuantity", 2), QStringLiteral("500"));
  f.type(cellName("ACPeriod", 2), QStringLiteral("6"));
  f.button("CmdSave")->click();
  QCOMPARE(f.rows("ExtraInfo", 1).size(), size_t(6));

  const reports::ReportEnvironment env{f.ctx.db, f.home.path()};
  auto run = [&env](const char* name) {
    const reports::ReportSettings* s = reports::findReport(QLatin1String(name));
    return reports::runReport(env, *s, {1, QStringLiteral("2007"), QStringLiteral("2008")});
  };
  const reports::JobResult calcArea = run("calcarea");
  QVERIFY(calcArea.ran);
  // Indigenous raw materials: the year-end stock over the consumption of the period.
  auto rawMonths = [&](int year, double period) {
    const core::Record& op = core::rowOrEmpty(fixture.oprstat, year);
    const core::Record& as = core::rowOrEmpty(fixture.assets, year);
    return core::roundHalfEven(as.number("RawInd") * period / op.number("raw_ind"), 2);
  };
  QMap<int, double> months;
  for (const core::Record& r : *calcArea.records->table(QStringLiteral("SACalArea")))
    months.insert(static_cast<int>(r.number("year1")), r.number("F6"));
  QCOMPARE(months.value(2007), rawMonths(2007, 6));
  QCOMPARE(months.value(2008), rawMonths(2008, 12));

  const reports::JobResult breakEven = run("breakeven");
  QVERIFY(breakEven.ran);
  bool found = false;
  for (const core::Record& r : *breakEven.records->table(QStringLiteral("BreakEven"))) {
    if (!QString::fromStdString(r.text("year1")).startsWith(QStringLiteral("2007-"))) continue;
    found = true;
    QCOMPARE(r.number("icvalue"), 4321.0);
    QCOMPARE(r.number("icquantity"), 500.0);
    QCOMPARE(r.number("A%"), 100.0 * (r.number("A") * 12 / 6) / 4321);
  }
  QVERIFY(found);

  const reports::JobResult print = run("extrainfo");
  QVERIFY(print.ran);
  reports::ReportEngine engine(f.home.path(), print.records);
  engine.setReportFileName(print.templatePath);
  engine.setSelectionFormula(print.selectionFormula);
  engine.setWindowTitle(print.title);
  const reports::PreparedReport prepared = engine.prepare();
  QVERIFY2(prepared.document, qPrintable(prepared.error));
  QStringList texts;
  for (const reports::PageItem& item : prepared.document->page(0).items) texts << item.text;
  QVERIFY2(texts.contains(QStringLiteral("4,321.00")), qPrintable(texts.join(QLatin1Char('|'))));
  QVERIFY(texts.contains(QStringLiteral("6.00")));
  QVERIFY(texts.contains(QStringLiteral("2007-2008 Curr Year")));
}

FC_TEST_MAIN(TstExtraInfo)
#include "tst_extra_info.moc"
