/*
 * Makes the hint's colour from three random numbers, and measures how two colours contrast.
 * readableOn moves a colour towards black or white in twentieths until text in it reaches a
 * contrast of 4.5.
 */
#include "core/hint_colour.h"

#include <algorithm>
#include <cmath>

namespace fc::core {

Rgb hintColour(double r1, double r2, double r3) {
  // Each number is scaled and capped at 255; for example, 0.99 × 265 rounds to 262 and is cut to
  // 255.
  auto channel = [](double r, double scale) { return std::min(255, static_cast<int>(std::lround(r * scale))); };
  return {channel(r1, 265), channel(r2, 264), channel(r3, 265)};
}

namespace {

double luminance(Rgb c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    // Each channel is turned into linear light before weighting, so the luminance runs from 0 to
    // 1.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

constexpr double kReadableContrast = 4.5;

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb colour, Rgb background) {
  // Towards black on a light background, towards white on a dark one, keeping the hue.
  const bool lightBackground = luminance(background) > 0.18;
  const int target = lightBackground ? 0 : 255;
  Rgb out = colour;
  // Each step mixes the original colour a further twentieth towards the target, never from the
  // last step. For (200,200,0) on white, step 1 gives (190,190,0). At step 20 the colour is the
  // target itself, and a colour that already reads is returned unchanged.
  for (int step = 1; step <= 20 && contrastRatio(out, background) < kReadableContrast; ++step) {
    auto mix = [&](int channel) { return static_cast<int>(std::lround(channel + (target - channel) * step / 20.0)); };
    out = {mix(colour.red), mix(colour.green), mix(colour.blue)};
  }
  return out;
}

}  // namespace fc::core
