#pragma once
// What a bank asks of the coverage and assessment pages: the stress put on the
// coverage and the methods the assessment prints. The bank profile keeps them
// beside the readiness check's thresholds (core/checks/check_settings.h).
#include "core/checks/check_settings.h"

namespace fc::core {

struct LendingSettings {
  double stressSalesLowerPercent = 10;  // sales this much lower
  double stressRateHigherPoints = 2;    // every rate this many points higher
  bool printFirstMethod = true;
  bool printSecondMethod = true;
  bool printTurnoverMethod = true;
  // The turnover method applies to fund-based working-capital limits up to this.
  double turnoverCeilingRupees = 5e7;  // Rs. 5 crore
};

// The profile's lending settings. A figure out of its range (sales lower by more
// than 100%, a rate more than 36 points higher) gives the default, so a slip
// never prints a stress of sales below nothing; a method prints unless its figure is 0.
LendingSettings lendingSettingsOf(const checks::CheckProfile& profile);

}  // namespace fc::core
