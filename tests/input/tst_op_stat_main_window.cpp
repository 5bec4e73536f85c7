// FrmOpStat inside the real main window: opened from its menu, following the
// calculation-mode menu, and the F2 round trip through the company master; the
// liabilities and assets screens likewise.
// With FC_SHOTS set to a folder, the walk-through also saves screenshots there.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <array>
#include <vector>

#include "app/main_form.h"
#include "app/screens.h"
#include "opstat_fixture.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// A screenshot is taken only when FC_SHOTS names a folder; otherwise the call does nothing. The
// short wait lets pending paints finish, and the grab covers the whole top-level window, saved as
// name.png.
void shot(QWidget* w, const char* name) {
  const QString dir = qEnvironmentVariable("FC_SHOTS");
  if (dir.isEmpty()) return;
  QTest::qWait(50);
  w->window()->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The company master as far as this screen needs it: closing it reopens the
// screen it was called from.
class MasterStandIn : public QWidget {
 public:
  explicit MasterStandIn(entry::AppContext& ctx) : ctx_(ctx) {}

 protected:
  // The return screen and the host are copied into the lambda before the close goes on. The
  // deferred call therefore never touches this widget or its context reference. singleShot(0) on
  // qApp runs it once the close has finished.
  void closeEvent(QCloseEvent* e) override {
    const QString back = ctx_.state->returnScreen;
    entry::ScreenHost* host = ctx_.host;
    QTimer::singleShot(0, qApp, [host, back] { host->openScreen(back); });
    QWidget::closeEvent(e);
  }

 private:
  // This holds a reference to the context it was built with, so that context must outlive the
  // widget.
  entry::AppContext& ctx_;
};

}  // namespace

// Each slot builds its own MainFixture, so every test starts with a fresh main window, home folder
// and database.
class TstOpStatMainWindow : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void walkThrough();
  void f2RoundTrip();
  void exitAsksAboutAnEditedStatement();
  void balanceSheetScreens_data();
  void balanceSheetScreens();
};

// home, messages and state are declared before main, so they exist when main is built from them.
// Members are destroyed in reverse order, so main goes first.
struct MainFixture {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;

  MainFixture() {
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    app::registerScreens(*main);
    // The company master is registered as MasterStandIn, so F2 round trips stay inside this test.
    main->registerScreen(QStringLiteral("FrmFirstInfo"), [](entry::AppContext& c) { return new MasterStandIn(c); });
    main->resize(1280, 900);
    main->show();
    main->activateWindow();
    // Activation is awaited so that key clicks reach the window. A failure only warns, leaving
    // each test to fail on its own checks.
    if (!QTest::qWaitForWindowActive(main.get())) qWarning("main window not active");
  }
  // This returns the screen the menu made active, maximized in its MDI sub-window. It returns
  // nullptr when the active screen is not a YearColumnScreen, which callers test with QVERIFY.
  input::YearColumnScreen* openFromMenu(const QString& menu = QStringLiteral("mnuOpt_Stat")) {
    main->menuAction(menu)->trigger();
    auto* w = qobject_cast<input::YearColumnScreen*>(main->activeScreen());
    if (w) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    }
    return w;
  }
};

