#pragma once
// The strict number a user types for an amount, a rate or a count on the entry
// forms and the command line: digits with at most one point, no signs,
// exponents or words, so that "1e6", "-5" or "inf" is refused rather than read
// as something the user did not mean.
#include <optional>
#include <string_view>

namespace fc::core {

// Blanks and tabs around are ignored. With `whole` no point is allowed. With
// `grouped`, commas may part the digits before the point, Indian (5,00,000) or
// western (500,000) alike: where they stand does not change the amount. Empty
// text, more than 20 digits or a lone point is no number.
std::optional<double> plainNumber(std::string_view text, bool whole, bool grouped = false);

}  // namespace fc::core
