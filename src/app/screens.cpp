#include "app/screens.h"

#include "app/main_form.h"
#include "company/first_info_form.h"
#include "company/fresh_prop_form.h"
#include "input/op_stat_form.h"

namespace fc::app {

void registerScreens(MainForm& main) {
  main.registerScreen(QStringLiteral("FrmFirstInfo"),
                      [](entry::AppContext& ctx) -> QWidget* { return new company::FirstInfoForm(ctx); });
  main.registerScreen(QStringLiteral("FrmFreshProp"),
                      [](entry::AppContext& ctx) -> QWidget* { return new company::FreshPropForm(ctx); });
  main.registerScreen(QStringLiteral("FrmOpStat"), [](entry::AppContext& ctx) { return input::createOpStat(ctx); });
}

}  // namespace fc::app
