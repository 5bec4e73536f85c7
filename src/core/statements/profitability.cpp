/*
 * Computes the profitability shares for each year from that year's operating statement and asset
 * rows. F1 (net profit over tangible net worth) and F3 (net profit over net sales) are declared
 * lines, each times 100. F2 is set directly, as net profit over total assets less intangible
 * assets. All three are rounded to the company's figr after evaluation.
 */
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

const statements::LineRules& profitabilityLines() {
  static const statements::LineRules lines = [] {
    statements::LineRules l{"PROFITABILITY", {}};
    // Scale 100 gives per cent. positiveBase stays false, so only a zero base yields 0.
    l.ratio("F1", "OPRSTAT.netp", "ASSETS.tannetworth", 100).ratio("F3", "OPRSTAT.netp", "OPRSTAT.total2", 100);
    return l;
  }();
  return lines;
}

std::vector<Record> computeProfitability(const StatementInput& in) {
  std::vector<Record> out;
  const int figr = in.company.figr;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& opr = rowOrEmpty(in.oprstat, y);
    const Record& assets = rowOrEmpty(in.assets, y);
    const double netProfit = opr.number(OPRSTAT::netp);
    // F2 is no declared line, so it is placed in the row before the lines are applied.
    const double tangibleAssets = assets.number(ASSETS::totassets) - assets.number(ASSETS::IntAssets);
    Record r{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"Y1", double(y)},
        {"F2", percentOf(netProfit, tangibleAssets)},
    };
    applyLines(profitabilityLines(), r, [&](const statements::LineTerm& t) {
      // ASSETS terms read the assets row; any other table's terms read the operating statement
      // row.
      return sameName(t.table, "ASSETS") ? assets.number(t.column) : opr.number(t.column);
    });
    for (const char* share : {"F1", "F2", "F3"}) r.set(share, roundByFigr(r.number(share), figr));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace fc::core
