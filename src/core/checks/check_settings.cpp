/*
 * Keeps each setting list as a function-local static, built on the first call and reused
 * afterwards. profileSettings joins the two lists once, thresholds first. CheckProfile::value
 * looks a key up in that joined list before reading the profile's map, so the declared lists
 * decide which keys exist and what they default to.
 */
#include "core/checks/check_settings.h"

#include <stdexcept>

namespace fc::core::checks {

const std::vector<CheckSetting>& checkSettings() {
  static const std::vector<CheckSetting> all = {
      {setting::currentRatio, "Current ratio of projected years at least", 1.33},
      {setting::workingCapitalMargin, "Net working capital at least, % of current assets", 25},
      {setting::outsideToNetWorth, "Outside liabilities / tangible net worth at most", 3},
      {setting::holdingDrift, "Holding periods without norms within, % of the last actual year", 25},
      {setting::salesGrowthExcess, "Projected sales growth above the past compound growth by at most, points", 10},
      {setting::marginJump, "Operating profit margin moves in a year by at most, points", 5},
      {setting::estimateGap, "Current year's estimate within, % of the last actual year", 15},
  };
  return all;
}

const std::vector<CheckSetting>& lendingSettingDefs() {
  static const std::vector<CheckSetting> all = {
      {setting::stressSalesLower, "Coverage's stress: sales lower by, %", 10},
      {setting::stressRateHigher, "Coverage's stress: interest rates higher by, points", 2},
      {setting::printFirstMethod, "Assessment prints the first method (1 yes, 0 no)", 1},
      {setting::printSecondMethod, "Assessment prints the second method (1 yes, 0 no)", 1},
      {setting::printTurnoverMethod, "Assessment prints the turnover method (1 yes, 0 no)", 1},
      {setting::turnoverCeiling, "Turnover method for proposed limits up to, rupees", 5e7},
  };
  return all;
}

const std::vector<CheckSetting>& profileSettings() {
  static const std::vector<CheckSetting> all = [] {
    std::vector<CheckSetting> both = checkSettings();
    // Copied, so the joined list owns its entries; their string_views still point at the static
    // string literals.
    both.insert(both.end(), lendingSettingDefs().begin(), lendingSettingDefs().end());
    return both;
  }();
  return all;
}

double CheckProfile::value(std::string_view key) const {
  // Linear search over the thirteen declared settings; the map's std::less<> compares the
  // string_view key without building a std::string.
  for (const CheckSetting& s : profileSettings()) {
    if (s.key != key) continue;
    const auto it = values.find(key);
    return it == values.end() ? s.defaultValue : it->second;
  }
  throw std::logic_error("no check setting " + std::string(key));
}

}  // namespace fc::core::checks
