// The rules against the bank's norms and on how credible the projections are.
#include <cmath>

#include "core/checks/check_context.h"
#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/calc_area.h"
#include "core/statements/liabilities.h"
#include "core/statements/norms_peak.h"
#include "core/statements/operating_statement.h"

namespace fc::core::checks {

namespace {

// Total2 is the net-sales figure that every sales test below divides by or compares.
double netSales(const Record& op) {
  return op.number(OPRSTAT::total2);
}

// Takes a value already in percentage points; it only adds the sign.
std::string percentText(double points) {
  return plainText(points) + "%";
}

}  // namespace

// Only projected years that have a balance sheet are tested. With a minimum of 1.5, current assets
// of 1200 against current liabilities of 1000 give 1.2 and raise a warning.
void checkCurrentRatio(const CheckContext& c) {
  const double minimum = c.profile.value(setting::currentRatio);
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    if (!c.isProjected(y) || !c.hasBalanceSheet(y)) continue;
    const double current = c.assets(y)->number(ASSETS::totcassets);
    const double liabilities = c.liabilities(y)->number(LIABILITIES::totcurlia);
    // Without current liabilities there is no ratio to fall short.
    if (liabilities <= 0) continue;
    const double ratio = current / liabilities;
    if (ratio >= minimum) continue;
    c.add(Level::Warning, Statement::BankFinance, y, ASSETS::cratio,
          {{"Current assets", current}, {"Current liabilities", liabilities}, {"Current ratio", ratio}},
          "The current ratio of " + yearText(y) + " is " + plainText(ratio) + ", under the " + plainText(minimum) +
              " the bank expects.");
  }
}

// The share is a percentage of current assets. With share 25 and current assets 1000, 250 is
// required, so a net working capital of 200 (20.00%) warns. A year with no current assets is
// skipped.
void checkWorkingCapitalMargin(const CheckContext& c) {
  const double share = c.profile.value(setting::workingCapitalMargin);
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    if (!c.isProjected(y) || !c.hasBalanceSheet(y)) continue;
    const double current = c.assets(y)->number(ASSETS::totcassets);
    const double nwc = c.assets(y)->number(ASSETS::netwcap);
    if (current <= 0 || nwc >= current * share / 100) continue;
    c.add(Level::Warning, Statement::BankFinance, y, ASSETS::netwcap,
          {{"Net working capital", nwc}, {"Current assets", current}, {"Required", current * share / 100}},
          "Net working capital of " + yearText(y) + " is " + amountText(nwc) + ", " + percentText(100 * nwc / current) +
              " of current assets: the margin the bank asks is " + percentText(share) + " (" +
              amountText(current * share / 100) + ").");
  }
}

// Unlike the two rules above, this tests every year with a balance sheet, actual ones too. With a
// maximum of 3, outside liabilities of 800 over a net worth of 200 give 4 and warn.
void checkOutsideLiabilities(const CheckContext& c) {
  const double maximum = c.profile.value(setting::outsideToNetWorth);
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    if (!c.hasBalanceSheet(y)) continue;
    const double outside = c.liabilities(y)->number(LIABILITIES::outlia);
    const double worth = c.assets(y)->number(ASSETS::tannetworth);
    if (worth <= 0) continue;  // no base: a finding of its own
    const double ratio = outside / worth;
    if (ratio <= maximum) continue;
    c.add(Level::Warning, Statement::Ratios, y, ASSETS::tolbytnw,
          {{"Outside liabilities", outside}, {"Tangible net worth", worth}, {"Ratio", ratio}},
          "Total outside liabilities of " + yearText(y) + " are " + plainText(ratio) +
              " times the tangible net worth, above the " + plainText(maximum) + " the bank accepts.");
  }
}

