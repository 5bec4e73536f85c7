#pragma once
// How report figures read on paper: Indian digit grouping (12,34,567.00), the
// last three digits together and pairs before them.
#include <string>

namespace fc::core {

// The value rounded half to even to `decimals` places and grouped the Indian
// way; a minus sign in front of negatives; "-0.00" never appears.
std::string formatIndian(double value, int decimals);

}  // namespace fc::core
