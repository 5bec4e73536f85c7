// Access keys: every menu entry has one and shares it with no other entry of
// its menu, and no button of a screen shares one with a menu of the menu bar
// or with another button shown with it. Alt and a letter must do what the
// underlined letter says, wherever the focus is.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/main_form.h"
#include "app/screens.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Fixture {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;
  Fixture() {
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    app::registerScreens(*main);
  }
};

// The access key of a caption, as Qt reads it: empty when it has none.
QString accessKey(const QString& caption) {
  return QKeySequence::mnemonic(caption).toString();
}

// Where a widget sits among the pages of stacks (tab widgets and stacked
// widgets): buttons on different pages of one stack are never shown together.
QList<std::pair<const QWidget*, const QWidget*>> pagesOf(const QWidget* w, const QWidget* screen) {
  QList<std::pair<const QWidget*, const QWidget*>> out;
  for (const QWidget* child = w; child && child != screen; child = child->parentWidget()) {
    const QWidget* parent = child->parentWidget();
    if (qobject_cast<const QStackedWidget*>(parent)) out.append(std::make_pair(parent, child));
  }
  return out;
}

bool shownTogether(const QWidget* a, const QWidget* b, const QWidget* screen) {
  const auto pa = pagesOf(a, screen);
  for (const auto& [stack, page] : pagesOf(b, screen))
    for (const auto& [stackA, pageA] : pa)
      if (stack == stackA && page != pageA) return false;
  return true;
}

// "&Close" on "FrmOpStat" (CmdClose) for the failure messages.
QString describe(const QAbstractButton* b) {
  return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
}

}  // namespace

class TstAccessKeys : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void menusHaveDistinctAccessKeys();
  void screenButtonsClashWithNothing_data();
  void screenButtonsClashWithNothing();
};

void TstAccessKeys::menusHaveDistinctAccessKeys() {
  Fixture f;
  QList<std::pair<QString, QList<QAction*>>> menus{{QStringLiteral("menu bar"), f.main->menuBar()->actions()}};
  for (int i = 0; i < menus.size(); ++i) {
    const auto [menuName, actions] = menus[i];
    QHash<QString, QString> taken;
    for (QAction* a : actions) {
      if (!a->isVisible() || a->isSeparator()) continue;
      if (a->menu()) menus.append(std::make_pair(a->menu()->title(), a->menu()->actions()));
      const QString key = accessKey(a->text());
      QVERIFY2(!key.isEmpty(), qPrintable(QStringLiteral("%1: \"%2\" has no access key").arg(menuName, a->text())));
      QVERIFY2(
          !taken.contains(key),
          qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(menuName, taken.value(key), a->text(), key)));
      taken.insert(key, a->text());
    }
  }
  QVERIFY(menus.size() > 9);  // the walk reached the submenus
}

void TstAccessKeys::screenButtonsClashWithNothing_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("ownWindow");
  Fixture f;
  for (const auto& [name, ownWindow] : f.main->registeredScreens())
    QTest::addRow("%s", qPrintable(name)) << name << ownWindow;
}

void TstAccessKeys::screenButtonsClashWithNothing() {
  QFETCH(QString, screen);
  QFETCH(bool, ownWindow);
  Fixture f;
  QHash<QString, QString> menuBar;
  for (QAction* a : f.main->menuBar()->actions())
    if (a->isVisible()) menuBar.insert(accessKey(a->text()), a->text());

  f.main->show();
  QPointer<QWidget> w = f.main->openScreen(screen);
  QVERIFY(w);
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (!accessKey(b->text()).isEmpty()) buttons << b;
  for (int i = 0; i < buttons.size(); ++i) {
    const QString key = accessKey(buttons[i]->text());
    // A screen of its own window has no menu bar over it.
    if (!ownWindow)
      QVERIFY2(
          !menuBar.contains(key),
          qPrintable(
              QStringLiteral("%1 shares %2 with the menu \"%3\"").arg(describe(buttons[i]), key, menuBar.value(key))));
    for (int j = i + 1; j < buttons.size(); ++j)
      QVERIFY2(accessKey(buttons[j]->text()) != key || !shownTogether(buttons[i], buttons[j], w),
               qPrintable(QStringLiteral("%1 and %2 share %3").arg(describe(buttons[i]), describe(buttons[j]), key)));
  }
  w->close();
  QTRY_VERIFY(w.isNull());
}

FC_TEST_MAIN(TstAccessKeys)
#include "tst_access_keys.moc"
