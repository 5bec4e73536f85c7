#include "core/statements/sensitivity.h"

#include "core/numbers.h"
#include "core/statements/extra_info.h"
#include "core/statements/operating_statement.h"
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

// One column: the year's figures, with the factors of its case applied.
struct Column {
  double sales, closing, opening, raw, spares, power, labour, otherMfg, depreciation, interest, sellingGeneral,
      nonOpIncome, nonOpExpenses, tax, capacity;

  double production() const { return sales + closing - opening; }
  double grossProfit() const { return production() - (raw + spares + power + labour + otherMfg + depreciation); }
  double operatingProfit() const { return grossProfit() - interest - sellingGeneral; }
  double profitBeforeTax() const { return operatingProfit() + nonOpIncome - nonOpExpenses; }
  double fixedCosts() const { return spares + power + labour + otherMfg + depreciation + interest + sellingGeneral; }
  double breakEven() const {
    const double marginal = production() - raw;
    return marginal == 0 ? 0.0 : fixedCosts() * production() / marginal;
  }
};

Column columnOf(const Record& src, double capacity) {
  return Column{src.number(OPRSTAT::total2),
                src.number(OPRSTAT::cls_stk_process) + src.number(OPRSTAT::cls_stk_goods),
                src.number(OPRSTAT::Op_Stk_Process) + src.number(OPRSTAT::op_stk_goods),
                src.number(OPRSTAT::total4),
                src.number(OPRSTAT::total5),
                src.number(OPRSTAT::pow_fuel),
                src.number(OPRSTAT::dir_labour),
                src.number(OPRSTAT::oth_mfg),
                src.number(OPRSTAT::depr1),
                src.number(OPRSTAT::interest),
                src.number(OPRSTAT::selling) + src.number(OPRSTAT::gen_exp),
                src.number(OPRSTAT::total14),
                src.number(OPRSTAT::total15),
                src.number(OPRSTAT::prov_tax),
                capacity};
}

// A stress case pays tax in proportion to its profit before tax, the
// projection's provision being the measure; a case without a profit pays none.
double caseTax(const Column& stressed, const Column& projected) {
  const double pbt = stressed.profitBeforeTax();
  const double projectedPbt = projected.profitBeforeTax();
  if (!(pbt > 0) || !(projectedPbt > 0)) return 0.0;
  return projected.tax * pbt / projectedPbt;
}

Record rowOf(const StatementInput& in, int c, const Column& k, Value salesGrowth) {
  return Record{
      {"cmpno", double(in.company.cmpno)},
      {"year1", double(in.company.cyear + c)},
      {"F1", k.sales},
      {"F2", std::move(salesGrowth)},
      {"F3", k.closing},
      {"F4", k.opening},
      {"F5", k.production()},
      {"F6", k.raw},
      {"F7", share(k.raw, k.production())},
      {"F8", k.spares},
      {"F9", k.power},
      {"F10", k.labour},
      {"F11", share(k.labour, k.production())},
      {"F12", k.otherMfg},
      {"F13", k.depreciation},
      {"F14", k.interest},
      {"F15", k.sellingGeneral},
      {"F16", share(k.sellingGeneral, k.sales)},
      {"F17", k.nonOpIncome},
      {"F18", k.nonOpExpenses},
      {"F19", k.tax},
      {"F20", k.grossProfit()},
      {"F21", k.operatingProfit()},
      {"F22", k.profitBeforeTax()},
      {"F23", k.breakEven()},
      {"F24", share(k.breakEven(), k.production())},
      {"F25", share(k.breakEven(), k.capacity)},
      {"CASENAME", sensitivityCaseName(c, in.sensitivity)},
      {"ICVALUE", k.capacity},
  };
}

}  // namespace

std::string sensitivityCaseName(int column, const SensitivityCases& cases) {
  switch (column) {
    case 0:
      return "As entered";
    case 1:
      return "Sales " + numberToText(cases.salesLowerPercent) + "% lower";
    case 2:
      return "Raw materials " + numberToText(cases.rawDearerPercent) + "% dearer";
    default:
      return "As projected";
  }
}

std::vector<Record> computeSenAna(const StatementInput& in) {
  const int cyear = in.company.cyear;
  const double lastSales = rowOrEmpty(in.oprstat, cyear - 1).number(OPRSTAT::total2);
  const Column current =
      columnOf(rowOrEmpty(in.oprstat, cyear), rowOrEmpty(in.extraInfo, cyear).number(ExtraInfo::icvalue));
  const Column projected =
      columnOf(rowOrEmpty(in.oprstat, cyear + 1), rowOrEmpty(in.extraInfo, cyear + 1).number(ExtraInfo::icvalue));

  // Lower sales carry lower purchases of what goes into them.
  Column salesLower = projected;
  const double lower = 1 - in.sensitivity.salesLowerPercent / 100;
  salesLower.sales *= lower;
  salesLower.raw *= lower;
  salesLower.spares *= lower;
  salesLower.power *= lower;
  salesLower.tax = caseTax(salesLower, projected);

  Column rawDearer = projected;
  rawDearer.raw *= 1 + in.sensitivity.rawDearerPercent / 100;
  rawDearer.tax = caseTax(rawDearer, projected);

  return {
      rowOf(in, 0, current, growth(current.sales, lastSales)),
      rowOf(in, 1, salesLower, growth(salesLower.sales, current.sales)),
      rowOf(in, 2, rawDearer, growth(rawDearer.sales, current.sales)),
      rowOf(in, 3, projected, growth(projected.sales, current.sales)),
  };
}

}  // namespace fc::core
