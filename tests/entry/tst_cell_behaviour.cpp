// Typing into cells as a user does: the key filter, the movement keys and the
// summing and formatting when a cell is left.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "entry/cell_behaviour.h"
#include "support/test_main.h"

using namespace fc::entry;

namespace {

// Three cells in tab order a, b, pct: a and b are amount cells sharing one option set, pct takes
// the percentage rules. The window is shown and activated so that key clicks and focus moves
// behave as for a user.
struct Screen {
  QWidget w;
  QLineEdit* a;
  QLineEdit* b;
  QLineEdit* pct;
  // The amount cells' formatWhen lambda reads this through the captured this each time a cell is
  // left, so a test can turn formatting off after construction.
  bool loaded = true;
  Screen() {
    auto* l = new QVBoxLayout(&w);
    a = new QLineEdit(&w);
    b = new QLineEdit(&w);
    pct = new QLineEdit(&w);
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(pct);
    CellOptions amount;
    amount.formatWhen = [this] { return loaded; };
    CellBehaviour::attach(a, amount);
    CellBehaviour::attach(b, amount);
    CellOptions percent;
    percent.rules = kPercentCell;
    CellBehaviour::attach(pct, percent);
    w.show();
    w.activateWindow();
  }
};

}  // namespace

class TstCellBehaviour : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void typedSumIsSummedAndFormattedOnLeave_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row is typed into a and checked after leaving it, e.g. 100 and 50 summed to 150, then
    // shown with two decimals.
    QTest::addRow("sum") << QStringLiteral("100+50") << QStringLiteral("150.00");
    QTest::addRow("sum and difference") << QStringLiteral("1200+350-75") << QStringLiteral("1475.00");
    QTest::addRow("lone minus") << QStringLiteral("-") << QStringLiteral("0.00");
    // Only 1.2 of the typed 1.2.3 survives, so the cell shows 1.20.
    QTest::addRow("two points") << QStringLiteral("1.2.3") << QStringLiteral("1.20");
    QTest::addRow("letters filtered") << QStringLiteral("1a2b") << QStringLiteral("12.00");
    // Leaving an empty cell must not turn it into 0.00.
    QTest::addRow("empty stays empty") << QString() << QString();
  }
  void typedSumIsSummedAndFormattedOnLeave() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Screen s;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.a->setFocus();
    QTest::keyClicks(s.a, typed);
    // Return leaves the cell; the focus move can land after the click returns, hence QTRY.
    QTest::keyClick(s.a, Qt::Key_Return);
    QTRY_VERIFY(s.b->hasFocus());
    QCOMPARE(s.a->text(), shown);
  }

  void withoutTheConditionTheValueIsNotFormatted() {
    Screen s;
    // Set before typing, so when a is left the sum 2.5+2.5 becomes 5 but is not padded to 5.00.
    s.loaded = false;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.a->setFocus();
    QTest::keyClicks(s.a, QStringLiteral("2.5+2.5"));
    QTest::keyClick(s.a, Qt::Key_Down);
    QTRY_VERIFY(s.b->hasFocus());
    QCOMPARE(s.a->text(), QStringLiteral("5"));
  }

  void movementKeysFollowTheTabOrder() {
    Screen s;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.b->setFocus();
    QTest::keyClick(s.b, Qt::Key_Up);
    QTRY_VERIFY(s.a->hasFocus());
    QTest::keyClick(s.a, Qt::Key_Down);
    QTRY_VERIFY(s.b->hasFocus());
    // The keypad Enter moves on like Return and types nothing into the cell.
    QTest::keyClick(s.b, Qt::Key_Enter);
    QTRY_VERIFY(s.pct->hasFocus());
    QVERIFY(s.b->text().isEmpty());  // Enter added nothing
  }

  void percentCellsTakeAnyCharacter() {
    Screen s;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.pct->setFocus();
    QTest::keyClicks(s.pct, QStringLiteral("10abc"));
    QCOMPARE(s.pct->text(), QStringLiteral("10abc"));
    QTest::keyClick(s.pct, Qt::Key_Up);
    QTRY_VERIFY(s.b->hasFocus());
    QCOMPARE(s.pct->text(), QStringLiteral("10abc"));  // no summing on a percentage cell
  }

  void enteringSelectsTheWholeFigure() {
    Screen s;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.a->setText(QStringLiteral("1234.00"));
    s.a->setFocus();
    // The selection is made once focus arrives, so the wait is needed before typing 9 replaces the
    // whole figure.
    QTRY_COMPARE(s.a->selectedText(), QStringLiteral("1234.00"));
    QTest::keyClicks(s.a, QStringLiteral("9"));
    QCOMPARE(s.a->text(), QStringLiteral("9"));
  }

  void clipboardShortcutsAreDiscarded() {
    Screen s;
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.a->setFocus();
    QTest::keyClicks(s.a, QStringLiteral("12"));
    // Ctrl+V must leave the text unchanged, whatever the clipboard holds.
    QTest::keyClick(s.a, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.a->text(), QStringLiteral("12"));
  }
};

FC_TEST_MAIN(TstCellBehaviour)
#include "tst_cell_behaviour.moc"
