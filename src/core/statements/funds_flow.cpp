#include "core/statements/funds_flow.h"

#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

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

std::vector<Record> computeFundsFlow(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const YearFigures now(in, y);
    const YearFigures before(in, y - 1);
    const Record& op = rowOrEmpty(in.oprstat, y);
    const double netProfit = op.number(OPRSTAT::netp);
    const double depreciation = op.number(OPRSTAT::depr1);
    const double dividend = op.number(OPRSTAT::equity);
    const double bonus = rowOrEmpty(in.extraInfo, y).number(ExtraInfo::amount);

    Record r;
    r.set("YEAR1", static_cast<double>(y));
    r.set("CMPNO", static_cast<double>(in.company.cmpno));

    const double capital = (now.ordinaryCapital - before.ordinaryCapital) - bonus;
    const double otherFunds = (now.netWorth - before.netWorth) - netProfit - capital + dividend;
    const double otherNow = now.intangibles + now.nonCurrentAssets;
    const double otherBefore = before.intangibles + before.nonCurrentAssets;

    // A loss is a use of funds only (2A); taking it also as a negative source
    // would count it twice and the statement would not meet the change in
    // bank borrowings. The other funds (1F, 2E) still start from the signed profit.
    const double s1a = max0(netProfit);
    const double s1b = depreciation;
    const double s1d = max0(now.termLiabilities - before.termLiabilities);
    const double s1eia = max0(before.grossBlock - now.grossBlock);
    const double s1eib = max0(roundHalfEven(now.depreciationToDate - depreciation - before.depreciationToDate, 3));
    const double s1eii = max0(otherBefore - otherNow);
    const double s1f = max0(otherFunds);
    const double s1g = s1a + s1b + capital + s1d + s1eia + s1eib + s1eii + s1f;
    r.set("1A", s1a);
    r.set("1B", s1b);
    r.set("1C", capital);
    r.set("1D", s1d);
    r.set("1EIA", s1eia);
    r.set("1EIB", s1eib);
    r.set("1EII", s1eii);
    r.set("1F", s1f);
    r.set("1G", s1g);

    const double u2a = max0(-netProfit);
    const double u2b = max0(before.termLiabilities - now.termLiabilities);
    const double u2cia = max0(now.grossBlock - before.grossBlock);
    const double u2cib = max0(roundHalfEven(before.depreciationToDate + depreciation - now.depreciationToDate, 3));
    const double u2cii = max0(otherNow - otherBefore);
    const double u2d = dividend;
    const double u2e = max0(-otherFunds);
    const double u2f = u2a + u2b + u2cia + u2cib + u2cii + u2d + u2e;
    r.set("2A", u2a);
    r.set("2B", u2b);
    r.set("2CIA", u2cia);
    r.set("2CIB", u2cib);
    r.set("2CII", u2cii);
    r.set("2D", u2d);
    r.set("2E", u2e);
    r.set("2F", u2f);

    const double longTerm = s1g - u2f;
    const double currentAssets = now.currentAssets - before.currentAssets;
    const double currentLiabilities = now.subTotalB - before.subTotalB;
    const double gap = currentAssets - currentLiabilities;
    r.set("3", longTerm);
    r.set("4", currentAssets);
    r.set("5", currentLiabilities);
    r.set("6", gap);
    r.set("7", longTerm - gap);
    r.set("8", now.subTotalA - before.subTotalA);
    r.set("INCDEC", now.sales - before.sales);

    const double c1 = now.raw - before.raw;
    const double c2 = now.inProcess - before.inProcess;
    const double c3 = now.finishedGoods - before.finishedGoods;
    const double c4a = now.receivables - before.receivables;
    const double c4b = now.exportReceivables - before.exportReceivables;
    const double c5 = (now.sparesImported + now.sparesIndigenous) - (before.sparesImported + before.sparesIndigenous);
    const double c6 = currentAssets - (c1 + c2 + c3 + c4a + c4b + c5);
    r.set("4I", c1);
    r.set("4II", c2);
    r.set("4III", c3);
    r.set("4IVA", c4a);
    r.set("4IVB", c4b);
    r.set("4V", c5);
    r.set("4VI", c6);
    r.set("4TOTAL", c1 + c2 + c3 + c4a + c4b + c5 + c6);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace fc::core
