#include "core/statements/ratios.h"

#include <optional>
#include <stdexcept>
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

// Every figure of the table but the current ratio, which keeps every decimal.
bool roundedToCents(const statements::LineRule& line) {
  return line.column != "F10";
}

}  // namespace

const statements::LineRules& ratioLines() {
  static const statements::LineRules lines = [] {
    statements::LineRules l{"ACRatios", {}};
    l.sum("F3", {"OPRSTAT.total17"})
        .sum("F4", {"OPRSTAT.netp"})
        .sum("F5A", {"OPRSTAT.equity"})
        .sum("F6", {"OPRSTAT.total19"})
        .ratio("F7", "F6", "F4", 100, true)
        .sum("F8", {"ASSETS.SpInd", "ASSETS.SpImp"})
        .ratio("F8%", "F8", "ASSETS.inventory", 1, true)
        .sum("F9", {"ASSETS.netwcap"})
        .ratio("F10", "ASSETS.totcassets", "LIABILITIES.totcurlia", 1, true)
        .sum("F11", {"ASSETS.tannetworth"})
        .ratio("F13A", "LIABILITIES.stotala", "LIABILITIES.outlia", 1, true);
    return l;
  }();
  return lines;
}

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

    const double tanNetWorth = assets.number(ASSETS::tannetworth);
    const double outsideLia = liab.number(LIABILITIES::outlia);
    const double tangibleAssets = assets.number(ASSETS::totassets) - assets.number(ASSETS::IntAssets);

    Record r{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(y)},
        {"F1", round2(salesFromExtra ? priorNetSales : sales)},
        {"F2", growth},
    };
    applyLines(ratioLines(), r, [&](const statements::LineTerm& t) {
      if (sameName(t.table, "ASSETS")) return assets.number(t.column);
      if (sameName(t.table, "LIABILITIES")) return liab.number(t.column);
      if (sameName(t.table, "OPRSTAT")) return opr.number(t.column);
      throw std::logic_error("the ratios read no " + t.table);
    });
    for (const statements::LineRule& line : ratioLines().lines)
      if (roundedToCents(line)) r.set(line.column, round2(r.number(line.column)));
    r.set("F5B", round2(opr.number(OPRSTAT::equity) / 100));
    r.set("F12A", overBase(outsideLia, tanNetWorth));
    r.set("F12B", overBase(liab.number(LIABILITIES::termlia), tanNetWorth));
    r.set("F13B", overBase(salesFromExtra ? priorNetSales : sales, tangibleAssets));
    r.set("AYEAR", periodText(y, cyear));
    r.set("Y1", double(y));
    out.push_back(std::move(r));

    prevSales = sales;
    prevPeriod = period;
  }
  return out;
}

}  // namespace fc::core
