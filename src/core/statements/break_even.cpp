/*
 * Builds the break-even analysis, one record per year from fromYear to toYear (none when toYear is
 * before fromYear), from that year's operating statement row and extra information row. Production
 * value, variable and fixed expenses, contribution, operating profit and break-even sales are
 * derived from operating-statement figures. The sales figures are then set against the installed
 * capacity value after being scaled to a year. shareOfProductionValue reads such a record back and
 * expresses columns B to F as percentages of column A.
 */
#include "core/statements/break_even.h"

#include "core/numbers.h"
#include "core/statements/extra_info.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"

namespace fc::core {

namespace {

// An amount of one accounting period as a percentage of the yearly installed
// capacity: the amount is first brought to twelve months.
double percentOfCapacity(double amount, double periodMonths, double capacityValue) {
  // Example: 600 over a 6-month period is 1200 a year; with a capacity of 2000 that gives 100 *
  // 1200 / 2000 = 60.
  return 100.0 * (amount * 12.0 / periodMonths) / capacityValue;
}

}  // namespace

std::vector<Record> computeBreakEven(const StatementInput& in) {
  std::vector<Record> out;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record& opr = rowOrEmpty(in.oprstat, y);
    const Record& extra = rowOrEmpty(in.extraInfo, y);
    // Capacity and period divide below; an empty entry counts as one.
    double icValue = extra.number(ExtraInfo::icvalue);
    if (icValue == 0) icValue = 1;
    double period = extra.number(ExtraInfo::acperiod);
    if (period == 0) period = 1;
    const double icQuantity = extra.number(ExtraInfo::icquantity);

    // Sales total plus the closing stocks of process and goods, less the opening stocks.
    const double production = opr.number(OPRSTAT::total2) + opr.number(OPRSTAT::cls_stk_process) -
                              opr.number(OPRSTAT::Op_Stk_Process) + opr.number(OPRSTAT::cls_stk_goods) -
                              opr.number(OPRSTAT::op_stk_goods);
    const double variable = opr.number(OPRSTAT::total4);
    const double contribution = production - variable;
    // total4 is subtracted here because it is counted as variable; the other expenses add to the
    // fixed side.
    const double fixed = opr.number(OPRSTAT::total6) - opr.number(OPRSTAT::total4) + opr.number(OPRSTAT::selling) +
                         opr.number(OPRSTAT::gen_exp) + opr.number(OPRSTAT::interest);
    const double operatingProfit = contribution - fixed;
    // Example: production 1000, variable 600, contribution 400, fixed 200 gives 200 * 1000 / 400 =
    // 500. A zero contribution divides by 1, so the result is then fixed * production.
    const double breakEvenSales = fixed * production / (contribution == 0 ? 1.0 : contribution);
    const double breakEvenShare = percentOfCapacity(breakEvenSales, period, icValue);

    out.push_back(Record{
        {"cmpno", double(in.company.cmpno)},
        {"year1", periodText(y, in.company.cyear)},
        {"cmpname", in.company.cmpname},
        {"icvalue", icValue},
        {"icquantity", icQuantity},
        {"A", production},
        {"A%", percentOfCapacity(production, period, icValue)},
        {"B", variable},
        {"C", contribution},
        {"D", fixed},
        {"E", operatingProfit},
        {"F", breakEvenSales},
        {"G", breakEvenShare},
        // The same share of the installed quantity is the break-even quantity.
        {"H", icQuantity * breakEvenShare / 100.0},
    });
  }
  return out;
}

std::optional<ShareOfProductionValue> shareOfProductionValue(const Record& row) {
  const double a = row.number(BreakEven::A);
  // Written as !(a > 0) so that a NaN production value is also rejected, along with zero and
  // negative values.
  if (!(a > 0)) return std::nullopt;
  auto share = [a](double v) { return roundHalfEven(100.0 * v / a, 2); };
  return ShareOfProductionValue{share(row.number(BreakEven::B)), share(row.number(BreakEven::C)),
                                share(row.number(BreakEven::D)), share(row.number(BreakEven::E)),
                                share(row.number(BreakEven::F))};
}

}  // namespace fc::core
