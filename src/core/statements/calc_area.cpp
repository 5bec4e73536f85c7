#include "core/statements/calc_area.h"

#include <cmath>

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

constexpr double kRoundUpFraction = 0.983;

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

// Purchases of a year: raw materials consumed plus the closing stock less the
// opening stock. The opening stock is the previous year's closing stock when
// that year has a balance sheet; the first balance sheet starts from the
// opening stock given in the extra information.
double creditorsPurchases(const StatementInput& in, int year, double total4, double raw) {
  const Record* previous = rowOfYear(in.assets, year - 1);
  const double opening =
      previous ? previous->number(ASSETS::raw) : rowOrEmpty(in.extraInfo, year).number(ExtraInfo::opstk);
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

std::array<std::optional<double>, kHoldingItems> holdingMonths(const StatementInput& in, int y) {
  const Record& op = rowOrEmpty(in.oprstat, y);
  const Record& li = rowOrEmpty(in.liabilities, y);
  const Record& as = rowOrEmpty(in.assets, y);
  const Record& ex = rowOrEmpty(in.extraInfo, y);
  const double period = statements::accountingPeriod(in.extraInfo, y);
  const double domsales = ex.number(ExtraInfo::domsales);

  Item items[kHoldingItems] = {
      {as.number(ASSETS::RawImp), op.number(OPRSTAT::raw_imp), op.number(OPRSTAT::raw_imp) > 0},
      {as.number(ASSETS::RawInd), op.number(OPRSTAT::raw_ind), op.number(OPRSTAT::raw_ind) > 0},
      {as.number(ASSETS::SpImp), op.number(OPRSTAT::sp_imp), op.number(OPRSTAT::sp_imp) > 0},
      {as.number(ASSETS::SpInd), op.number(OPRSTAT::sp_ind), op.number(OPRSTAT::sp_ind) > 0},
      {as.number(ASSETS::StkInPro), op.number(OPRSTAT::total8), op.number(OPRSTAT::total8) > 0},
      {as.number(ASSETS::FinGoods), op.number(OPRSTAT::total10), op.number(OPRSTAT::total10) > 0},
      {as.number(ASSETS::Receivables), op.number(OPRSTAT::total1) - op.number(OPRSTAT::exp_sales) - domsales,
       op.number(OPRSTAT::total1) > 0},
      {as.number(ASSETS::eReceivables), op.number(OPRSTAT::exp_sales), op.number(OPRSTAT::exp_sales) > 0},
      {li.number(LIABILITIES::sundry), 0, op.number(OPRSTAT::total4) > 0},
  };
  items[8].flow = creditorsPurchases(in, y, op.number(OPRSTAT::total4), as.number(ASSETS::raw));

  std::array<std::optional<double>, kHoldingItems> months;
  for (int k = 0; k < kHoldingItems; ++k)
    if (items[k].base) months[static_cast<std::size_t>(k)] = safeRatio(items[k].balance, period, items[k].flow);
  return months;
}

std::vector<Record> computeCalcArea(const StatementInput& in, CalcAreaVersion version) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const std::array<std::optional<double>, kHoldingItems> months = holdingMonths(in, y);
    Record row;
    row.set("cmpno", static_cast<double>(in.company.cmpno));
    row.set("year1", static_cast<double>(y));
    for (int k = 1; k <= kHoldingItems; ++k) {
      const std::optional<double>& m = months[static_cast<std::size_t>(k - 1)];
      const HoldingPeriod p = holdingPeriod(m.value_or(0.0));
      using SACalArea::Part;
      auto column = [k](Part part) { return SACalArea::of(k, part); };
      if (!m) {
        for (Part part : {Part::Months, Part::WholeMonths, Part::Days, Part::DayDigits}) row.set(column(part), 0.0);
        row.set(column(Part::Text), std::string("0"));
        continue;
      }
      // Whole units would turn 0.4 months of work in process into 0: months
      // keep two decimals whatever the company's rounding; the rest are whole.
      row.set(column(Part::Months), roundHalfEven(p.months, kMonthDecimals));
      row.set(column(Part::WholeMonths), p.wholeMonths);
      row.set(column(Part::Days), p.days);
      row.set(column(Part::DayDigits), textToNumber(p.dayText));
      row.set(column(Part::Text), holdingText(p, version));
    }
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace fc::core
