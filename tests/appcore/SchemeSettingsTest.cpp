// The hue names of the HSV scheme dialog and the colour wheel of the
// complementary scheme dialog.
#include <cmath>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "app/core/SchemeSettings.h"
#include "foundation/Random.h"

namespace {

TEST(SchemeSettings, HueNamesByTrunc17HueOver360) {
  struct Case {
    double hue;
    const char* name;
  };
  for (const Case& c : {Case{0.0, "Red"}, Case{21.2, "Orange"}, Case{21.1, "Red"}, Case{120.0, "Green"},
                        Case{200.0, "Cyan-Blue"}, Case{359.99, "Red"}, Case{330.0, "Purple-Red"},
                        Case{360.0, "Red"}, Case{-5.0, "Red"}, Case{std::nan(""), "Red"}})
    EXPECT_STREQ(HsvHueName(c.hue), c.name) << c.hue;
}

TEST(SchemeSettings, WheelRingThenSpokesFromTheInnerRadius) {
  // H = 200: outer 98, ring 80, inner 40; centre (110, 120).
  const RECT r{10, 20, 210, 220};
  const auto strokes = ComplColorWheel(r, 2, 350.0, 1.0, 1.0);
  ASSERT_EQ(strokes.size(), 362u);
  // Hue 0 to the right of the centre, hue 90 above it.
  EXPECT_EQ(strokes[0].from.x, 150);
  EXPECT_EQ(strokes[0].to.x, 190);
  EXPECT_EQ(strokes[0].to.y, 120);
  EXPECT_EQ(strokes[90].to.x, 109) << "the rounded 2 pi puts hue 90 a hair left of straight up";
  EXPECT_EQ(strokes[90].to.y, 40);
  EXPECT_EQ(strokes[90].width, 3);
  CColor green;
  green.SetFromHsv(120, 1.0, 1.0);
  EXPECT_EQ(strokes[120].color, green);

  // Spokes at 350 (the base, 6 wide) and 170 (350 + 180 - 360), inner to outer radius.
  const double deg = g_TwoPi / 360;
  for (auto [index, hue, width] : {std::tuple{360u, 350.0, 6}, std::tuple{361u, 170.0, 3}}) {
    const WheelStroke& s = strokes[index];
    EXPECT_EQ(s.width, width) << hue;
    EXPECT_EQ(s.from.x, static_cast<int>(110 + 40 * std::cos(-hue * deg))) << hue;
    EXPECT_EQ(s.from.y, static_cast<int>(120 + 40 * std::sin(-hue * deg))) << hue;
    EXPECT_EQ(s.to.x, static_cast<int>(110 + 98 * std::cos(-hue * deg))) << hue;
    EXPECT_EQ(s.to.y, static_cast<int>(120 + 98 * std::sin(-hue * deg))) << hue;
    CColor c;
    c.SetFromHsv(hue, 1.0, 1.0);
    EXPECT_EQ(s.color, c) << hue;
  }

  // Eight base colours: 45 degrees apart from the base hue, wrapping past 360.
  const auto eight = ComplColorWheel(r, 8, 100.0, 0.5, 0.8);
  ASSERT_EQ(eight.size(), 368u);
  for (unsigned j = 0; j < 8; ++j) {
    const double hue = std::fmod(100.0 + 45.0 * j, 360.0);
    CColor c;
    c.SetFromHsv(hue, 0.5, 0.8);
    EXPECT_EQ(eight[360 + j].color, c) << j;
    EXPECT_EQ(eight[360 + j].to.x, static_cast<int>(110 + 98 * std::cos(-hue * deg))) << j;
    EXPECT_EQ(eight[360 + j].width, j == 0 ? 6 : 3);
  }
}

}  // namespace
