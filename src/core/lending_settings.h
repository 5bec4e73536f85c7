#pragma once
// What a bank asks of the coverage and assessment pages: the stress put on the
// coverage and the methods the assessment prints. One place with defaults,
// read and written as a plain setting (data/lending_settings_store.h).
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

}  // namespace fc::core