void TstOpStatMainWindow::walkThrough() {
  MainFixture f;
  test::addCompany(f.home.db(), 1, QStringLiteral("Shree Ganesh Textiles Pvt. Ltd."), 3, 2007, 1);
  auto* w = f.openFromMenu();
  QVERIFY(w);
  QCOMPARE(w->windowTitle(), QStringLiteral("OPERATING STATEMENT"));
  shot(w, "1-choosing");
  test::chooseCompany(w, 1);
  // Each entry gives the text typed into columns 0, 1 and 2. An empty string leaves that cell
  // alone, which the first-character test below checks.
  const std::vector<std::pair<const char*, std::array<const char*, 3>>> figures = {
      {"TxtDom_Sales", {"1200+350-75", "1600", "1800"}},
      {"TxtExp_Sales", {"0.5", "120", "150"}},
      {"TxtOth_Income1", {"25", "30", "35"}},
      {"TxtOth_Income2", {"", "9876543210", ""}},
      {"TxtExc_Duty", {"80", "95", "110"}},
      {"TxtRaw_Imp", {"200", "220", "240"}},
      {"TxtRaw_Ind", {"400+25", "460", "500"}},
      {"TxtPow_Fuel", {"45", "50", "55"}},
      {"TxtDir_Labour", {"90", "100", "110"}},
      {"TxtDepr1", {"30", "30", "30"}},
      {"TxtOp_Stk_Process", {"20", "", ""}},
      {"TxtCls_Stk_Process", {"25", "30", "35"}},
      {"TxtOp_Stk_Goods", {"60", "", ""}},
      {"TxtCls_Stk_Goods", {"70", "80", "90"}},
      {"TxtSelling", {"40", "45", "50"}},
      {"TxtGen_Exp", {"35", "40", "45"}},
      {"TxtInterest", {"30", "32", "34"}},
      {"TxtNO_Inc1", {"5", "6", "7"}},
      {"TxtProv_Tax", {"60", "70", "80"}},
      {"TxtEquity", {"20", "25", "30"}},
      {"TxtDiv_Rate", {"10", "12", "15"}},
  };
  // The columns are filled one at a time: every item of column 0 before any of column 1.
  for (int k = 0; k < 3; ++k)
    for (const auto& [name, values] : figures)
      if (*values[k]) test::typeInto(w, QLatin1String(name), k, QLatin1String(values[k]));
  // 1200 + 350 − 75 gives 1475. Export sales show .50, without a leading zero.
  QCOMPARE(test::cellOf(w, QStringLiteral("TxtDom_Sales"), 0)->text(), QStringLiteral("1475.00"));
  QCOMPARE(test::cellOf(w, QStringLiteral("TxtExp_Sales"), 0)->text(), QStringLiteral(".50"));
  w->tabs()->setCurrentIndex(0);
  shot(w, "2-amounts-page0");
  w->tabs()->setCurrentIndex(1);
  shot(w, "3-amounts-page1");

  // Percentage mode from the menu: the percentage frames take over at once.
  f.main->menuAction(QStringLiteral("calper"))->trigger();
  QVERIFY(!w->frame(0, 1)->isEnabled());
  QVERIFY(w->frame(0, 6)->isEnabled());
  // The 10 per cent typed in column 2 grows 1800 to 1980 in column 3, and to 2178 in column 4.
  test::typeInto(w, QStringLiteral("PerDom_Sales"), 2, QStringLiteral("10"));
  QCOMPARE(test::cellOf(w, QStringLiteral("TxtDom_Sales"), 4)->text(), QStringLiteral("2178.00"));
  test::typeInto(w, QStringLiteral("PerSelling"), 2, QStringLiteral("5"));
  w->tabs()->setCurrentIndex(0);
  w->scrollBar(0)->setValue(1);
  shot(w, "4-percentages-scrolled");
  w->findChild<QPushButton*>(QStringLiteral("CmdSave"))->click();
  QVERIFY(f.messages.asked.isEmpty());
  // Amount mode is restored before closing, so the reopened screen shows amounts.
  f.main->menuAction(QStringLiteral("calamt"))->trigger();
  w->close();
  QTRY_VERIFY(f.main->openScreens().isEmpty());

  auto* again = f.openFromMenu();
  QVERIFY(again);
  test::chooseCompany(again, 1);
  // Reopened with saved rows, the screen comes up in Display. In amount mode, column 4's
  // percentage reads 10.00, which is 2178 over 1980.
  QCOMPARE(again->state(), input::YearColumnScreen::State::Display);
  QCOMPARE(test::cellOf(again, QStringLiteral("TxtDom_Sales"), 4)->text(), QStringLiteral("2178.00"));
  QCOMPARE(test::cellOf(again, QStringLiteral("PerDom_Sales"), 4)->text(), QStringLiteral("10.00"));
  shot(again, "5-reopened-page0");
  again->tabs()->setCurrentIndex(2);
  shot(again, "6-reopened-page2");
}

void TstOpStatMainWindow::f2RoundTrip() {
  MainFixture f;
  test::addCompany(f.home.db(), 1, QStringLiteral("Acme"), 3, 2007, 1);
  // The QPointer turns null when F2 closes the screen.
  QPointer<QWidget> w = f.openFromMenu();
  QVERIFY(w);
  auto* combo = w->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F2);
  QTRY_VERIFY(w.isNull());
  QCOMPARE(f.state.returnScreen, QStringLiteral("FrmOpStat"));
  QTRY_VERIFY(f.main->activeScreen() && f.main->activeScreen()->objectName() == QLatin1String("FrmFirstInfo"));
  f.main->activeScreen()->close();
  QTRY_VERIFY(f.main->activeScreen() && f.main->activeScreen()->objectName() == QLatin1String("FrmOpStat"));
  // Reopened with an empty company panel.
  auto* panelCombo = f.main->activeScreen()->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  QVERIFY(panelCombo->isVisible());
  QCOMPARE(panelCombo->currentText(), QString());
}

