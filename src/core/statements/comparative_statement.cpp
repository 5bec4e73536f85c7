/*
 * Builds the comparative statements of current assets and current liabilities, one record per year
 * in the range. The amounts come from that year's ASSETS or LIABILITIES row through fixed line
 * rules. Each amount is rounded to the company's figr only after all lines have been applied, so
 * totals are built from unrounded parts. Each months column is copied from the same year's
 * calculation-area row only when the matching operating-statement flow is positive. These flows
 * match the base tests that holdingMonths applies to items 1 to 9.
 */
#include "core/statements/comparative_statement.h"

#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/calc_area.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// The holding period in months of a calculation-area item (1 to 9), when its flow has a base.
double monthsIf(const Record& calc, int item, double flow) {
  // The item number selects that item's Months column in the SACalArea row. A flow of zero or less
  // yields 0 whatever the calculation area holds.
  return flow > 0 ? calc.number(SACalArea::of(item, SACalArea::Part::Months)) : 0.0;
}

// Each amount is rounded on its own once every line is computed, so that a
// total is the sum of its unrounded parts.
void roundAmounts(Record& row, const statements::LineRules& lines, int figr) {
  // Only the columns named by the line rules are rounded; the months and label columns set
  // afterwards are not touched.
  for (const statements::LineRule& line : lines.lines) row.set(line.column, roundByFigr(row.number(line.column), figr));
}

void months(Record& row, const char* name, double v) {
  row.set(name, roundHalfEven(v, kMonthDecimals));
}

}  // namespace

const statements::LineRules& currentAssetLines() {
  // Built once on first use by the lambda; C++ makes this static initialization run only once even
  // across threads.
  static const statements::LineRules lines = [] {
    statements::LineRules l{"REPCASSETS", {}};
    // Subtotals F8 and F9 name lines listed above them, so their parts are already present when
    // they are summed.
    l.sum("F1AI", {"ASSETS.RawImp"})
        .sum("F1BI", {"ASSETS.RawInd"})
        .sum("F2AI", {"ASSETS.SpImp"})
        .sum("F2BI", {"ASSETS.SpInd"})
        .sum("F3I", {"ASSETS.StkInPro"})
        .sum("F4I", {"ASSETS.FinGoods"})
        .sum("F5I", {"ASSETS.Receivables"})
        .sum("F6I", {"ASSETS.eReceivables"})
        .sum("F7", {"ASSETS.AdvSup"})
        .sum("F8I", {"ASSETS.cbbalance"})
        .sum("F8II", {"ASSETS.Investments"})
        .sum("F8III", {"ASSETS.InDef"})
        .sum("F8IV",
             {"ASSETS.OthCAssets1", "ASSETS.OthCAssets2", "ASSETS.OthCAssets3", "ASSETS.OthCAssets4", "ASSETS.AdvPay"})
        .sum("F8", {"F8I", "F8II", "F8III", "F8IV"})
        .sum("F9", {"F1AI", "F1BI", "F2AI", "F2BI", "F3I", "F4I", "F5I", "F6I", "F7", "F8"});
    return l;
  }();
  return lines;
}

const statements::LineRules& currentLiabilityLines() {
  static const statements::LineRules lines = [] {
    statements::LineRules l{"REPCURLIA", {}};
    // F10I takes sundry creditors only; bank borrowings do not appear among these lines.
    l.sum("F10I", {"LIABILITIES.sundry"})
        .sum("F11", {"LIABILITIES.advpay"})
        .sum("F12", {"LIABILITIES.provtax", "LIABILITIES.othlia"})
        .sum("F13A", {"LIABILITIES.borrowing"})
        .sum("F13B", {"LIABILITIES.dividend"})
        .sum("F13C", {"LIABILITIES.deposits"})
        .sum("F13D",
             {"LIABILITIES.OthCurLia1", "LIABILITIES.OthCurLia2", "LIABILITIES.OthCurLia3", "LIABILITIES.OthCurLia4"})
        .sum("F13", {"F13A", "F13B", "F13C", "F13D"})
        .sum("F14", {"F10I", "F11", "F12", "F13"});
    return l;
  }();
  return lines;
}

std::vector<Record> computeCurrentAssets(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& op = rowOrEmpty(in.oprstat, y);
    const Record& as = rowOrEmpty(in.assets, y);
    const Record& ca = rowOrEmpty(in.calcArea, y);
    Record r;
    r.set("cmpno", static_cast<double>(in.company.cmpno));
    r.set("YEAR1", static_cast<double>(y));
    // The lambda supplies the balance-sheet figure that a line term names, taken from this year's
    // assets row.
    applyLines(currentAssetLines(), r, [&as](const statements::LineTerm& t) { return as.number(t.column); });
    roundAmounts(r, currentAssetLines(), in.company.figr);
    // Items 1 to 8 of the calculation area, each gated by the flow that item is measured against.
    months(r, "F1AII", monthsIf(ca, 1, op.number(OPRSTAT::raw_imp)));
    months(r, "F1BII", monthsIf(ca, 2, op.number(OPRSTAT::raw_ind)));
    months(r, "F2AII", monthsIf(ca, 3, op.number(OPRSTAT::sp_imp)));
    months(r, "F2BII", monthsIf(ca, 4, op.number(OPRSTAT::sp_ind)));
    months(r, "F3II", monthsIf(ca, 5, op.number(OPRSTAT::total8)));
    months(r, "F4II", monthsIf(ca, 6, op.number(OPRSTAT::total10)));
    months(r, "F5II", monthsIf(ca, 7, op.number(OPRSTAT::total1)));
    months(r, "F6II", monthsIf(ca, 8, op.number(OPRSTAT::exp_sales)));
    r.set("AYEAR", periodText(y, in.company.cyear));
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Record> computeCurrentLiabilities(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& op = rowOrEmpty(in.oprstat, y);
    const Record& li = rowOrEmpty(in.liabilities, y);
    const Record& ca = rowOrEmpty(in.calcArea, y);
    Record r;
    r.set("cmpno", static_cast<double>(in.company.cmpno));
    r.set("year1", static_cast<double>(y));
    applyLines(currentLiabilityLines(), r, [&li](const statements::LineTerm& t) { return li.number(t.column); });
    roundAmounts(r, currentLiabilityLines(), in.company.figr);
    // Item 9, the trade creditors, is gated by total4, the same base that holdingMonths tests for
    // it.
    months(r, "F10II", monthsIf(ca, 9, op.number(OPRSTAT::total4)));
    r.set("AYEAR", periodText(y, in.company.cyear));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace fc::core
