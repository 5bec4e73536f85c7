#include "input/op_stat_form.h"

#include "core/statements/operating_statement.h"
#include "input/year_column_screen.h"

namespace fc::input {

QWidget* createOpStat(entry::AppContext& ctx) {
  YearColumnSettings s;
  s.def = &core::statements::operatingStatement();
  s.noCompany = {QStringLiteral("No Data Found ..."), QStringLiteral("Velmora's Alert .."), entry::MsgIcon::None};
  s.editWithoutRows = {QStringLiteral("No Record for Edit ..."), QStringLiteral("Velmora's Alert ..."),
                       entry::MsgIcon::None};
  s.lockAfterSave = true;
  // No company is current until one is chosen here.
  s.onLoad = [](entry::AppState& state) { state.currentCompany = 0; };
  // The one interest line: the question before a replacement shows the figure it holds.
  s.loanFills = {{"Interest", core::LoanFigure::Interest}};
  return new YearColumnScreen(ctx, std::move(s));
}

}  // namespace fc::input
