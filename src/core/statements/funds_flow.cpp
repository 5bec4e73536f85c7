/*
 * Builds one FUNDSFLOW row for each year from fromYear to toYear by comparing that year's
 * operating statement, liabilities and assets with the year before. The totals then come from
 * fundsFlowLines through applyLines. A year without stored rows reads as zeros, so a first year
 * with no earlier balance sheet shows its whole balance as movements.
 */
#include "core/statements/funds_flow.h"

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// Keeps only the positive side of a change, so that the opposite change shows on the other side of
// the statement.
double max0(double x) {
  return x > 0 ? x : 0.0;
}

// The figures of one year; a missing row gives zeros.
struct YearFigures {
  double sales, ordinaryCapital, termLiabilities, netWorth, subTotalB, subTotalA, grossBlock, depreciationToDate,
      nonCurrentAssets, intangibles, raw, inProcess, finishedGoods, receivables, exportReceivables, sparesImported,
      sparesIndigenous, currentAssets;

  YearFigures(const StatementInput& in, int year) {
    const Record& op = rowOrEmpty(in.oprstat, year);
    const Record& li = rowOrEmpty(in.liabilities, year);
    const Record& as = rowOrEmpty(in.assets, year);
    sales = op.number(OPRSTAT::total2);
    ordinaryCapital = li.number(LIABILITIES::OrdSCapital);
    termLiabilities = li.number(LIABILITIES::termlia);
    netWorth = li.number(LIABILITIES::nw);
    subTotalB = li.number(LIABILITIES::stotalb);
    subTotalA = li.number(LIABILITIES::stotala);
    grossBlock = as.number(ASSETS::GrsBlock);
    depreciationToDate = as.number(ASSETS::Depr);
    nonCurrentAssets = as.number(ASSETS::totncassets);
    intangibles = as.number(ASSETS::IntAssets);
    raw = as.number(ASSETS::raw);
    inProcess = as.number(ASSETS::StkInPro);
    finishedGoods = as.number(ASSETS::FinGoods);
    receivables = as.number(ASSETS::Receivables);
    exportReceivables = as.number(ASSETS::eReceivables);
    sparesImported = as.number(ASSETS::SpImp);
    sparesIndigenous = as.number(ASSETS::SpInd);
    currentAssets = as.number(ASSETS::totcassets);
  }
};

}  // namespace

const statements::LineRules& fundsFlowLines() {
  static const statements::LineRules lines = [] {
    statements::LineRules l{"FUNDSFLOW", {}};
    // A term with a leading minus is subtracted: 3 is sources less uses, 6 is 4 less 5, and 7 is 3
    // less 6. 4TOTAL adds 4VI back to the parts it was cut from, so it always equals 4.
    l.sum("1G", {"1A", "1B", "1C", "1D", "1EIA", "1EIB", "1EII", "1F"})
        .sum("2F", {"2A", "2B", "2CIA", "2CIB", "2CII", "2D", "2E"})
        .sum("3", {"1G", "-2F"})
        .sum("6", {"4", "-5"})
        .sum("7", {"3", "-6"})
        // What the change in current assets leaves once its named parts are taken out.
        .sum("4VI", {"4", "-4I", "-4II", "-4III", "-4IVA", "-4IVB", "-4V"})
        .sum("4TOTAL", {"4I", "4II", "4III", "4IVA", "4IVB", "4V", "4VI"});
    return l;
  }();
  return lines;
}

