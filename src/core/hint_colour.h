#pragma once
// The colour of the blinking "Press F2 for New Company" hint, from three random
// numbers in [0, 1).
namespace fc::core {

struct Rgb {
  int red, green, blue;
};

Rgb hintColour(double r1, double r2, double r3);

// Contrast ratio of two colours as the web accessibility guidelines define it: 1 to 21.
double contrastRatio(Rgb a, Rgb b);
// The colour, darkened on a light background or lightened on a dark one just as
// far as text needs to read on it (a contrast ratio of 4.5); kept when it reads already.
Rgb readableOn(Rgb colour, Rgb background);

}  // namespace fc::core
