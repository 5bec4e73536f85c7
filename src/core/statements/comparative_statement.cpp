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

// The holding period in months of a calculation-area item (1 to 9), when its flow has a base.
double monthsIf(const Record& calc, int item, double flow) {
  return flow > 0 ? calc.number(SACalArea::of(item, SACalArea::Part::Months)) : 0.0;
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
    r.amount("F1AI", as.number(ASSETS::RawImp));
    r.months("F1AII", monthsIf(ca, 1, op.number(OPRSTAT::raw_imp)));
    r.amount("F1BI", as.number(ASSETS::RawInd));
    r.months("F1BII", monthsIf(ca, 2, op.number(OPRSTAT::raw_ind)));
    r.amount("F2AI", as.number(ASSETS::SpImp));
    r.months("F2AII", monthsIf(ca, 3, op.number(OPRSTAT::sp_imp)));
    r.amount("F2BI", as.number(ASSETS::SpInd));
    r.months("F2BII", monthsIf(ca, 4, op.number(OPRSTAT::sp_ind)));
    r.amount("F3I", as.number(ASSETS::StkInPro));
    r.months("F3II", monthsIf(ca, 5, op.number(OPRSTAT::total8)));
    r.amount("F4I", as.number(ASSETS::FinGoods));
    r.months("F4II", monthsIf(ca, 6, op.number(OPRSTAT::total10)));
    r.amount("F5I", as.number(ASSETS::Receivables));
    r.months("F5II", monthsIf(ca, 7, op.number(OPRSTAT::total1)));
    r.amount("F6I", as.number(ASSETS::eReceivables));
    r.months("F6II", monthsIf(ca, 8, op.number(OPRSTAT::exp_sales)));
    r.amount("F7", as.number(ASSETS::AdvSup));
    const double f8i = as.number(ASSETS::cbbalance);
    const double f8ii = as.number(ASSETS::Investments);
    const double f8iii = as.number(ASSETS::InDef);
    const double f8iv = as.number(ASSETS::OthCAssets1) + as.number(ASSETS::OthCAssets2) +
                        as.number(ASSETS::OthCAssets3) + as.number(ASSETS::OthCAssets4) + as.number(ASSETS::AdvPay);
    const double f8 = f8i + f8ii + f8iii + f8iv;
    r.amount("F8", f8);
    r.amount("F8I", f8i);
    r.amount("F8II", f8ii);
    r.amount("F8III", f8iii);
    r.amount("F8IV", f8iv);
    r.amount("F9", as.number(ASSETS::RawImp) + as.number(ASSETS::RawInd) + as.number(ASSETS::SpImp) +
                       as.number(ASSETS::SpInd) + as.number(ASSETS::StkInPro) + as.number(ASSETS::FinGoods) +
                       as.number(ASSETS::Receivables) + as.number(ASSETS::eReceivables) + as.number(ASSETS::AdvSup) +
                       f8);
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
    const double f10i = li.number(LIABILITIES::sundry);
    const double f11 = li.number(LIABILITIES::advpay);
    const double f12 = li.number(LIABILITIES::provtax) + li.number(LIABILITIES::othlia);
    const double f13a = li.number(LIABILITIES::borrowing);
    const double f13b = li.number(LIABILITIES::dividend);
    const double f13c = li.number(LIABILITIES::deposits);
    const double f13d = li.number(LIABILITIES::OthCurLia1) + li.number(LIABILITIES::OthCurLia2) +
                        li.number(LIABILITIES::OthCurLia3) + li.number(LIABILITIES::OthCurLia4);
    const double f13 = f13a + f13b + f13c + f13d;
    r.amount("F10I", f10i);
    r.months("F10II", monthsIf(ca, 9, op.number(OPRSTAT::total4)));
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
