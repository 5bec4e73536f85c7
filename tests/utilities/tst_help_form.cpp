// The help screen: its topic tree, every topic's place in the help page, the
// double-click that shows it, and the main window it stands in for.
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/main_form.h"
#include "app/screens.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "utilities/help_form.h"

using namespace fc;

namespace {

// Finds an item by exact text anywhere in the tree whose parent has parentText, since a caption
// can recur under several groups. An empty parentText matches only top-level items; the first
// match wins and null means none.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& text, const QString& parentText) {
  for (QTreeWidgetItem* i : tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
    if ((i->parent() ? i->parent()->text(0) : QString()) == parentText) return i;
  return nullptr;
}

}  // namespace

class TstHelpForm : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyTopicHasItsPlaceInTheHelpPage() {
    QFile page(utilities::helpPagePath(QStringLiteral(FC_APP_DIR)));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString html = QString::fromUtf8(page.readAll());
    QStringList missing;
    for (const utilities::HelpTopic& t : utilities::helpTopics()) {
      // Topics without an anchor have no place in the page and are skipped.
      if (!t.anchor) continue;
      // The anchor's first character is dropped; the rest must appear in the page as name="...".
      const QString name = QLatin1String(t.anchor).mid(1);
      if (!html.contains(QStringLiteral("name=\"%1\"").arg(name))) missing << name;
    }
    // The page shown when the screen opens.
    if (!html.contains(QStringLiteral("name=\"d34\""))) missing << QStringLiteral("d34");
    // Every missing name is reported at once, joined with commas.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
  }

  void treeAndDoubleClicks() {
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx;
    ctx.messages = &messages;
    ctx.state = &state;
    // The help page is found under the application's own folder.
    ctx.home = QStringLiteral(FC_APP_DIR);
    utilities::HelpForm form(ctx);
    QCOMPARE(form.windowTitle(), QStringLiteral("Help"));
    QCOMPARE(form.browser()->source().fragment(), QStringLiteral("d34"));
    QTreeWidget* tree = form.tree();
    // A single root holds the seven sections in this order.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QStringList top;
    for (int i = 0; i < root->childCount(); ++i) top << root->child(i)->text(0);
    QCOMPARE(top,
             (QStringList{"How to Start It", "Begin", "Input", "Output", "Graphics", "Calculation Part", "Utility"}));
    QTreeWidgetItem* utility = node(tree, QStringLiteral("Utility"), QStringLiteral("Velmora's Fincaster"));
    QCOMPARE(utility->child(0)->text(0), QStringLiteral("EMI Calculator"));
    QCOMPARE(utility->child(1)->text(0), QStringLiteral("Backup & Restore"));
    QVERIFY(node(tree, QStringLiteral("Liabilities"), QStringLiteral("Input Print")));

    // Each caption with its parent and the fragment a double-click on it must show.
    const struct {
      const char* text;
      const char* parent;
      const char* fragment;
    } clicks[] = {{"Utility", "Velmora's Fincaster", "d31"},
                  {"EMI Calculator", "Utility", "d33"},
                  {"Backup & Restore", "Utility", "d32"},
                  {"Liabilities", "Input Print", "d14"},
                  {"Calculation Part", "Velmora's Fincaster", "d30"}};
    for (const auto& c : clicks) {
      QTreeWidgetItem* item = node(tree, QLatin1String(c.text), QLatin1String(c.parent));
      QVERIFY2(item, c.text);
      // The signal is emitted directly, as a double-click on the item would emit it.
      Q_EMIT tree->itemDoubleClicked(item, 0);
      QCOMPARE(form.browser()->source().fragment(), QLatin1String(c.fragment));
      QCOMPARE(form.browser()->source().fileName(), QStringLiteral("help.htm"));
    }
    // The root shows nothing new.
    Q_EMIT tree->itemDoubleClicked(root, 0);
    // The fragment stays d30, from the last click in the table.
    QCOMPARE(form.browser()->source().fragment(), QStringLiteral("d30"));
    // Back and Forward walk the history.
    form.findChild<QAction*>(QStringLiteral("Back"))->trigger();
    // Back returns to d14, the place shown before d30; Forward then goes to d30 again.
    QCOMPARE(form.browser()->source().fragment(), QStringLiteral("d14"));
    form.findChild<QAction*>(QStringLiteral("Forward"))->trigger();
    QCOMPARE(form.browser()->source().fragment(), QStringLiteral("d30"));
    // An expanded group shows the open folder.
    const QIcon closed = utility->icon(0);
    // Expanding swaps the icon: its cache key differs from the closed one and equals the root's.
    utility->setExpanded(true);
    QVERIFY(utility->icon(0).cacheKey() != closed.cacheKey());
    QCOMPARE(utility->icon(0).cacheKey(), root->icon(0).cacheKey());
  }

  void replacesTheMainWindowWhileOpen() {
    test::TempHome home;
    test::ScriptedMessages messages;
    entry::AppState state;
    app::MainForm main(test::contextFor(home, messages, state));
    app::registerScreens(main);
    main.show();
    QVERIFY(main.menuAction(QStringLiteral("mnuguidelines"))->isEnabled());
    main.menuAction(QStringLiteral("mnuguidelines"))->trigger();
    auto* help = main.findChild<utilities::HelpForm*>();
    QVERIFY(!help);  // a window of its own, not a child of the main window
    // value(0) gives null when no screen is open, which QFAIL reports before any dereference.
    QWidget* open = main.openScreens().value(0);
    if (!open) QFAIL("no screen opened");
    QCOMPARE(open->objectName(), QStringLiteral("frmhelp"));
    QVERIFY(open->isVisible());
    // The main window stays hidden while help is shown, and Exit on the help window brings it
    // back.
    QVERIFY(main.isHidden());
    open->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    QVERIFY(main.isVisible());
  }
};

FC_TEST_MAIN(TstHelpForm)
#include "tst_help_form.moc"
