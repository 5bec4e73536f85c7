#include "input/assets_form.h"

#include "core/statements/assets.h"
#include "input/year_column_screen.h"

namespace fc::input {

QWidget* createAssets(entry::AppContext& ctx) {
  YearColumnSettings s;
  s.def = &core::statements::assets();
  s.noCompany = {QStringLiteral("No Record Found ..."), QStringLiteral("Velmora's Alert .."),
                 entry::MsgIcon::Exclamation};
  s.editWithoutRows = {QStringLiteral("No Record Found ..."), QStringLiteral("Velmora's Alert .."),
                       entry::MsgIcon::None};
  s.saveQuestion = ScreenMessage{QStringLiteral("Want to Save Record ?"), QStringLiteral("Velmora's Alert .."),
                                 entry::MsgIcon::Question};
  // The cells stay open after a save; Edit is needed again before the next save.
  s.lockAfterSave = false;
  s.balanceCheck = "LblAsLia";
  return new YearColumnScreen(ctx, std::move(s));
}

}  // namespace fc::input
