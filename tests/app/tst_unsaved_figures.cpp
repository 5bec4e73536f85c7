// No typed figure is lost: Save answered No keeps what was typed and writes
// nothing, and every way of closing a screen asks about figures not saved,
// a figure still being typed included. Driven inside the real main window on
// the sample company, whose stored figures must never be overwritten by blanks.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/sample_company.h"
#include "input/opstat_fixture.h"
#include "support/test_main.h"

using namespace fc;
using entry::MsgAnswer;

namespace {

struct MainFixture {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;
  int sample = 0;

  MainFixture() {
    main = std::make_unique<app::MainForm>(test::contextFor(home, messages, state));
    app::registerScreens(*main);
    sample = data::addSampleCompany(home.db());
    main->resize(1280, 900);
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get())) qWarning("main window not active");
  }
  // Opens the screen of a menu entry; with `edit`, on the sample company, editable.
  QWidget* open(const QString& menu, bool edit) {
    main->menuAction(menu)->trigger();
    QWidget* w = main->activeScreen();
    if (w && edit) {
      test::chooseCompany(w, sample);
      button(w, "CmdEdit")->click();
    }
    return w;
  }
  static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }
  // Every row of a table, as text, to tell whether anything was written.
  QStringList snapshot(const QString& table) const {
    QStringList out;
    QSqlQuery q(home.db());
    if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(table))) return {QStringLiteral("unreadable")};
    while (q.next()) {
      QStringList row;
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
      out << row.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
  }
  // Read through a connection of its own: closing the main window closes the program's.
  double stored(const char* sql) const {
    double v = -1;
    {
      QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
      check.setDatabaseName(home.mainDatabase());
      QSqlQuery q(check);
      if (check.open() && q.prepare(QLatin1String(sql))) {
        q.addBindValue(sample);
        if (q.exec() && q.next()) v = q.value(0).toDouble();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return v;
  }
};

// Types into a field as a user does and stays there, the figure not yet left.
void typeIn(QWidget* screen, const QString& name, const QString& text) {
  auto* field = screen->findChild<QWidget*>(name);
  QVERIFY2(field, qPrintable(name));
  field->setFocus();
  QTRY_VERIFY(field->hasFocus());
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
  QTest::keyClicks(field, text);
}

QString textOf(QWidget* screen, const QString& name) {
  auto* field = screen->findChild<QWidget*>(name);
  if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(field)) return e->toPlainText();
  return QStringLiteral("(no field %1)").arg(name);
}

const char* const kSundry2024 = "SELECT sundry FROM LIABILITIES WHERE cmpno = ? AND year1 = 2024 AND AMTPER = 'A'";

}  // namespace

class TstUnsavedFigures : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void saveAnsweredNoKeepsWhatWasTyped_data();
  void saveAnsweredNoKeepsWhatWasTyped();
  void everyWayOfClosingAsks_data();
  void everyWayOfClosingAsks();
};

void TstUnsavedFigures::saveAnsweredNoKeepsWhatWasTyped_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<bool>("onSample");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QStringList>("fields");  // typed in this order; the last one is left by Save itself
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("shown");   // after the leave rule
  QTest::addColumn<QString>("storedCell");  // a stored figure that must stay on the screen
  QTest::addRow("year-column screen") << "mnuLiab_Bs" << true << "LIABILITIES"
                                      << QStringList{"TxtSundry_1", "TxtBorrowing_2"} << QStringList{"111+1", "250"}
                                      << QStringList{"112.00", "250.00"} << "TxtFrmAplBank_1";
  QTest::addRow("extra information") << "mnuextrainfo" << true << "ExtraInfo"
                                     << QStringList{"TxtICValue_1", "TxtNetSales"} << QStringList{"777", "900+1"}
                                     << QStringList{"777.00", "901.00"} << "TxtICValue_0";
  QTest::addRow("company master") << "mnuFresh" << false << "CMPINFO"
                                  << QStringList{"TxtCmpName", "TxtCmpAdd", "TxtNoOfYear", "TxtCYear"}
                                  << QStringList{"Navrang Dyeing", "Ring Road, Surat", "5", "2025"}
                                  << QStringList{"Navrang Dyeing", "Ring Road, Surat", "5", "2025"} << QString();
}

