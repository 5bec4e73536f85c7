#include "input/liabilities_form.h"

#include <map>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/statement_rows.h"
#include "data/yearly_table.h"
#include "input/year_column_screen.h"

namespace fc::input {

namespace {

// The analysis figures stored with the assets read the liabilities of their
// year; saving the liabilities brings those of the saved years up to date, so
// no print shows figures of a balance sheet that no longer exists.
void rewriteAssetAnalysis(QSqlDatabase db, int cmpno, const std::vector<core::Record>& liabilityRows) {
  using namespace core::statements;
  std::map<int, const core::Record*> byYear;
  for (const core::Record& r : liabilityRows) byYear[static_cast<int>(r.number("year1"))] = &r;
  const data::YearlyTable assetTable(db, QStringLiteral("ASSETS"));
  std::vector<data::Row> rewritten;
  for (const data::Row& r : assetTable.rows(cmpno, QStringLiteral("A"))) {
    const auto it = byYear.find(static_cast<int>(r.number(QStringLiteral("year1"))));
    if (it == byYear.end()) continue;
    rewritten.push_back(data::toRow(withOtherRow(assets(), data::toRecord(r), it->second)));
  }
  assetTable.write(rewritten);
}

}  // namespace

QWidget* createLiabilities(entry::AppContext& ctx) {
  YearColumnSettings s;
  s.def = &core::statements::liabilities();
  s.noCompany = {QStringLiteral("No Data Found ..."), QStringLiteral("Velmora's Alert .."), entry::MsgIcon::None};
  s.editWithoutRows = {QStringLiteral("No Record Found ..."), QStringLiteral("Velmora's Alert .."),
                       entry::MsgIcon::None};
  s.saveQuestion = ScreenMessage{QStringLiteral("Want to Save Record ?"), QStringLiteral("Velmora's Alert .."),
                                 entry::MsgIcon::Question};
  s.lockAfterSave = true;
  s.balanceCheck = "LblAsLia";
  s.alsoWrite = rewriteAssetAnalysis;
  // Instalments due within a year are current liabilities; the rest of the
  // balance is the term loans.
  s.loanFills = {{"Deposits", core::LoanFigure::DueWithinYear}, {"TLoans", core::LoanFigure::TermPart}};
  return new YearColumnScreen(ctx, std::move(s));
}

}  // namespace fc::input
