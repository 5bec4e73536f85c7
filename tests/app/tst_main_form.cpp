// The main window: its menus, the one-screen guard, the calculation mode and
// closing down.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "data/company_table.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Stands in for an input screen: counts the calls the calculation mode makes.
class FakeInputScreen : public QWidget {
  Q_OBJECT
 public:
  // Q_INVOKABLE makes AmtPer callable by name through Qt's meta-object system; the count is what
  // the calculation-mode test checks after switching modes.
  Q_INVOKABLE void AmtPer() { ++amtPerCalls; }
  int amtPerCalls = 0;
};

struct Fixture {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;
  Fixture() {
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    // Only these five screen names are registered, each as a bare fake, so the menu entries that
    // open them work without building the real input screens.
    for (const char* n : {"FrmOpStat", "FrmLiabilities", "FrmFirstInfo", "FrmRepCAssets", "FrmRepSenAna"})
      main->registerScreen(QLatin1String(n), [](entry::AppContext&) { return new FakeInputScreen; });
    main->show();
  }
  // Finds an open screen by object name among the main window's descendants; it gives null when
  // none of that name exists.
  QWidget* screen(const char* name) const { return main->findChild<QWidget*>(QLatin1String(name)); }
};

}  // namespace

class TstMainForm : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The sample company is offered only while the main database has no company;
  // No adds nothing and asks again next time, Yes adds exactly one.
  void sampleCompanyOfferedOnEmptyDatabase() {
    Fixture f;
    const data::CompanyTable companies(f.home.db());
    // One scripted No: the offer must ask exactly once, as a Yes/No question, and must store no
    // company.
    f.messages.answers = {entry::MsgAnswer::No};
    f.main->offerSampleCompany();
    QCOMPARE(f.messages.asked.size(), 1);
    QCOMPARE(f.messages.last().buttons, entry::MsgButtons::YesNo);
    QVERIFY(companies.all().empty());

    // Yes adds the sample company and makes it the current company in the shared application
    // state.
    f.messages.answers = {entry::MsgAnswer::Yes};
    f.main->offerSampleCompany();
    QCOMPARE(f.messages.asked.size(), 2);
    QCOMPARE(companies.all().size(), size_t(1));
    QCOMPARE(f.state.currentCompany, companies.all().front().cmpno);

    // With a company now present, the offer asks nothing, so the count of questions stays at 2 and
    // no second company appears.
    f.main->offerSampleCompany();
    QCOMPARE(f.messages.asked.size(), 2);
    QCOMPARE(companies.all().size(), size_t(1));
  }

  void captionAndMenus() {
    Fixture f;
    QCOMPARE(f.main->windowTitle(), QStringLiteral("Velmora's Fincaster With CMA - 2007"));
    QStringList top;
    for (QAction* a : f.main->menuBar()->actions()) top << a->text();
    // The ampersands are part of the expected captions, so this comparison also checks each menu's
    // access key.
    QCOMPARE(top, (QStringList{"&Begin", "&Input", "&Output", "&Graphics", "&Calculation Part", "Application For&m",
                               "&Help", "Utilit&y", "E&xit"}));
    // In these captions a doubled ampersand is a literal "&", not an access key.
    const struct {
      const char* name;
      const char* caption;
      const char* parent;
    } entries[] = {{"mnuFresh", "&Company Master", "mnubegin"},
                   {"mnuNorms", "&Norms && Peak Level Requirements", "mnuInput"},
                   {"mnurepCAssets", "&Current Assets && Current Liabilities", "mnuOutput1"},
                   {"mnurepos", "&Operating Statement", "mnuIPrint"},
                   {"mnurepacratio", "Analytical && Comparative &Ratios", "mnuOutput1"},
                   {"mnucalarea", "Calc&ulation Area", "mnuOutput1"},
                   {"mnuSales", "&Sales && OPBI", "mnuGraph"},
                   {"mnuappform2", "Applicant's &Bio-Data Form", "mnuappform"},
                   {"mnucalc", "EMI &Calculator", "mnuutility"},
                   {"mnubackup", "&Backup && Restore", "mnuutility"}};
    for (const auto& e : entries) {
      QAction* a = f.main->menuAction(QLatin1String(e.name));
      QVERIFY2(a, e.name);
      QCOMPARE(a->text(), QString::fromUtf8(e.caption));
      auto* parent = f.main->findChild<QMenu*>(QLatin1String(e.parent));
      // Each entry must also sit directly in the named parent menu, not merely exist somewhere in
      // the menu bar.
      QVERIFY2(parent && parent->actions().contains(a), e.name);
    }
    // mnuNorms also appears in the table above: the entry exists with its caption but is not
    // shown.
    for (const char* hidden : {"mnuProj", "mnurepnp", "mnuNorms"})
      QVERIFY2(!f.main->menuAction(QLatin1String(hidden))->isVisible(), hidden);
    // A screen no build provides leaves its entry present but disabled.
    QVERIFY(!f.main->menuAction(QStringLiteral("mnubackup"))->isEnabled());
    // mnuOpt_Stat's screen is registered by the fixture, so its entry stays enabled.
    QVERIFY(f.main->menuAction(QStringLiteral("mnuOpt_Stat"))->isEnabled());
  }

  void guardRefusesASecondScreen_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    // Each row opens one screen and then tries another; the expected alert text is compared
    // exactly, including the double space in the report row.
    QTest::addRow("input screen open") << "mnuOpt_Stat"
                                       << "mnuLiab_Bs"
                                       << "Please Close Operating Statement Form and Then Try Again..";
    QTest::addRow("report screen open") << "mnurepCAssets"
                                        << "mnuFresh"
                                        << "Please Close  Form and Then Try Again..";
  }
  void guardRefusesASecondScreen() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    Fixture f;
    // With nothing open, Check4OpenForms returns false and raises no message.
    QVERIFY(!f.main->Check4OpenForms());
    QVERIFY(f.messages.asked.isEmpty());
    f.main->menuAction(first)->trigger();
    QCOMPARE(f.main->openScreens().size(), 1);
    f.main->menuAction(second)->trigger();
    // The second entry is refused: one screen is still open, and exactly one critical alert was
    // shown.
    QCOMPARE(f.main->openScreens().size(), 1);
    QCOMPARE(f.messages.asked.size(), 1);
    QCOMPARE(f.messages.last().text, message);
    QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert.."));
    QVERIFY(f.messages.last().icon == entry::MsgIcon::Critical);
  }

  void reportScreensOpenWithoutTheGuardAndSetTheirMode() {
    Fixture f;
    f.main->menuAction(QStringLiteral("mnuOpt_Stat"))->trigger();
    QCOMPARE(f.screen("FrmOpStat")->windowTitle(), QStringLiteral("OPERATING STATEMENT"));
    f.main->menuAction(QStringLiteral("mnucalarea"))->trigger();
    // Calculation Area opens over the open input screen without any alert, unlike the guarded
    // entries.
    QVERIFY(f.messages.asked.isEmpty());
    // The report mode is set to "CA" for the report screen that this entry opens.
    QCOMPARE(f.state.SenAnaRepMode, QStringLiteral("CA"));
    QCOMPARE(f.screen("FrmRepSenAna")->windowTitle(), QStringLiteral("Calculation Area"));
  }

  void calculationModeMovesTheMarkAndTellsTheInputScreen() {
    Fixture f;
    QAction* amt = f.main->menuAction(QStringLiteral("calamt"));
    QAction* per = f.main->menuAction(QStringLiteral("calper"));
    // Amount is the marked mode at the start.
    QVERIFY(amt->isChecked() && !per->isChecked());
    f.main->menuAction(QStringLiteral("mnuOpt_Stat"))->trigger();
    auto* op = static_cast<FakeInputScreen*>(f.screen("FrmOpStat"));
    per->trigger();
    QVERIFY(per->isChecked() && !amt->isChecked());
    QVERIFY(f.main->calcMode() == entry::CalcMode::Percentage);
    // Switching to percentage tells the open input screen once, through its AmtPer.
    QCOMPARE(op->amtPerCalls, 1);
    // Triggering the marked entry again leaves it checked rather than clearing the mark.
    per->trigger();  // the marked item again: the mark stays
    QVERIFY(per->isChecked() && !amt->isChecked());
  }

  // Alt and a letter goes to the focused screen's own button of that access
  // key, not to the menu of the same letter; letters no button takes still
  // open their menus.
  void screenAccessKeysWinOverTheMenuBar() {
    // Builds its own main window instead of using Fixture, so that it can register a screen
    // carrying real buttons with access keys.
    test::TempHome home;
    test::ScriptedMessages messages;
    entry::AppState state;
    app::MainForm main(test::contextFor(home, messages, state));
    QStringList clicked;
    main.registerScreen(QStringLiteral("FrmFreshProp"), [&clicked](entry::AppContext&) {
      auto* w = new QWidget;
      auto* column = new QVBoxLayout(w);
      column->addWidget(new QLineEdit(w));
      for (const char* caption : {"&OK", "&Close"}) {
        auto* b = new QPushButton(QLatin1String(caption), w);
        column->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, w, [&clicked, caption] { clicked << QLatin1String(caption); });
      }
      return w;
    });
    main.show();
    main.activateWindow();
    // Keyboard shortcuts are delivered to the active window, so the test waits for activation
    // before sending Alt keys.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QWidget* screen = main.openScreen(QStringLiteral("FrmFreshProp"));
    auto* field = screen->findChild<QLineEdit*>();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Alt+O is sent with the focus in the line edit; the checks below confirm that no menu popped
    // up and that no "o" reached the field.
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(clicked, QStringList{QStringLiteral("&OK")});
    QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(clicked, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Close")}));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!field->text().contains(QLatin1Char('o')));

    // No button on this screen takes G, so Alt+G falls through to the menu bar's "&Graphics",
    // whose popup is named mnuGraph.
    QTest::keyClick(field, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuGraph"));
    // Closing the popup keeps it from holding the input once the test ends.
    QApplication::activePopupWidget()->close();
  }

  void closingClosesScreensThenTheConnection() {
    Fixture f;
    f.main->menuAction(QStringLiteral("mnuOpt_Stat"))->trigger();
    QPointer<QWidget> op = f.screen("FrmOpStat");
    // The name is taken before exit so that the connection can still be looked up after closing
    // has shut it.
    const QString connection = f.home.db().connectionName();
    f.main->menuAction(QStringLiteral("mnuexit"))->trigger();
    // QPointer becomes null only once the screen is actually destroyed, which can come after a few
    // passes of the event loop, hence QTRY.
    QTRY_VERIFY(op.isNull());
    QVERIFY(!f.main->isVisible());
    // Passing false looks the connection up without opening it, so isOpen reports the state that
    // exit left behind.
    QVERIFY(!QSqlDatabase::database(connection, false).isOpen());
  }
};

FC_TEST_MAIN(TstMainForm)
#include "tst_main_form.moc"
