#pragma once
// What a screen benchmark stands on: the application, a throw-away application
// folder, scripted messages and a host that opens nothing, as the screen tests
// have them.
#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QPushButton>

#include "data/company_table.h"
#include "entry/app_context.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"

class BenchHost : public QObject, public fc::entry::ScreenHost {
 public:
  QWidget* openScreen(const QString&) override { return nullptr; }
  fc::entry::CalcMode calcMode() const override { return fc::entry::CalcMode::Amount; }
};

// The offscreen platform's notes on window sizes would drown the figures.
inline void silenceQt() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

struct ScreenBench {
  // Silenced before the application starts, which has notes of its own.
  ScreenBench(int& argc, char** argv) : app((silenceQt(), argc), argv) {}

  QApplication app;
  fc::test::TempHome home;
  fc::test::ScriptedMessages messages;
  fc::entry::AppState state;
  BenchHost host;
  fc::entry::AppContext ctx{home.db(), &messages, &state, &host, home.path()};
};

// The company the screen benchmarks fill: fifteen year columns, 2005 to 2019.
inline void saveFifteenYearCompany(const QSqlDatabase& db) {
  fc::data::Company c;
  c.cmpno = 1;
  c.cmpname = QStringLiteral("Fifteen Years Ltd.");
  c.amtin = QStringLiteral("L");
  c.noofyear = 12;
  c.cyear = 2007;
  fc::data::CompanyTable(db).saveMaster(c);
  fc::data::CompanyTable(db).saveOptions(1, 1, 1, 1, 1);
}

using ScreenMaker = QWidget* (*)(fc::entry::AppContext&);

// Opens a screen and chooses that company, as a user does, until it is laid
// out and painted.
inline QWidget* openAndChoose(fc::entry::AppContext& ctx, ScreenMaker create) {
  QWidget* w = create(ctx);
  w->show();
  QApplication::processEvents();
  auto* combo = w->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
  combo->setCurrentIndex(combo->findData(1));
  w->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
  QApplication::processEvents();
  return w;
}
