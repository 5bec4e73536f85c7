/*
 * Turns a number into report text: it rounds half to even, prints the magnitude with fixed
 * decimals, then puts commas into the whole part, three digits at the end and pairs before them.
 */
#include "core/report/indian_format.h"

#include <cmath>
#include <cstdio>

#include "core/numbers.h"

namespace fc::core {

std::string formatIndian(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  if (decimals < 0) decimals = 0;
  double rounded = roundHalfEven(value, decimals);
  if (rounded == 0.0) rounded = 0.0;  // drops the sign of -0
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(rounded));
  const std::string digits(buf);
  const std::size_t point = digits.find('.');
  const std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point);

  std::string grouped;
  const std::size_t n = whole.size();
  for (std::size_t i = 0; i < n; ++i) {
    grouped += whole[i];
    const std::size_t left = n - i - 1;  // digits still to come
    // For 1234567 a comma follows the 2nd and 4th digits, where 5 and 3 digits remain, giving
    // 12,34,567.
    if (left >= 3 && (left - 3) % 2 == 0) grouped += ',';
  }
  return (rounded < 0 ? "-" : "") + grouped + fraction;
}

}  // namespace fc::core
