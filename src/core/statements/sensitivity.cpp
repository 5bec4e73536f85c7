#include "core/statements/sensitivity.h"

#include <string>

#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// 100 × part / whole, or 0 without a base.
double share(double part, double whole) {
  return whole == 0 ? 0.0 : 100.0 * part / whole;
}

// Growth of sales in percent; no value without earlier sales.
Value growth(double sales, double earlierSales) {
  if (earlierSales == 0) return std::monostate{};
  return (sales / earlierSales - 1) * 100;
}

}  // namespace

std::vector<Record> computeSenAna(const StatementInput& in) {
  const int cyear = in.company.cyear;
  const Record& last = rowOrEmpty(in.oprstat, cyear - 1);
  const Record& current = rowOrEmpty(in.oprstat, cyear);
  const Record& next = rowOrEmpty(in.oprstat, cyear + 1);
  const double currentCapacity = rowOrEmpty(in.extraInfo, cyear).number("icvalue");
  const double nextCapacity = rowOrEmpty(in.extraInfo, cyear + 1).number("icvalue");

  std::vector<Record> out;
  for (int c = 0; c < 4; ++c) {
    const Record& src = c == 0 ? current : next;
    // Columns 1 and 2 ask what remains of the projection without its sales.
    const double sales = (c == 1 || c == 2) ? 0.0 : src.number("total2");
    const Value salesGrowth = c == 0 ? growth(current.number("total2"), last.number("total2"))
                                     : growth(next.number("total2"), current.number("total2"));
    const double closing = src.number("cls_stk_process") + src.number("cls_stk_goods");
    const double opening = src.number("op_stk_process") + src.number("op_stk_goods");
    const double raw = src.number("total4");
    const double spares = src.number("total5");
    const double power = src.number("pow_fuel");
    const double labour = src.number("dir_labour");
    const double otherMfg = src.number("oth_mfg");
    const double depreciation = src.number("depr1");
    const double interest = src.number("interest");
    const double sellingGeneral = src.number("selling") + src.number("gen_exp");
    const double nonOpIncome = src.number("total14");
    const double nonOpExpenses = src.number("total15");
    const double capacity = c == 0 ? currentCapacity : nextCapacity;

    const double production = sales + closing - opening;
    const double grossProfit = production - (raw + spares + power + labour + otherMfg + depreciation);
    const double operatingProfit = grossProfit - interest - sellingGeneral;
    const double profitBeforeTax = operatingProfit + nonOpIncome - nonOpExpenses;
    const double fixedCosts = spares + power + labour + otherMfg + depreciation + interest + sellingGeneral;
    const double marginal = production - raw;
    const double breakEven = marginal == 0 ? 0.0 : fixedCosts * production / marginal;

    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", double(cyear + c)},
        {"F1", sales},
        {"F2", salesGrowth},
        {"F3", closing},
        {"F4", opening},
        {"F5", production},
        {"F6", raw},
        {"F7", share(raw, production)},
        {"F8", spares},
        {"F9", power},
        {"F10", labour},
        {"F11", share(labour, production)},
        {"F12", otherMfg},
        {"F13", depreciation},
        {"F14", interest},
        {"F15", sellingGeneral},
        {"F16", share(sellingGeneral, sales)},
        {"F17", nonOpIncome},
        {"F18", nonOpExpenses},
        {"F19", src.number("prov_tax")},
        {"F20", grossProfit},
        {"F21", operatingProfit},
        {"F22", profitBeforeTax},
        {"F23", breakEven},
        {"F24", share(breakEven, production)},
        {"F25", share(breakEven, capacity)},
    });
  }
  return out;
}

}  // namespace fc::core