void TstUnsavedFigures::saveAnsweredNoKeepsWhatWasTyped() {
  QFETCH(QString, menu);
  QFETCH(bool, onSample);
  QFETCH(QString, table);
  QFETCH(QStringList, fields);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, shown);
  QFETCH(QString, storedCell);
  MainFixture f;
  QPointer<QWidget> w = f.open(menu, onSample);
  QVERIFY(w);
  const QString storedText = storedCell.isEmpty() ? QString() : textOf(w, storedCell);
  QVERIFY(storedCell.isEmpty() || !storedText.isEmpty());
  const QStringList before = f.snapshot(table);
  const int current = f.state.currentCompany;
  for (int i = 0; i < fields.size(); ++i) typeIn(w, fields[i], typed[i]);

  f.messages.answers = {MsgAnswer::No};
  MainFixture::button(w, "CmdSave")->click();
  QCOMPARE(f.messages.texts().size(), 1);
  QVERIFY(f.messages.texts().front().startsWith(QLatin1String("Want to Save")));
  QCOMPARE(f.snapshot(table), before);
  QCOMPARE(f.state.currentCompany, current);
  QTest::qWait(0);
  QVERIFY(w);
  for (int i = 0; i < fields.size(); ++i) QCOMPARE(textOf(w, fields[i]), shown[i]);
  if (!storedCell.isEmpty()) QCOMPARE(textOf(w, storedCell), storedText);
  QVERIFY(MainFixture::button(w, "CmdSave")->isEnabled());

  // A later Yes stores what was typed, beside the figures stored before.
  f.messages.answers = {MsgAnswer::Yes};
  MainFixture::button(w, "CmdSave")->click();
  QVERIFY(f.snapshot(table) != before);
  if (onSample) {
    for (int i = 0; i < fields.size(); ++i) QCOMPARE(textOf(w, fields[i]), shown[i]);
    QCOMPARE(textOf(w, storedCell), storedText);
  }
}

void TstUnsavedFigures::everyWayOfClosingAsks_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("closesTheProgram");
  for (const char* way : {"Close button", "Close access key", "Escape", "window close box"})
    QTest::addRow("%s", way) << way << false;
  for (const char* way : {"Exit", "main window close box"}) QTest::addRow("%s", way) << way << true;
}

// A sum still being typed in the focused cell counts as typed: Cancel keeps the
// screen with the focus in that cell, Yes stores the sum.
void TstUnsavedFigures::everyWayOfClosingAsks() {
  QFETCH(QString, way);
  QFETCH(bool, closesTheProgram);
  MainFixture f;
  QPointer<QWidget> w = f.open(QStringLiteral("mnuLiab_Bs"), true);
  QVERIFY(w);
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  QVERIFY(frame);
  auto* cell = test::cellOf(w, QStringLiteral("TxtSundry"), 1);
  typeIn(w, cell->objectName(), QStringLiteral("100+5"));
  auto close = [&] {
    if (way == QLatin1String("Close button")) MainFixture::button(w, "CmdClose")->click();
    if (way == QLatin1String("Close access key"))
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    if (way == QLatin1String("Escape")) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (way == QLatin1String("window close box")) frame->close();
    if (way == QLatin1String("Exit")) f.main->menuAction(QStringLiteral("mnuexit"))->trigger();
    if (way == QLatin1String("main window close box")) f.main->close();
  };

  f.messages.answers = {MsgAnswer::Cancel};
  close();
  QTRY_COMPARE(f.messages.texts(), QStringList{QStringLiteral("Save changes?")});
  QTest::qWait(0);
  QVERIFY(w && frame && w->isVisible() && f.main->isVisible());
  QCOMPARE(QApplication::focusWidget(), cell);
  QCOMPARE(cell->text(), QStringLiteral("105.00"));
  QVERIFY(f.stored(kSundry2024) != 105);

  f.messages.answers = {MsgAnswer::Yes};
  close();
  QTRY_VERIFY(w.isNull());
  QCOMPARE(f.messages.texts().size(), 2);
  QCOMPARE(f.stored(kSundry2024), 105.0);
  QCOMPARE(f.main->isVisible(), !closesTheProgram);
}

FC_TEST_MAIN(TstUnsavedFigures)
#include "tst_unsaved_figures.moc"
