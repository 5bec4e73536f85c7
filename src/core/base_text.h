#pragma once
// What a ratio shows in place of its figure when the base it is measured
// against is negative or nothing: the same text on every screen and print.
#include <string_view>

namespace fc::core {

inline constexpr std::string_view kNegativeBaseText = "NEGATIVE";
inline constexpr std::string_view kNoBaseText = "n.a.";

}  // namespace fc::core