std::vector<Record> computeFundsFlow(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const YearFigures now(in, y);
    // y - 1 can lie before the range. Its rows are read if stored, and zeros are used otherwise.
    const YearFigures before(in, y - 1);
    const Record& op = rowOrEmpty(in.oprstat, y);
    const double netProfit = op.number(OPRSTAT::netp);
    const double depreciation = op.number(OPRSTAT::depr1);
    const double dividend = op.number(OPRSTAT::equity);
    // Bonus shares are taken out of the capital raised because they capitalise reserves rather
    // than bring in funds.
    const double bonus = rowOrEmpty(in.extraInfo, y).number(ExtraInfo::amount);

    Record r;
    r.set("YEAR1", static_cast<double>(y));
    r.set("CMPNO", static_cast<double>(in.company.cmpno));

    // Capital is signed and not clipped. For example, ordinary capital going from 100 to 150 with
    // a bonus of 20 gives 30 in 1C.
    const double capital = (now.ordinaryCapital - before.ordinaryCapital) - bonus;
    // This is the change in net worth left once profit, new capital and dividend are accounted
    // for. For example, net worth going from 500 to 600 with profit 80, capital 30 and dividend 20
    // gives 100 - 80 - 30 + 20 = 10 in 1F.
    const double otherFunds = (now.netWorth - before.netWorth) - netProfit - capital + dividend;
    // Intangibles plus non-current assets: a fall is a source (1EII) and a rise is a use (2CII).
    const double otherNow = now.intangibles + now.nonCurrentAssets;
    const double otherBefore = before.intangibles + before.nonCurrentAssets;

    // A loss is a use of funds only (2A); taking it also as a negative source
    // would count it twice and the statement would not meet the change in
    // bank borrowings. The other funds (1F, 2E) still start from the signed profit.
    const double s1a = max0(netProfit);
    const double s1b = depreciation;
    const double s1d = max0(now.termLiabilities - before.termLiabilities);
    const double s1eia = max0(before.grossBlock - now.grossBlock);
    // This is depreciation to date beyond this year's charge. For example, before 200, charge 50
    // and now 260 leave 10 in 1EIB. It is rounded before clipping so that a tiny floating
    // remainder does not show as a movement.
    const double s1eib = max0(roundHalfEven(now.depreciationToDate - depreciation - before.depreciationToDate, 3));
    const double s1eii = max0(otherBefore - otherNow);
    const double s1f = max0(otherFunds);
    r.set("1A", s1a);
    r.set("1B", s1b);
    r.set("1C", capital);
    r.set("1D", s1d);
    r.set("1EIA", s1eia);
    r.set("1EIB", s1eib);
    r.set("1EII", s1eii);
    r.set("1F", s1f);

    const double u2a = max0(-netProfit);
    const double u2b = max0(before.termLiabilities - now.termLiabilities);
    const double u2cia = max0(now.grossBlock - before.grossBlock);
    // This mirrors 1EIB. For example, before 200 plus a charge of 50 against now 230 leaves 20 in
    // 2CIB.
    const double u2cib = max0(roundHalfEven(before.depreciationToDate + depreciation - now.depreciationToDate, 3));
    const double u2cii = max0(otherNow - otherBefore);
    // The dividend is a use in full. otherFunds adds it back because it has already lowered the
    // net worth.
    const double u2d = dividend;
    const double u2e = max0(-otherFunds);
    r.set("2A", u2a);
    r.set("2B", u2b);
    r.set("2CIA", u2cia);
    r.set("2CIB", u2cib);
    r.set("2CII", u2cii);
    r.set("2D", u2d);
    r.set("2E", u2e);

    // 4, 5 and 8 are signed changes and are not clipped. 4VI in fundsFlowLines is worked out from
    // 4 and the parts set below.
    r.set("4", now.currentAssets - before.currentAssets);
    r.set("5", now.subTotalB - before.subTotalB);
    r.set("8", now.subTotalA - before.subTotalA);
    r.set("INCDEC", now.sales - before.sales);

    r.set("4I", now.raw - before.raw);
    r.set("4II", now.inProcess - before.inProcess);
    r.set("4III", now.finishedGoods - before.finishedGoods);
    r.set("4IVA", now.receivables - before.receivables);
    r.set("4IVB", now.exportReceivables - before.exportReceivables);
    r.set("4V", (now.sparesImported + now.sparesIndigenous) - (before.sparesImported + before.sparesIndigenous));
    // This runs after every input line is set, because the sums read 1A to 2E and 4 to 4V from
    // this row.
    applyLines(fundsFlowLines(), r);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace fc::core
