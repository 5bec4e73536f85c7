#include "core/statements/balance_sheet_chart.h"

#include "core/numbers.h"
#include "core/statements/year_rows.h"

namespace fc::core {

std::vector<Record> computeBalSheet(const StatementInput& in) {
  std::vector<Record> out;
  const int figr = in.company.figr;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& assets = rowOrEmpty(in.assets, y);
    const Record& liab = rowOrEmpty(in.liabilities, y);
    const double curLia = liab.number("TOTCURLIA");
    const double curAssets = assets.number("TOTCASSETS");
    const double currentRatio = curLia == 0 ? 0.0 : curAssets / curLia;
    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"Y1", double(y)},
        {"F1", roundByFigr(curLia, figr)},
        {"F2", roundByFigr(curAssets, figr)},
        {"F3", roundByFigr(liab.number("TERMLIA"), figr)},
        {"F4", roundByFigr(assets.number("NETBLOCK"), figr)},
        {"F5", roundByFigr(assets.number("TANNETWORTH"), figr)},
        {"F6", roundByFigr(assets.number("TOTNCASSETS"), figr)},
        {"F7", roundByFigr(currentRatio, figr)},
    });
  }
  return out;
}

}  // namespace fc::core