// Closing the main window or choosing Exit with figures typed and not saved
// asks first; Cancel keeps everything open, Yes saves and goes on closing.
void TstOpStatMainWindow::exitAsksAboutAnEditedStatement() {
  MainFixture f;
  test::addCompany(f.home.db(), 1, QStringLiteral("Acme"), 3, 2007, 1);
  auto* w = f.openFromMenu();
  QVERIFY(w);
  test::chooseCompany(w, 1);
  test::typeInto(w, QStringLiteral("TxtDom_Sales"), 0, QStringLiteral("500"));
  f.messages.answers = {entry::MsgAnswer::Cancel};
  // Cancel refuses the close, so the main window and its single screen stay open.
  QVERIFY(!f.main->close());
  QVERIFY(f.main->isVisible());
  QCOMPARE(f.main->openScreens().size(), 1);

  f.messages.answers = {entry::MsgAnswer::Yes};
  // Exit asks again, and Yes saves before the main window goes. The two identical texts are the
  // cancelled question and this one.
  f.main->menuAction(QStringLiteral("mnuexit"))->trigger();
  QVERIFY(!f.main->isVisible());
  QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Save changes?"), QStringLiteral("Save changes?")}));
  {
    // A separate connection named check reads the file the application wrote. The block ends the
    // query and the database handle before removeDatabase, which Qt expects for a connection no
    // longer in use.
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    check.setDatabaseName(f.home.mainDatabase());
    QVERIFY(check.open());
    QSqlQuery q(check);
    q.prepare(QStringLiteral("SELECT dom_sales FROM OPRSTAT WHERE cmpno = ? AND AMTPER = ? ORDER BY year1"));
    q.addBindValue(1);
    q.addBindValue(QStringLiteral("A"));
    QVERIFY(q.exec() && q.next());
    // The first row in year order is 2005-2006, column 0, and it holds the 500.
    QCOMPARE(q.value(0).toDouble(), 500.0);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// Each row names the menu action, the screen's object name and its caption. The caption also
// appears in the refusal message.
void TstOpStatMainWindow::balanceSheetScreens_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("caption");
  QTest::addRow("liabilities") << "mnuLiab_Bs"
                               << "FrmLiabilities"
                               << "Liabilities";
  QTest::addRow("assets") << "mnuassets"
                          << "FrmAssets"
                          << "Assets";
}

// Opened from its menu entry, guarded against a second input screen, following
// the calculation mode, and back after the company master from F2.
void TstOpStatMainWindow::balanceSheetScreens() {
  QFETCH(QString, menu);
  QFETCH(QString, screen);
  QFETCH(QString, caption);
  MainFixture f;
  test::addCompany(f.home.db(), 1, QStringLiteral("Acme"), 3, 2007, 1);
  QVERIFY(f.main->menuAction(menu)->isEnabled());
  QPointer<input::YearColumnScreen> w = f.openFromMenu(menu);
  QVERIFY(w);
  QCOMPARE(w->objectName(), screen);
  QCOMPARE(w->windowTitle(), caption);
  // While one input screen is open, the operating statement menu is refused with a message naming
  // that screen, and no second screen opens.
  f.main->menuAction(QStringLiteral("mnuOpt_Stat"))->trigger();
  QCOMPARE(f.main->openScreens().size(), 1);
  QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Close %1 Form and Then Try Again..").arg(caption)});

  test::chooseCompany(w, 1);
  // Percentage mode disables frame 1 and enables frame 2, and calamt reverses both. The two menu
  // actions are never checked together.
  f.main->menuAction(QStringLiteral("calper"))->trigger();
  QVERIFY(!w->frame(0, 1)->isEnabled());
  QVERIFY(w->frame(0, 2)->isEnabled());
  QVERIFY(f.main->menuAction(QStringLiteral("calper"))->isChecked());
  QVERIFY(!f.main->menuAction(QStringLiteral("calamt"))->isChecked());
  f.main->menuAction(QStringLiteral("calamt"))->trigger();
  QVERIFY(w->frame(0, 1)->isEnabled());
  QVERIFY(!w->frame(0, 2)->isEnabled());
  w->close();
  QTRY_VERIFY(f.main->openScreens().isEmpty());

  // Reopening assigns to w, the guarded pointer that then tracks the close caused by F2.
  w = f.openFromMenu(menu);
  auto* combo = w->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F2);
  QTRY_VERIFY(w.isNull());
  QCOMPARE(f.state.returnScreen, screen);
  QTRY_VERIFY(f.main->activeScreen() && f.main->activeScreen()->objectName() == QLatin1String("FrmFirstInfo"));
  f.main->activeScreen()->close();
  QTRY_VERIFY(f.main->activeScreen() && f.main->activeScreen()->objectName() == screen);
}

FC_TEST_MAIN(TstOpStatMainWindow)
#include "tst_op_stat_main_window.moc"
