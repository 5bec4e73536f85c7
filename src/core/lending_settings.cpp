/*
 * Turns a bank profile's raw figures into LendingSettings, falling back field by field to the
 * struct's own defaults when a figure cannot be used.
 */
#include "core/lending_settings.h"

#include <cmath>

namespace fc::core {

namespace {

// Bounds are inclusive: a NaN, an infinity or anything outside [low, high] gives the fallback, so
// 36 points passes and 36.5 does not.
double within(const checks::CheckProfile& p, std::string_view key, double fallback, double low, double high) {
  const double v = p.value(key);
  return std::isfinite(v) && v >= low && v <= high ? v : fallback;
}

}  // namespace

LendingSettings lendingSettingsOf(const checks::CheckProfile& p) {
  namespace key = checks::setting;
  // Default-constructed, so its members supply every fallback.
  const LendingSettings d;
  LendingSettings out;
  out.stressSalesLowerPercent = within(p, key::stressSalesLower, d.stressSalesLowerPercent, 0, 100);
  out.stressRateHigherPoints = within(p, key::stressRateHigher, d.stressRateHigherPoints, 0, 36);
  out.printFirstMethod = p.value(key::printFirstMethod) != 0;
  out.printSecondMethod = p.value(key::printSecondMethod) != 0;
  out.printTurnoverMethod = p.value(key::printTurnoverMethod) != 0;
  out.turnoverCeilingRupees = within(p, key::turnoverCeiling, d.turnoverCeilingRupees, 0, 1e15);
  return out;
}

}  // namespace fc::core