// Runs from the later of fromYear and the current year. Each listed holding is held against its
// norm for the current year; when there is no norm, it is held against the last actual year's
// holding.
void checkHoldingPeriods(const CheckContext& c) {
  // Items of the calculation area, with the norm and the figure each is held in.
  struct Item {
    // Position, counted from 1, of the item in holdingMonths' array; entries not listed here are
    // never checked.
    int item;
    NormPeak::Key norm;
    AnyFigureKey line;
    const char* what;
  };
  const Item items[] = {
      {1, NormPeak::rawimp, ASSETS::RawImp, "imported raw materials"},
      {2, NormPeak::rawind, ASSETS::RawInd, "indigenous raw materials"},
      {5, NormPeak::stkinpro, ASSETS::StkInPro, "stock in process"},
      {6, NormPeak::fgoods, ASSETS::FinGoods, "finished goods"},
      {7, NormPeak::receivables, ASSETS::Receivables, "domestic receivables"},
      {8, NormPeak::ereceivables, ASSETS::eReceivables, "export receivables"},
      {9, NormPeak::sundry, LIABILITIES::sundry, "sundry creditors"},
  };
  const int cyear = c.in.company.cyear;
  const int lastActual = c.lastActualYear();
  const Record* norms = nullptr;
  // The norms come from the row whose year is the current year; if several rows match, the last
  // one wins.
  for (const Record& r : c.normPeak)
    if (static_cast<int>(r.number("year")) == cyear) norms = &r;
  // As the calculation area shows them: what is above by less than it shows is not above.
  auto shown = [](double months) { return roundHalfEven(months, kMonthDecimals); };
  const double drift = c.profile.value(setting::holdingDrift);
  // Without an actual year that has a balance sheet, every past holding is empty and reads as 0,
  // so items without a norm are skipped.
  const bool pastKnown = lastActual > 0 && c.hasBalanceSheet(lastActual);
  const auto past = pastKnown ? holdingMonths(c.in, lastActual) : std::array<std::optional<double>, kHoldingItems>{};
  for (int y = std::max(c.in.fromYear, cyear); y <= c.in.toYear; ++y) {
    if (!c.hasBalanceSheet(y) || !c.oprstat(y)) continue;
    const auto now = holdingMonths(c.in, y);
    for (const Item& it : items) {
      // A missing holding reads as 0 months, which never exceeds a norm.
      const double held = now[static_cast<std::size_t>(it.item - 1)].value_or(0);
      const double norm = norms ? norms->number(it.norm) : 0;
      if (norm > 0) {
        if (held <= norm || shown(held) <= norm) continue;
        c.add(Level::Warning, Statement::ComparativeStatement, y, it.line, {{"Months held", held}, {"Norm", norm}},
              "The holding of " + std::string(it.what) + " in " + yearText(y) + " is " + plainText(held) +
                  " months, above the norm of " + plainText(norm) + " months.");
        continue;
      }
      // Without a norm, the drift percentage sets a band around last actual's holding. With before
      // 3 months and drift 20, the band is 0.6. A holding of 3.7 warns (if its shown value is also
      // outside), while 3.5 does not.
      const double before = past[static_cast<std::size_t>(it.item - 1)].value_or(0);
      if (before <= 0 || std::fabs(held - before) <= before * drift / 100 ||
          std::fabs(shown(held) - shown(before)) <= shown(before) * drift / 100)
        continue;
      c.add(Level::Warning, Statement::ComparativeStatement, y, it.line,
            {{"Months held", held}, {"Last actual", before}},
            "The holding of " + std::string(it.what) + " in " + yearText(y) + " is " + plainText(held) +
                " months against " + plainText(before) + " in " + yearText(lastActual) + ", more than " +
                percentText(drift) + " apart, with no norm to go by.");
    }
  }
}

