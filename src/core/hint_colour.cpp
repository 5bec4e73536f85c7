#include "core/hint_colour.h"

#include <algorithm>
#include <cmath>

namespace fc::core {

Rgb hintColour(double r1, double r2, double r3) {
  auto channel = [](double r, double scale) { return std::min(255, static_cast<int>(std::lround(r * scale))); };
  return {channel(r1, 265), channel(r2, 264), channel(r3, 265)};
}

}  // namespace fc::core
