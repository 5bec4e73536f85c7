#pragma once
// A throw-away database, a host that records which screens it was asked to open,
// and a yearly input screen (FrmOpStat unless told) opened on it, shown and
// active so that focus moves as for a user.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/statements/operating_statement.h"
#include "data/company_table.h"
#include "data/yearly_table.h"
#include "entry/app_context.h"
#include "input/op_stat_form.h"
#include "input/year_column_screen.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"

namespace fc::test {

class FakeHost : public QObject, public entry::ScreenHost {
 public:
  QWidget* openScreen(const QString& name) override {
    opened << name;
    return nullptr;
  }
  entry::CalcMode calcMode() const override { return mode; }
  QStringList opened;
  entry::CalcMode mode = entry::CalcMode::Amount;
};

inline void addCompany(const QSqlDatabase& db, int cmpno, const QString& name, int noofyear, int cyear, int cmptype) {
  data::Company c;
  c.cmpno = cmpno;
  c.cmpname = name;
  c.amtin = QStringLiteral("L");
  c.noofyear = noofyear;
  c.cyear = cyear;
  data::CompanyTable t(db);
  t.saveMaster(c);
  t.saveOptions(cmpno, cmptype, 1, 1, 1);
}

// A yearly screen's cell of column `k`, such as "TxtDom_Sales_0".
inline QLineEdit* cellOf(QWidget* screen, const QString& name, int k) {
  return screen->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(name).arg(k));
}

// Types into a cell as a user does, then leaves it with Enter.
inline void typeInto(QWidget* screen, const QString& name, int k, const QString& text) {
  QLineEdit* e = cellOf(screen, name, k);
  QVERIFY2(e, qPrintable(name));
  e->setFocus();
  QTRY_VERIFY(e->hasFocus());
  e->selectAll();
  QTest::keyClicks(e, text);
  QTest::keyClick(e, Qt::Key_Return);
}

inline void chooseCompany(QWidget* screen, int cmpno) {
  auto* combo = screen->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->setCurrentIndex(combo->findData(cmpno));
  screen->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
}

struct OpStatFixture {
  TempHome home;
  ScriptedMessages messages;
  entry::AppState state;
  FakeHost host;
  entry::AppContext ctx;
  QPointer<input::YearColumnScreen> screen;
  std::function<QWidget*(entry::AppContext&)> create = input::createOpStat;
  QString screenName = QStringLiteral("FrmOpStat");
  QString table = QStringLiteral("OPRSTAT");

  OpStatFixture() {
    ctx = contextFor(home, messages, state);
    ctx.host = &host;
  }
  ~OpStatFixture() { delete screen.data(); }

  // Opens the screen; with a company number, chooses that company.
  input::YearColumnScreen* open(int cmpno = 0) {
    delete screen.data();
    screen = static_cast<input::YearColumnScreen*>(create(ctx));
    screen->setObjectName(screenName);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen)) qWarning("screen not active");
    if (cmpno) choose(cmpno);
    return screen;
  }
  void choose(int cmpno) { chooseCompany(screen, cmpno); }
  QPushButton* button(const char* name) const { return screen->findChild<QPushButton*>(QLatin1String(name)); }
  QLineEdit* cell(const QString& name, int k) const { return cellOf(screen, name, k); }
  QString total(int n, int k) const { return label(QStringLiteral("LblTotal%1").arg(n), k); }
  QString label(const QString& name, int k) const {
    auto* l = screen->findChild<QLabel*>(QStringLiteral("%1_%2").arg(name).arg(k));
    return l ? l->text() : QStringLiteral("<none>");
  }
  void type(const QString& name, int k, const QString& text) { typeInto(screen, name, k, text); }
  std::vector<data::Row> rows(int cmpno, const QString& kind) const {
    return data::YearlyTable(ctx.db, table).rows(cmpno, kind);
  }
};

}  // namespace fc::test
