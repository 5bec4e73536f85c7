#include "core/statements/ratios.h"

#include <optional>
#include <string>

#include "core/base_text.h"
#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

double round2(double v) {
  return roundHalfEven(v, 2);
}

// A quotient that has no value when the divisor is zero.
std::optional<double> divided(double a, double b) {
  if (b == 0) return std::nullopt;
  return a / b;
}

// A ratio over a base that may be negative: the figure when the base is
// positive, "NEGATIVE" when it is negative, 0 when there is no base.
Value overBase(double numerator, double base) {
  if (base > 0) return round2(numerator / base);
  if (base < 0) return std::string(kNegativeBaseText);
  return 0.0;
}

}  // namespace

std::vector<Record> computeACRatios(const StatementInput& in) {
  std::vector<Record> out;
  const int cyear = in.company.cyear;
  const int earliest = in.company.cmptype == 1 ? cyear - 2 : cyear;
  // Net sales and accounting period of the previous pass, for the monthly growth.
  double prevSales = 0;
  double prevPeriod = 0;

  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& opr = rowOrEmpty(in.oprstat, y);
    const Record& liab = rowOrEmpty(in.liabilities, y);
    const Record& assets = rowOrEmpty(in.assets, y);
    const Record* extra = rowOfYear(in.extraInfo, y);
    const double priorNetSales = extra ? extra->number(ExtraInfo::netsales) : 0.0;
    const double period = statements::accountingPeriod(in.extraInfo, y);

    const double sales = opr.number(OPRSTAT::total2);
    const double netProfit = opr.number(OPRSTAT::netp);
    const double retained = opr.number(OPRSTAT::total19);
    // The earliest year may have no operating figures; the net sales of the year
    // before it stand in.
    const bool salesFromExtra = y == earliest && sales <= 0;

    double growth = 0;
    if (y != earliest) {
      std::optional<double> g;
      if (y == cyear - 1 && prevSales <= 0) {
        // Bring the year to twelve months and set it against the year before the earliest.
        if (auto monthly = divided(12 * sales, period)) g = divided(100 * (*monthly - priorNetSales), priorNetSales);
      } else if (auto monthly = divided(sales, period)) {
        if (auto prevMonthly = divided(prevSales, prevPeriod))
          g = divided(100 * (*monthly - *prevMonthly), *prevMonthly);
      }
      if (g) growth = round2(*g);
    }

    const double spares = assets.number(ASSETS::SpInd) + assets.number(ASSETS::SpImp);
    const double inventory = assets.number(ASSETS::inventory);
    const double curLia = liab.number(LIABILITIES::totcurlia);
    const double tanNetWorth = assets.number(ASSETS::tannetworth);
    const double outsideLia = liab.number(LIABILITIES::outlia);
    const double tangibleAssets = assets.number(ASSETS::totassets) - assets.number(ASSETS::IntAssets);

    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"F1", round2(salesFromExtra ? priorNetSales : sales)},
        {"F2", growth},
        {"F3", round2(opr.number(OPRSTAT::total17))},
        {"F4", round2(netProfit)},
        {"F5A", round2(opr.number(OPRSTAT::equity))},
        {"F5B", round2(opr.number(OPRSTAT::equity) / 100)},
        {"F6", round2(retained)},
        {"F7", netProfit > 0 ? round2(100 * retained / netProfit) : 0.0},
        {"F8", round2(spares)},
        {"F8%", inventory > 0 ? round2(spares / inventory) : 0.0},
        {"F9", round2(assets.number(ASSETS::netwcap))},
        // The current ratio keeps every decimal.
        {"F10", curLia > 0 ? assets.number(ASSETS::totcassets) / curLia : 0.0},
        {"F11", round2(tanNetWorth)},
        {"F12A", overBase(outsideLia, tanNetWorth)},
        {"F12B", overBase(liab.number(LIABILITIES::termlia), tanNetWorth)},
        {"F13A", outsideLia > 0 ? round2(liab.number(LIABILITIES::stotala) / outsideLia) : 0.0},
        {"F13B", overBase(salesFromExtra ? priorNetSales : sales, tangibleAssets)},
        {"AYEAR", periodText(y, cyear)},
        {"Y1", double(y)},
    });

    prevSales = sales;
    prevPeriod = period;
  }
  return out;
}

}  // namespace fc::core
