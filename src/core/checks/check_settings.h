#pragma once
// The thresholds of the bank-readiness check, declared once as data. A bank
// profile stores a value for any of them by key; a key it does not store reads
// its default, so a new threshold is one line of checkSettings() and needs no
// change to the profiles already saved.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fc::core::checks {

struct CheckSetting {
  std::string_view key;      // as stored in the profile's values
  std::string_view caption;  // as the profiles screen labels it
  double defaultValue;
};

// The readiness check's thresholds, as its page lists them.
const std::vector<CheckSetting>& checkSettings();
// What the bank asks of the coverage and assessment pages (core/lending_settings.h).
const std::vector<CheckSetting>& lendingSettingDefs();
// Every setting a bank profile holds: the thresholds, then the lending settings.
const std::vector<CheckSetting>& profileSettings();

// The key of each threshold the rules read; each is one of checkSettings().
namespace setting {
inline constexpr std::string_view currentRatio = "current_ratio_min";
inline constexpr std::string_view workingCapitalMargin = "nwc_margin_min_pct";
inline constexpr std::string_view outsideToNetWorth = "tol_tnw_max";
inline constexpr std::string_view holdingDrift = "holding_drift_pct";
inline constexpr std::string_view salesGrowthExcess = "sales_growth_excess_pts";
inline constexpr std::string_view marginJump = "margin_jump_pts";
inline constexpr std::string_view estimateGap = "estimate_gap_pct";
inline constexpr std::string_view stressSalesLower = "stress_sales_lower_pct";
inline constexpr std::string_view stressRateHigher = "stress_rate_higher_pts";
inline constexpr std::string_view printFirstMethod = "print_first_method";
inline constexpr std::string_view printSecondMethod = "print_second_method";
inline constexpr std::string_view printTurnoverMethod = "print_turnover_method";
inline constexpr std::string_view turnoverCeiling = "turnover_ceiling_rupees";
}  // namespace setting

// A bank's thresholds: its name and the values it sets.
struct CheckProfile {
  std::string name = "Default";
  std::map<std::string, double, std::less<>> values;

  // The profile's value, else the setting's default; throws std::logic_error
  // for a key that profileSettings() does not declare, so a misspelt key never reads 0.
  double value(std::string_view key) const;
};

}  // namespace fc::core::checks