// Projected growth is compared with the compound growth between the first and last actual years
// with positive sales. The years in between do not enter the figure.
void checkSalesGrowth(const CheckContext& c) {
  // The compound growth of the actual years, first to last.
  int first = 0, last = 0;
  for (const Record& r : c.in.oprstat) {
    const int year = static_cast<int>(r.number("year1"));
    if (!c.isActual(year) || netSales(r) <= 0) continue;
    if (first == 0 || year < first) first = year;
    if (year > last) last = year;
  }
  // Without two distinct actual years, there is no past growth to compare with.
  if (first == 0 || last == first) return;
  // Sales of 100 in the first year and 121 two years later give (1.21)^(1/2) - 1, which is 10% a
  // year.
  const double pastGrowth =
      100 * (std::pow(netSales(*c.oprstat(last)) / netSales(*c.oprstat(first)), 1.0 / (last - first)) - 1);
  const double excess = c.profile.value(setting::salesGrowthExcess);
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    const Record* now = c.oprstat(y);
    const Record* before = c.oprstat(y - 1);
    // The year before may be actual or projected; only year y must be projected. With a past
    // growth of 10% and an excess of 5, growth above 15% warns.
    if (!c.isProjected(y) || !now || !before || netSales(*before) <= 0) continue;
    const double growth = 100 * (netSales(*now) / netSales(*before) - 1);
    if (growth <= pastGrowth + excess) continue;
    c.add(Level::Warning, Statement::OperatingStatement, y, OPRSTAT::dom_sales,
          {{"Projected growth %", growth}, {"Past compound growth %", pastGrowth}},
          "Net sales of " + yearText(y) + " are projected to grow " + percentText(growth) + ", against a compound " +
              percentText(pastGrowth) + " a year from " + yearText(first) + " to " + yearText(last) + ": more than " +
              plainText(excess) + " points above the past.");
  }
}

// Compares the operating profit margin, total12 over net sales, of each year with the year before,
// in either direction. A move from 8% to 14% is 6 points, which warns when the limit is 5.
void checkMarginJumps(const CheckContext& c) {
  const double jump = c.profile.value(setting::marginJump);
  auto margin = [](const Record& op) { return 100 * op.number(OPRSTAT::total12) / netSales(op); };
  // Starting one year in keeps the previous year inside the range.
  for (int y = c.in.fromYear + 1; y <= c.in.toYear; ++y) {
    const Record* now = c.oprstat(y);
    const Record* before = c.oprstat(y - 1);
    if (!now || !before || netSales(*now) <= 0 || netSales(*before) <= 0) continue;
    const double change = margin(*now) - margin(*before);
    if (std::fabs(change) <= jump) continue;
    c.add(Level::Warning, Statement::OperatingStatement, y, OPRSTAT::total12,
          {{"Margin %", margin(*now)}, {"Previous margin %", margin(*before)}},
          "The operating profit margin moves from " + percentText(margin(*before)) + " in " + yearText(y - 1) + " to " +
              percentText(margin(*now)) + " in " + yearText(y) + ", more than " + plainText(jump) +
              " points in a year.");
  }
}

// Compares the current year's sales with those of the year just before it, in either direction. It
// runs at most once, and only when the current year lies in the range.
void checkEstimate(const CheckContext& c) {
  const int cyear = c.in.company.cyear;
  if (cyear < c.in.fromYear || cyear > c.in.toYear) return;
  const Record* estimate = c.oprstat(cyear);
  const Record* actual = c.oprstat(cyear - 1);
  if (!estimate || !actual || netSales(*actual) <= 0) return;
  const double gap = c.profile.value(setting::estimateGap);
  // Actual sales of 1000 with an estimate of 1250 give +25%, which warns under a gap of 20. An
  // estimate of 850 gives -15% and passes.
  const double change = 100 * (netSales(*estimate) / netSales(*actual) - 1);
  if (std::fabs(change) <= gap) return;
  c.add(Level::Warning, Statement::OperatingStatement, cyear, OPRSTAT::dom_sales,
        {{"Estimate", netSales(*estimate)}, {"Actual", netSales(*actual)}},
        "The estimated net sales of " + yearText(cyear) + " (" + amountText(netSales(*estimate)) + ") are " +
            percentText(std::fabs(change)) + (change > 0 ? " above" : " below") + " the actual of " +
            yearText(cyear - 1) + " (" + amountText(netSales(*actual)) + "), more than the " + percentText(gap) +
            " a bank takes without a word.");
}

}  // namespace fc::core::checks
