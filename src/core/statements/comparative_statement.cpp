#include "core/statements/comparative_statement.h"

#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/statements/calc_area.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// Each column is rounded on its own; totals are summed from the unrounded parts.
class RoundedRow {
 public:
  explicit RoundedRow(int figr) : figr_(figr) {}
  void amount(const char* name, double v) { row_.set(name, roundByFigr(v, figr_)); }
  void months(const char* name, double v) { row_.set(name, roundHalfEven(v, kMonthDecimals)); }
  void plain(const char* name, Value v) { row_.set(name, std::move(v)); }
  Record take() { return std::move(row_); }

 private:
  int figr_;
  Record row_;
};

double monthsIf(const Record& calc, const char* column, double flow) {
  return flow > 0 ? calc.number(column) : 0.0;
}

}  // namespace

std::vector<Record> computeCurrentAssets(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& op = rowOrEmpty(in.oprstat, y);
    const Record& as = rowOrEmpty(in.assets, y);
    const Record& ca = rowOrEmpty(in.calcArea, y);
    RoundedRow r(in.company.figr);
    r.plain("cmpno", static_cast<double>(in.company.cmpno));
    r.plain("YEAR1", static_cast<double>(y));
    r.amount("F1AI", as.number("RawImp"));
    r.months("F1AII", monthsIf(ca, "F1", op.number("raw_imp")));
    r.amount("F1BI", as.number("RawInd"));
    r.months("F1BII", monthsIf(ca, "F6", op.number("raw_ind")));
    r.amount("F2AI", as.number("SpImp"));
    r.months("F2AII", monthsIf(ca, "F11", op.number("sp_imp")));
    r.amount("F2BI", as.number("SpInd"));
    r.months("F2BII", monthsIf(ca, "F16", op.number("sp_ind")));
    r.amount("F3I", as.number("StkInPro"));
    r.months("F3II", monthsIf(ca, "F21", op.number("total8")));
    r.amount("F4I", as.number("FinGoods"));
    r.months("F4II", monthsIf(ca, "F26", op.number("total10")));
    r.amount("F5I", as.number("Receivables"));
    r.months("F5II", monthsIf(ca, "F31", op.number("total1")));
    r.amount("F6I", as.number("eReceivables"));
    r.months("F6II", monthsIf(ca, "F36", op.number("exp_sales")));
    r.amount("F7", as.number("AdvSup"));
    const double f8i = as.number("cbbalance");
    const double f8ii = as.number("Investments");
    const double f8iii = as.number("InDef");
    const double f8iv = as.number("OthCAssets1") + as.number("OthCAssets2") + as.number("OthCAssets3") +
                        as.number("OthCAssets4") + as.number("AdvPay");
    const double f8 = f8i + f8ii + f8iii + f8iv;
    r.amount("F8", f8);
    r.amount("F8I", f8i);
    r.amount("F8II", f8ii);
    r.amount("F8III", f8iii);
    r.amount("F8IV", f8iv);
    r.amount("F9", as.number("RawImp") + as.number("RawInd") + as.number("SpImp") + as.number("SpInd") +
                       as.number("StkInPro") + as.number("FinGoods") + as.number("Receivables") +
                       as.number("eReceivables") + as.number("AdvSup") + f8);
    r.plain("AYEAR", periodText(y, in.company.cyear));
    out.push_back(r.take());
  }
  return out;
}

std::vector<Record> computeCurrentLiabilities(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& op = rowOrEmpty(in.oprstat, y);
    const Record& li = rowOrEmpty(in.liabilities, y);
    const Record& ca = rowOrEmpty(in.calcArea, y);
    RoundedRow r(in.company.figr);
    r.plain("cmpno", static_cast<double>(in.company.cmpno));
    r.plain("year1", static_cast<double>(y));
    const double f10i = li.number("sundry");
    const double f11 = li.number("advpay");
    const double f12 = li.number("provtax") + li.number("othlia");
    const double f13a = li.number("borrowing");
    const double f13b = li.number("dividend");
    const double f13c = li.number("deposits");
    const double f13d =
        li.number("OthCurLia1") + li.number("OthCurLia2") + li.number("OthCurLia3") + li.number("OthCurLia4");
    const double f13 = f13a + f13b + f13c + f13d;
    r.amount("F10I", f10i);
    r.months("F10II", monthsIf(ca, "F41", op.number("total4")));
    r.amount("F11", f11);
    r.amount("F12", f12);
    r.amount("F13", f13);
    r.amount("F13A", f13a);
    r.amount("F13B", f13b);
    r.amount("F13C", f13c);
    r.amount("F13D", f13d);
    r.amount("F14", f10i + f11 + f12 + f13);
    r.plain("AYEAR", periodText(y, in.company.cyear));
    out.push_back(r.take());
  }
  return out;
}

}  // namespace fc::core
