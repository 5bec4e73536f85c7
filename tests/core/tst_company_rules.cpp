#include <gtest/gtest.h>

#include "core/hint_colour.h"
#include "core/report_options.h"

using namespace fc::core;

struct HintCase {
  double r1, r2, r3;
  int red, green, blue;
};

class HintColour : public ::testing::TestWithParam<HintCase> {};

// Each channel is the nearest whole number to r x 265 (green r x 264), capped at 255.
TEST_P(HintColour, ScalesAndCaps) {
  const HintCase& c = GetParam();
  const Rgb rgb = hintColour(c.r1, c.r2, c.r3);
  EXPECT_EQ(rgb.red, c.red);
  EXPECT_EQ(rgb.green, c.green);
  EXPECT_EQ(rgb.blue, c.blue);
}

INSTANTIATE_TEST_SUITE_P(Examples, HintColour,
                         ::testing::Values(HintCase{0, 0, 0, 0, 0, 0}, HintCase{0.25, 0.25, 0.25, 66, 66, 66},
                                           HintCase{0.2, 0.6, 0.8, 53, 158, 212},
                                           HintCase{0.97, 0.97, 0.97, 255, 255, 255},
                                           HintCase{0.9999, 0.9999, 0.9999, 255, 255, 255}));

// The hint reads on its panel whatever colour the blink draws: a colour too
// close to the background is darkened (light panel) or lightened (dark panel);
// one that reads already is kept.
TEST(HintColour, ReadableOnItsBackground) {
  const Rgb light{239, 239, 239}, dark{40, 40, 40};
  for (const Rgb& drawn : {Rgb{255, 255, 255}, Rgb{255, 255, 0}, Rgb{120, 200, 120}, Rgb{0, 0, 0}, Rgb{20, 20, 90}})
    for (const Rgb& back : {light, dark}) {
      const Rgb shown = readableOn(drawn, back);
      EXPECT_GE(contrastRatio(shown, back), 4.5) << drawn.red << "," << drawn.green << "," << drawn.blue;
      if (contrastRatio(drawn, back) >= 4.5) {
        EXPECT_EQ(shown.red, drawn.red);
        EXPECT_EQ(shown.green, drawn.green);
        EXPECT_EQ(shown.blue, drawn.blue);
      }
    }
}

// Stored codes and option buttons map both ways; the last option stands for
// anything else, so an unanswered or unknown answer becomes the last one.
TEST(ReportOptionCodes, LastOptionTakesTheRest) {
  for (int options : {kCompanyTypeOptions, kStatementYearsOptions, kMethodOptions, kFigureOptions}) {
    for (int o = 1; o <= options; ++o) {
      EXPECT_EQ(codeForOption(o, options), o);
      EXPECT_EQ(optionForCode(o, options), o);
    }
    for (int odd : {0, -1, options + 1, 99}) {
      EXPECT_EQ(codeForOption(odd, options), options) << odd;
      EXPECT_EQ(optionForCode(odd, options), options) << odd;
    }
  }
}
