#include "reports/jobs/computations.h"

#include "core/statements/calc_area.h"
#include "core/statements/comparative_statement.h"
#include "core/statements/funds_flow.h"

namespace fc::reports {

bool computationAvailable(Computation c) {
  switch (c) {
    case Computation::CalcAreaForCurrentAssets:
    case Computation::CalcAreaForSensitivity:
    case Computation::CurrentAssets:
    case Computation::CurrentLiabilities:
    case Computation::FundsFlow:
      return true;
    default:
      return false;
  }
}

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
    default:
      return {};
  }
}

}  // namespace fc::reports
