#include "core/statements/assessment.h"

#include <algorithm>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"
#include "core/year_columns.h"

namespace fc::core {

std::vector<Record> computeAssessment(const StatementInput& in) {
  std::vector<Record> out;
  const LendingSettings& s = in.lending;
  const double proposed = proposedWorkingCapital(in.formI);
  // The ceiling is given in rupees; dividing it by rupeesPerUnit of the company's amtin puts it on
  // the same scale as proposed for the TAPPLIES test.
  const double ceiling = s.turnoverCeilingRupees / rupeesPerUnit(in.company.amtin);
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record* ast = rowOfYear(in.assets, y);
    if (!ast) continue;
    const Record& lia = rowOrEmpty(in.liabilities, y);
    const Record& opr = rowOrEmpty(in.oprstat, y);
    const double ca = ast->number(ASSETS::totcassets);
    // Sub-total (B) holds the instalments of term loans due within the year (item 8).
    const double ocl = lia.number(LIABILITIES::stotalb);
    const double wcg = ca - ocl;
    const double nwc = ast->number(ASSETS::netwcap);
    const double m2margin = (ca - ast->number(ASSETS::eReceivables)) * 0.25;
    const double m1 = wcg * 0.75;
    // Taking the smaller result subtracts the larger of the margin and NWC. With CA 1000, export
    // receivables 200, OCL 400 and NWC 150, WCG is 600, the margin is 200 and M2 is min(400, 450)
    // = 400.
    const double m2 = std::min(wcg - m2margin, wcg - nwc);
    const double turnover = opr.number(OPRSTAT::total2);
    const double tmpbf = turnover * 0.20;
    out.push_back(Record{{"cmpno", double(in.company.cmpno)},
                         {"year1", double(y)},
                         {"AYEAR", yearLabel(y)},
                         {"CA", ca},
                         {"OCL", ocl},
                         {"WCG", wcg},
                         {"NWC", nwc},
                         {"M1", m1},
                         {"M2MARGIN", m2margin},
                         {"M2", m2},
                         {"TURNOVER", turnover},
                         {"TREQ", turnover * 0.25},
                         {"TMARGIN", turnover * 0.05},
                         {"TMPBF", tmpbf},
                         {"TAPPLIES", proposed <= ceiling ? 1.0 : 0.0},
                         {"TCEILING", ceiling},
                         {"PROPOSED", proposed},
                         {"D1", proposed - m1},
                         {"D2", proposed - m2},
                         {"DT", proposed - tmpbf},
                         {"PRINTM1", s.printFirstMethod ? 1.0 : 0.0},
                         {"PRINTM2", s.printSecondMethod ? 1.0 : 0.0},
                         {"PRINTT", s.printTurnoverMethod ? 1.0 : 0.0}});
  }
  return out;
}

}  // namespace fc::core
