#pragma once
// The context a screen gets from the main window, built on a throw-away
// application folder with scripted message answers.
#include "entry/app_context.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"

namespace fc::test {

inline entry::AppContext contextFor(const TempHome& home, ScriptedMessages& messages, entry::AppState& state) {
  entry::AppContext ctx;
  ctx.db = home.db();
  ctx.messages = &messages;
  ctx.state = &state;
  ctx.home = home.path();
  return ctx;
}

}  // namespace fc::test
