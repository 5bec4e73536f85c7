// FrmNormsPeak, out of the menus' reach but registered: the norms column and
// one peak column per projected year, rows rewritten in place by year, Delete,
// and the norms print on what the screen stored.
#include <QSqlQuery>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/row.h"
#include "input/extra_info_form.h"
#include "input/norms_peak_form.h"
#include "reports/jobs/report_job.h"
#include "screen_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

QString cellName(const char* figure, int index) {
  return QStringLiteral("Txt%1_%2").arg(QLatin1String(figure)).arg(index);
}

QMap<QString, data::Row> byYear(const test::ScreenFixture& f) {
  QMap<QString, data::Row> m;
  for (const data::Row& r : f.rows("NormPeak", 1)) m.insert(r.text(QStringLiteral("year")), r);
  return m;
}

}  // namespace

class TstNormsPeak : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void savedUpdatedInPlaceAndDeleted();
  void failedReadOffersNothingToSave_data();
  void failedReadOffersNothingToSave();
  void reachableOnlyByName();
};

void TstNormsPeak::savedUpdatedInPlaceAndDeleted() {
  test::ScreenFixture f(input::createNormsPeak);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 5, 2007, 1);
  core::Record assets;
  for (auto [name, v] : std::initializer_list<std::pair<const char*, core::Value>>{
           {"cmpno", 1.0}, {"year1", 2009.0}, {"AMTPER", std::string("A")}, {"netwcap", 321.0}})
    assets.set(name, v);
  data::YearlyTable(f.ctx.db, QStringLiteral("ASSETS")).save({data::toRow(assets)});
  f.open(1);
  // The norms column and the years 2008 to 2012 on two pages.
  for (int index = 0; index < input::NormsPeakForm::kCellColumns; ++index)
    QCOMPARE(f.cell(cellName("RawImp", index))->isHidden(), index > 5);
  QVERIFY(!f.button("CmdN1")->isHidden());
  QVERIFY(f.button("CmdN2")->isHidden());
  QCOMPARE(static_cast<input::NormsPeakForm*>(f.screen.data())->yearLabel(0)->text(), QStringLiteral("2008-2009"));
  // With FC_SHOTS set to a folder, the screen is saved there to be looked at.
  if (const QString dir = qEnvironmentVariable("FC_SHOTS"); !dir.isEmpty())
    f.screen->grab().save(dir + QStringLiteral("/FrmNormsPeak.png"));
  // The peak of 2009 starts from the balance sheet's net working capital.
  QCOMPARE(f.cell(cellName("NetWC", 2))->text(), QStringLiteral("321.00"));
  QCOMPARE(f.cell(cellName("NetWC", 1))->text(), QString());

  f.type(cellName("RawImp", 0), QStringLiteral("2"));
  f.type(cellName("RawImp", 1), QStringLiteral("3"));
  f.button("CmdSave")->click();
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Want to Save ?")});
  QMap<QString, data::Row> stored = byYear(f);
  QCOMPARE(stored.keys(), (QStringList{"2007", "2008", "2009", "2010", "2011", "2012"}));
  QCOMPARE(stored[QStringLiteral("2007")].number(QStringLiteral("rawimp")), 2.0);
  QCOMPARE(stored[QStringLiteral("2008")].number(QStringLiteral("rawimp")), 3.0);
  QCOMPARE(stored[QStringLiteral("2008")].number(QStringLiteral("rawind")), 0.0);  // empty is stored as 0
  QCOMPARE(stored[QStringLiteral("2009")].number(QStringLiteral("netwc")), 321.0);
  QCOMPARE(stored[QStringLiteral("2009")].text(QStringLiteral("AYEAR")), QStringLiteral("2009-2010"));
  QVERIFY(f.cell(cellName("RawImp", 1))->isReadOnly());
  QCOMPARE(f.cell(cellName("RawInd", 1))->text(), QString());  // zero shows empty

  // Reopened and edited: the rows are rewritten where they are, none added.
  f.open(1);
  QCOMPARE(f.cell(cellName("RawImp", 1))->text(), QStringLiteral("3.00"));
  f.button("CmdEdit")->click();
  f.type(cellName("RawImp", 1), QStringLiteral("4"));
  f.button("CmdSave")->click();
  stored = byYear(f);
  QCOMPARE(stored.size(), 6);
  QCOMPARE(f.rows("NormPeak", 1).size(), size_t(6));
  QCOMPARE(stored[QStringLiteral("2008")].number(QStringLiteral("rawimp")), 4.0);
  QCOMPARE(stored[QStringLiteral("2007")].number(QStringLiteral("rawimp")), 2.0);

  // The norms print finds the rows; Delete answered No keeps them, Yes removes them all.
  const reports::ReportEnvironment env{f.ctx.db, f.home.path()};
  const reports::ReportSettings* print = reports::findReport(QStringLiteral("normspeak"));
  QCOMPARE(reports::runReport(env, *print, {1, QStringLiteral("2007"), QStringLiteral("2012")}).rowCount, 6);
  f.messages.clear();
  f.messages.answers = {entry::MsgAnswer::No};
  f.button("CmdDelete")->click();
  QCOMPARE(f.rows("NormPeak", 1).size(), size_t(6));
  f.button("CmdDelete")->click();
  QCOMPARE(f.messages.last().text, QStringLiteral("Do you Really want to DELETE this Record ?"));
  QCOMPARE(f.messages.last().title, QStringLiteral("Delete Record"));
  QCOMPARE(f.rows("NormPeak", 1).size(), size_t(0));
  QCOMPARE(f.cell(cellName("RawImp", 0))->text(), QString());
  QVERIFY(!reports::runReport(env, *print, {1, QStringLiteral("2007"), QStringLiteral("2012")}).ran);
}

