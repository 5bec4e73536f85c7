#include "app/screens.h"

#include "app/main_form.h"
#include "input/op_stat_form.h"

namespace fc::app {

void registerScreens(MainForm& main) {
  main.registerScreen(QStringLiteral("FrmOpStat"), [](entry::AppContext& ctx) { return input::createOpStat(ctx); });
}

}  // namespace fc::app
