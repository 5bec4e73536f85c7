#pragma once
// What a screen benchmark stands on: a throw-away application folder, scripted
// messages and a host that opens nothing, as the screen tests have them.
#include <QObject>

#include "entry/app_context.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"

class BenchHost : public QObject, public fc::entry::ScreenHost {
 public:
  QWidget* openScreen(const QString&) override { return nullptr; }
  fc::entry::CalcMode calcMode() const override { return fc::entry::CalcMode::Amount; }
};

struct ScreenBench {
  fc::test::TempHome home;
  fc::test::ScriptedMessages messages;
  fc::entry::AppState state;
  BenchHost host;
  fc::entry::AppContext ctx{home.db(), &messages, &state, &host, home.path()};
};

// The offscreen platform's notes on window sizes would drown the figures.
inline void silenceQt() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
