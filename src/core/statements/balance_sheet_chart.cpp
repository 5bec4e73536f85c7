/*
 * Builds one BALSHEET record for every year of the range, with a missing statement row read as
 * empty and each figure rounded by roundByFigr to the company's figr.
 */
#include "core/statements/balance_sheet_chart.h"

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/year_rows.h"

namespace fc::core {

std::vector<Record> computeBalSheet(const StatementInput& in) {
  std::vector<Record> out;
  const int figr = in.company.figr;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& assets = rowOrEmpty(in.assets, y);
    const Record& liab = rowOrEmpty(in.liabilities, y);
    const double curLia = liab.number(LIABILITIES::totcurlia);
    const double curAssets = assets.number(ASSETS::totcassets);
    // The current ratio is current assets over current liabilities, or 0 when there are none; 600
    // over 400 gives 1.5 before rounding.
    const double currentRatio = curLia == 0 ? 0.0 : curAssets / curLia;
    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"Y1", double(y)},
        {"F1", roundByFigr(curLia, figr)},
        {"F2", roundByFigr(curAssets, figr)},
        {"F3", roundByFigr(liab.number(LIABILITIES::termlia), figr)},
        {"F4", roundByFigr(assets.number(ASSETS::NetBlock), figr)},
        {"F5", roundByFigr(assets.number(ASSETS::tannetworth), figr)},
        {"F6", roundByFigr(assets.number(ASSETS::totncassets), figr)},
        {"F7", roundByFigr(currentRatio, figr)},
    });
  }
  return out;
}

}  // namespace fc::core
