#include "reports/jobs/computations.h"

#include "core/statements/assessment.h"
#include "core/statements/balance_sheet_chart.h"
#include "core/statements/break_even.h"
#include "core/statements/calc_area.h"
#include "core/statements/comparative_statement.h"
#include "core/statements/debt_service.h"
#include "core/statements/form_one.h"
#include "core/statements/funds_flow.h"
#include "core/statements/profitability.h"
#include "core/statements/ratios.h"
#include "core/statements/sensitivity.h"

namespace fc::reports {

// Recomputes on every call from `in` alone; nothing is kept between calls, and each case returns
// the core function's rows as they come.
std::vector<core::Record> compute(Computation c, const core::StatementInput& in) {
  switch (c) {
    case Computation::CalcAreaForCurrentAssets:
      return core::computeCalcArea(in, core::CalcAreaVersion::CurrentAssets);
    case Computation::CalcAreaForSensitivity:
      return core::computeCalcArea(in, core::CalcAreaVersion::Sensitivity);
    case Computation::CurrentAssets:
      return core::computeCurrentAssets(in);
    case Computation::CurrentLiabilities:
      return core::computeCurrentLiabilities(in);
    case Computation::FundsFlow:
      return core::computeFundsFlow(in);
    case Computation::Sensitivity:
      return core::computeSenAna(in);
    case Computation::Ratios:
      return core::computeACRatios(in);
    case Computation::BreakEven:
      return core::computeBreakEven(in);
    case Computation::BalanceSheet:
      return core::computeBalSheet(in);
    case Computation::Profitability:
      return core::computeProfitability(in);
    case Computation::DebtService:
      return core::computeDebtService(in);
    case Computation::Assessment:
      return core::computeAssessment(in);
    case Computation::FormI:
      return core::formIPrintRows(in.formI, in.company.cmpno);
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer; the
  // caller then gets no rows at all.
  return {};
}

}  // namespace fc::reports