Q_DECLARE_METATYPE(std::function<QWidget*(fc::entry::AppContext&)>)

void TstNormsPeak::failedReadOffersNothingToSave_data() {
  QTest::addColumn<std::function<QWidget*(entry::AppContext&)>>("make");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("cell");
  QTest::addRow("norms") << std::function<QWidget*(entry::AppContext&)>(input::createNormsPeak)
                         << QStringLiteral("NormPeak") << QStringLiteral("TxtRawImp_0");
  QTest::addRow("extra information") << std::function<QWidget*(entry::AppContext&)>(input::createExtraInfo)
                                     << QStringLiteral("ExtraInfo") << QStringLiteral("TxtNetSales");
}

// Stored rows the screen cannot read stay as they are: it says so, and its
// cells, Edit and Save stay locked, so nothing typed can replace them.
void TstNormsPeak::failedReadOffersNothingToSave() {
  QFETCH(std::function<QWidget*(entry::AppContext&)>, make);
  QFETCH(QString, table);
  QFETCH(QString, cell);
  test::ScreenFixture f(make);
  test::addCompany(f.ctx.db, 1, QStringLiteral("Acme"), 3, 2007, 1);
  QSqlQuery q(f.ctx.db);
  QVERIFY(q.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable").arg(table)));
  f.open(1);
  QCOMPARE(f.messages.asked.size(), 1);
  QCOMPARE(f.messages.last().icon, entry::MsgIcon::Critical);
  QVERIFY(f.cell(cell)->isReadOnly());
  QVERIFY(!f.button("CmdSave")->isEnabled());
  QVERIFY(!f.button("CmdEdit")->isEnabled());
}

// Its menu entry stays hidden, the extra information's is enabled; both
// screens open by name in the main window.
void TstNormsPeak::reachableOnlyByName() {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  app::MainForm main(test::contextFor(home, messages, state));
  app::registerScreens(main);
  QVERIFY(!main.menuAction(QStringLiteral("mnuNorms"))->isVisible());
  QVERIFY(main.menuAction(QStringLiteral("mnuextrainfo"))->isVisible());
  QVERIFY(main.menuAction(QStringLiteral("mnuextrainfo"))->isEnabled());
  main.menuAction(QStringLiteral("mnuextrainfo"))->trigger();
  QWidget* extra = main.activeScreen();
  QVERIFY(extra);
  QCOMPARE(extra->objectName(), QStringLiteral("FrmExtraInfo"));
  QCOMPARE(extra->windowTitle(), QStringLiteral("EXTRA INFORMATION"));
  QVERIFY(extra->close());
  QWidget* norms = main.openScreen(QStringLiteral("FrmNormsPeak"));
  QVERIFY(norms);
  QCOMPARE(norms->windowTitle(), QStringLiteral("NORMS & PEAK LEVEL REQUIREMENTS"));
}

FC_TEST_MAIN(TstNormsPeak)
#include "tst_norms_peak.moc"
