#include "core/statements/profitability.h"

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// A share of nothing is shown as 0 rather than failing the chart.
double percentOf(double part, double whole) {
  return whole == 0 ? 0.0 : 100.0 * part / whole;
}

}  // namespace

std::vector<Record> computeProfitability(const StatementInput& in) {
  std::vector<Record> out;
  const int figr = in.company.figr;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& opr = rowOrEmpty(in.oprstat, y);
    const Record& assets = rowOrEmpty(in.assets, y);
    const double netProfit = opr.number(OPRSTAT::netp);
    const double tangibleAssets = assets.number(ASSETS::totassets) - assets.number(ASSETS::IntAssets);
    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"Y1", double(y)},
        {"F1", roundByFigr(percentOf(netProfit, assets.number(ASSETS::tannetworth)), figr)},
        {"F2", roundByFigr(percentOf(netProfit, tangibleAssets), figr)},
        {"F3", roundByFigr(percentOf(netProfit, opr.number(OPRSTAT::total2)), figr)},
    });
  }
  return out;
}

}  // namespace fc::core
