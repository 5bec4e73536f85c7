/*
 * Builds four SenAna rows: the current year as entered, the next year as projected, and two stress
 * cases of that projection. Each column's figures are first gathered from the operating statement
 * into a Column. rowOf then lays a Column into a Record, derives the break-even point and applies
 * the declared lines. The stress rows scale a copy of the projected Column, then reprice their tax
 * against the projected row, so that row is built before them.
 */
#include "core/statements/sensitivity.h"

#include "core/numbers.h"
#include "core/statements/extra_info.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// Growth of sales in percent; no value without earlier sales.
Value growth(double sales, double earlierSales) {
  // Over no earlier sales the growth is left without a value (monostate), not 0.
  if (earlierSales == 0) return std::monostate{};
  // Example: sales 110 against earlier sales 100 give (1.1 - 1) * 100 = 10 per cent.
  return (sales / earlierSales - 1) * 100;
}

// One column: the year's figures, with the factors of its case applied.
struct Column {
  double sales, closing, opening, raw, spares, power, labour, otherMfg, depreciation, interest, sellingGeneral,
      nonOpIncome, nonOpExpenses, tax, capacity;

  // Every cost but raw materials, the stock changes, the non-operating items and tax; these are
  // the numerator of the break-even point.
  double fixedCosts() const { return spares + power + labour + otherMfg + depreciation + interest + sellingGeneral; }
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

// A declared line from the row as it stands, for a figure computed before the lines.
double lineOf(const Record& row, const char* column) {
  // The find result is dereferenced unchecked, so column must name a line declared in
  // sensitivityLines; a term is read from the row by its column alone.
  return evaluate(*sensitivityLines().find(column),
                  [&row](const statements::LineTerm& t) { return row.number(t.column); });
}

// The row of a column: its figures, the break-even point, then every declared line.
Record rowOf(const StatementInput& in, int c, const Column& k, Value salesGrowth) {
  Record r{
      {"cmpno", double(in.company.cmpno)},
      {"year1", double(in.company.cyear + c)},
      {"F1", k.sales},
      {"F2", std::move(salesGrowth)},
      {"F3", k.closing},
      {"F4", k.opening},
      {"F6", k.raw},
      {"F8", k.spares},
      {"F9", k.power},
      {"F10", k.labour},
      {"F12", k.otherMfg},
      {"F13", k.depreciation},
      {"F14", k.interest},
      {"F15", k.sellingGeneral},
      {"F17", k.nonOpIncome},
      {"F18", k.nonOpExpenses},
      {"F19", k.tax},
      {"CASENAME", sensitivityCaseName(c, in.sensitivity)},
      {"ICVALUE", k.capacity},
  };
  // The value of production (F5) is needed before the lines run, because F24 and F25 divide the
  // break-even point F23, which must already be in the row.
  const double production = lineOf(r, "F5");
  const double marginal = production - k.raw;
  // Break-even: fixed costs times production over the margin left after raw materials. Example:
  // fixed 40, production 200, raw 120 give 40 * 200 / 80 = 100. A zero margin gives 0 instead of a
  // division by zero.
  r.set("F23", marginal == 0 ? 0.0 : k.fixedCosts() * production / marginal);
  applyLines(sensitivityLines(), r);
  return r;
}

// A stress case pays tax in proportion to its profit before tax, the
// projection's provision being the measure; a case without a profit pays none.
Record stressed(const StatementInput& in, int c, const Column& k, const Record& projected, Value salesGrowth) {
  Record r = rowOf(in, c, k, std::move(salesGrowth));
  // F22 is the profit before tax from the lines. Setting F19 afterwards changes no other figure,
  // since no line reads F19. Example: projected tax 30 on a profit of 100, stressed profit 40,
  // gives tax 12.
  const double pbt = r.number("F22");
  const double projectedPbt = projected.number("F22");
  r.set("F19", pbt > 0 && projectedPbt > 0 ? projected.number("F19") * pbt / projectedPbt : 0.0);
  return r;
}

}  // namespace

const statements::LineRules& sensitivityLines() {
  static const statements::LineRules lines = [] {
    // Lines are declared so that each reads only figures set before it: F20 reads F5, F21 reads
    // F20, F22 reads F21.
    statements::LineRules l{"SenAna", {}};
    l.sum("F5", {"F1", "F3", "-F4"})
        .ratio("F7", "F6", "F5", 100)
        .ratio("F11", "F10", "F5", 100)
        .ratio("F16", "F15", "F1", 100)
        .sum("F20", {"F5", "-F6", "-F8", "-F9", "-F10", "-F12", "-F13"})
        .sum("F21", {"F20", "-F14", "-F15"})
        .sum("F22", {"F21", "F17", "-F18"})
        .ratio("F24", "F23", "F5", 100)
        .ratio("F25", "F23", "ICVALUE", 100);
    return l;
  }();
  return lines;
}

std::string sensitivityCaseName(int column, const SensitivityCases& cases) {
  switch (column) {
    case 0:
      return "As entered";
    case 1:
      return "Sales " + numberToText(cases.salesLowerPercent) + "% lower";
    case 2:
      return "Raw materials " + numberToText(cases.rawDearerPercent) + "% dearer";
    // Column 3 and any other number.
    default:
      return "As projected";
  }
}

std::vector<Record> computeSenAna(const StatementInput& in) {
  const int cyear = in.company.cyear;
  // A missing row reads as empty, so its figures are 0 and the current year's growth then has no
  // value.
  const double lastSales = rowOrEmpty(in.oprstat, cyear - 1).number(OPRSTAT::total2);
  const Column current =
      columnOf(rowOrEmpty(in.oprstat, cyear), rowOrEmpty(in.extraInfo, cyear).number(ExtraInfo::icvalue));
  const Column projected =
      columnOf(rowOrEmpty(in.oprstat, cyear + 1), rowOrEmpty(in.extraInfo, cyear + 1).number(ExtraInfo::icvalue));

  // Lower sales carry lower purchases of what goes into them.
  Column salesLower = projected;
  // Example: salesLowerPercent 10 gives a factor of 0.9 on sales, raw materials, spares and power;
  // the other costs stay as projected.
  const double lower = 1 - in.sensitivity.salesLowerPercent / 100;
  salesLower.sales *= lower;
  salesLower.raw *= lower;
  salesLower.spares *= lower;
  salesLower.power *= lower;

  Column rawDearer = projected;
  // Sales are untouched, so this case's growth equals the projection's.
  rawDearer.raw *= 1 + in.sensitivity.rawDearerPercent / 100;

  // year1 is cyear plus the column number, so the four rows carry cyear to cyear + 3, though
  // columns 1 to 3 all hold the next year's figures.
  const Record projectedRow = rowOf(in, 3, projected, growth(projected.sales, current.sales));
  return {
      rowOf(in, 0, current, growth(current.sales, lastSales)),
      stressed(in, 1, salesLower, projectedRow, growth(salesLower.sales, current.sales)),
      stressed(in, 2, rawDearer, projectedRow, growth(rawDearer.sales, current.sales)),
      projectedRow,
  };
}

}  // namespace fc::core
