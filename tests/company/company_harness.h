#pragma once
// The main window on a throw-away database, with scripted message answers and
// the company screens registered, for driving the company screens as a user does.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/company_table.h"
#include "entry/app_context.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"

namespace fc::test {

struct CompanyHarness {
  TempHome home;
  ScriptedMessages messages;
  entry::AppState state;
  app::MainForm main{context()};

  CompanyHarness() {
    app::registerScreens(main);
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    (void)QTest::qWaitForWindowActive(&main);
  }

  entry::AppContext context() { return contextFor(home, messages, state); }

  // Lets closed screens go and queued openings run.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void menu(const char* name) {
    main.menuAction(QLatin1String(name))->trigger();
    settle();
  }

  template <class T = QWidget>
  T* screen(const char* name) const {
    QWidget* w = main.findChild<QWidget*>(QLatin1String(name));
    return w ? qobject_cast<T*>(w) : nullptr;
  }

  QStringList openNames() const {
    QStringList out;
    for (QWidget* w : main.openScreens()) out << w->objectName();
    return out;
  }

  template <class T>
  static T* child(QWidget* screen, const char* name) {
    return screen->findChild<T*>(QLatin1String(name));
  }

  static void click(QWidget* screen, const char* button) {
    QWidget* b = screen->findChild<QWidget*>(QLatin1String(button));
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    // Near the left edge: an option button takes clicks on its circle and caption only.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(10, b->width() / 2), b->height() / 2));
    settle();
  }

  // Picks a company in the screen's list as a user does: typed name, then Enter.
  static void choose(QWidget* screen, const QString& name) {
    auto* combo = child<QComboBox>(screen, "CmbCmpName");
    combo->setCurrentIndex(combo->findText(name));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    settle();
  }

  void addCompany(int cmpno, const QString& name, const QString& unit = QStringLiteral("T"), int years = 5,
                  int cyear = 2007) const {
    data::Company c;
    c.cmpno = cmpno;
    c.cmpname = name;
    c.cmpadd = QStringLiteral("Address of ") + name;
    c.amtin = unit;
    c.noofyear = years;
    c.cyear = cyear;
    data::CompanyTable(home.db()).saveMaster(c);
  }

  int companyCount() const {
    QSqlQuery q(home.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM CMPINFO"));
    q.next();
    return q.value(0).toInt();
  }

  // Makes every write to the company master fail as a full disk would.
  void failWrites(const char* when) const {
    QSqlQuery q(home.db());
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER fail_write BEFORE %1 ON CMPINFO BEGIN "
                                  "SELECT RAISE(ABORT, 'disk full'); END")
                       .arg(QLatin1String(when))));
  }
};

}  // namespace fc::test
