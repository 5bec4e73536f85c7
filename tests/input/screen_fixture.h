#pragma once
// A throw-away database and a screen made by its factory, shown and active so
// that focus moves as for a user; typing into named cells and reading rows.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "data/yearly_table.h"
#include "opstat_fixture.h"

namespace fc::test {

struct ScreenFixture {
  TempHome home;
  ScriptedMessages messages;
  entry::AppState state;
  FakeHost host;
  entry::AppContext ctx;
  std::function<QWidget*(entry::AppContext&)> factory;
  QPointer<QWidget> screen;

  explicit ScreenFixture(std::function<QWidget*(entry::AppContext&)> make) : factory(std::move(make)) {
    ctx = contextFor(home, messages, state);
    ctx.host = &host;
  }
  ~ScreenFixture() { delete screen.data(); }

  QWidget* open(int cmpno) {
    delete screen.data();
    screen = factory(ctx);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen)) qWarning("screen not active");
    auto* combo = screen->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
    combo->setCurrentIndex(combo->findData(cmpno));
    button("CmdOk")->click();
    return screen;
  }
  QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(QLatin1String(name)); }
  QLineEdit* cell(const QString& name) const { return screen->findChild<QLineEdit*>(name); }
  // Types into a cell as a user does and leaves it with Enter.
  void type(const QString& name, const QString& text) {
    QLineEdit* e = cell(name);
    QVERIFY2(e, qPrintable(name));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    if (text.isEmpty())
      QTest::keyClick(e, Qt::Key_Backspace);
    else
      QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  std::vector<data::Row> rows(const char* table, int cmpno) const {
    return data::YearlyTable(ctx.db, QLatin1String(table)).rows(cmpno);
  }
};

}  // namespace fc::test
