#include "core/statements/calc_area.h"

#include <cmath>

#include "core/numbers.h"
#include "core/statements/extra_info.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

constexpr double kRoundUpFraction = 0.983;
constexpr int kItems = 9;

// Balance held and flow it is measured against; the base condition is checked
// separately because items 7 and 9 test another figure than their divisor.
struct Item {
  double balance = 0;
  double flow = 0;
  bool base = false;
};

double safeRatio(double balance, double period, double flow) {
  if (flow == 0) return 0;
  return balance * period / flow;
}

std::string columnName(int k, int offset) {
  return "F" + std::to_string(5 * k - 4 + offset);
}

// Purchases of a year: raw materials consumed plus the closing stock less the
// opening stock. The opening stock is the previous year's closing stock when
// that year has a balance sheet; the first balance sheet starts from the
// opening stock given in the extra information.
double creditorsPurchases(const StatementInput& in, int year, double total4, double raw) {
  const Record* previous = rowOfYear(in.assets, year - 1);
  const double opening = previous ? previous->number("raw") : rowOrEmpty(in.extraInfo, year).number("opstk");
  return total4 + raw - opening;
}

}  // namespace

HoldingPeriod holdingPeriod(double months) {
  HoldingPeriod p;
  p.months = months;
  const double whole = std::floor(months);
  const bool roundedUp = months - whole > kRoundUpFraction;
  p.wholeMonths = roundedUp ? whole + 1 : whole;
  // Rounded up, m - w lies just below 0 and the literal rule could give -1 day.
  double days = roundedUp ? 0 : roundHalfEven((months - p.wholeMonths) * 30, 0);
  if (days == 0) days = 0;  // no "-0"
  p.days = days;
  const std::string digits = numberToText(days);
  p.dayText = days < 10 ? "0" + digits : digits;
  return p;
}

std::string holdingText(const HoldingPeriod& p, CalcAreaVersion version) {
  const std::string core = numberToText(p.wholeMonths) + "," + p.dayText;
  return version == CalcAreaVersion::CurrentAssets ? " (" + core + ")" : core;
}

std::vector<Record> computeCalcArea(const StatementInput& in, CalcAreaVersion version) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& op = rowOrEmpty(in.oprstat, y);
    const Record& li = rowOrEmpty(in.liabilities, y);
    const Record& as = rowOrEmpty(in.assets, y);
    const Record& ex = rowOrEmpty(in.extraInfo, y);
    const double period = statements::accountingPeriod(in.extraInfo, y);
    const double domsales = ex.number("domsales");

    Item items[kItems] = {
        {as.number("RawImp"), op.number("raw_imp"), op.number("raw_imp") > 0},
        {as.number("RawInd"), op.number("raw_ind"), op.number("raw_ind") > 0},
        {as.number("SpImp"), op.number("sp_imp"), op.number("sp_imp") > 0},
        {as.number("SpInd"), op.number("sp_ind"), op.number("sp_ind") > 0},
        {as.number("StkInPro"), op.number("total8"), op.number("total8") > 0},
        {as.number("FinGoods"), op.number("total10"), op.number("total10") > 0},
        {as.number("Receivables"), op.number("total1") - op.number("exp_sales") - domsales, op.number("total1") > 0},
        {as.number("eReceivables"), op.number("exp_sales"), op.number("exp_sales") > 0},
        {li.number("sundry"), 0, op.number("total4") > 0},
    };
    items[8].flow = creditorsPurchases(in, y, op.number("total4"), as.number("raw"));

    Record row;
    row.set("cmpno", static_cast<double>(in.company.cmpno));
    row.set("year1", static_cast<double>(y));
    for (int k = 1; k <= kItems; ++k) {
      const Item& item = items[k - 1];
      const HoldingPeriod p = holdingPeriod(item.base ? safeRatio(item.balance, period, item.flow) : 0.0);
      if (!item.base) {
        for (int i = 0; i < 4; ++i) row.set(columnName(k, i), 0.0);
        row.set(columnName(k, 4), std::string("0"));
        continue;
      }
      // Whole units would turn 0.4 months of work in process into 0: months
      // keep two decimals whatever the company's rounding; the rest are whole.
      row.set(columnName(k, 0), roundHalfEven(p.months, kMonthDecimals));
      row.set(columnName(k, 1), p.wholeMonths);
      row.set(columnName(k, 2), p.days);
      row.set(columnName(k, 3), textToNumber(p.dayText));
      row.set(columnName(k, 4), holdingText(p, version));
    }
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace fc::core
