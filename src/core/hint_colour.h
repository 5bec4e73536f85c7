#pragma once
// The colour of the blinking "Press F2 for New Company" hint, from three random
// numbers in [0, 1).
namespace fc::core {

struct Rgb {
  int red, green, blue;
};

Rgb hintColour(double r1, double r2, double r3);

}  // namespace fc::core
