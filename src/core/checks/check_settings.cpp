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

double CheckProfile::value(std::string_view key) const {
  for (const CheckSetting& s : checkSettings()) {
    if (s.key != key) continue;
    const auto it = values.find(key);
    return it == values.end() ? s.defaultValue : it->second;
  }
  throw std::logic_error("no check setting " + std::string(key));
}

}  // namespace fc::core::checks
