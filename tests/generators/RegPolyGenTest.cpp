/*
 * Tests the regular polygon layout, which adds one closed shape and takes no random draws while
 * laying out; chance enters through Randomize alone. Settings are reached by queued draws, by
 * setters and by preset text, and the corner points of the resulting shape show what they lead to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RegPolyGen.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

// The setters allow 3 to 24 sides and radii from 0.05 to 1.0, but the draws stop halfway: (3 + 24)
// / 2 cut to 13, and (0.05 + 1.0) / 2 = 0.525. The angle has its full range.
TEST(RegularPolygonLayout, RandomizeDrawsUpToTheMiddleOfTheRanges) {
  struct Case {
    int raw;
    int sides;
    double radius, angle;
  };
  const Case cases[] = {{kRawLow, 3, 0.05, -g_Pi}, {kRawHigh, 13, 0.525, g_Pi}};
  for (const Case& c : cases) {
    CRegPolyGen gen;
    // The leading high draw is the same in both cases and affects neither: the low case still gets
    // every minimum.
    RandomTestHooks::QueueRawDraws({kRawHigh, c.raw, c.raw, c.raw});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
    EXPECT_EQ(gen.GetLayNumSides(), c.sides);
    EXPECT_DOUBLE_EQ(gen.GetLayRadius(), c.radius);
    EXPECT_EQ(gen.GetLayRadsAngle(), c.angle);
  }
}

TEST(RegularPolygonLayout, DefaultIsASquareWithCornersOnTheDiagonals) {
  CRegPolyGen gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 0u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  const auto& p = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  ASSERT_EQ(p.size(), 4u);
  // The corners lie at 45 degrees on a circle of radius 0.525, so each coordinate is about 0.371
  // in size.
  const double c = 0.525 * std::cos(g_Pi / 4);
  const double expected[4][2] = {{c, c}, {-c, c}, {-c, -c}, {c, -c}};  // counter-clockwise
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p[i].x, expected[i][0], 1e-12);
    EXPECT_NEAR(p[i].y, expected[i][1], 1e-12);
  }
}

TEST(RegularPolygonLayout, SettersClampAndWrapTheAngle) {
  CRegPolyGen gen;
  gen.SetLayNumSides(2);
  gen.SetLayRadius(1.5);
  gen.SetLayRadsAngle(7.0);
  EXPECT_EQ(gen.GetLayNumSides(), 3);
  EXPECT_EQ(gen.GetLayRadius(), 1.0);
  // Sides and radius stop at their bounds, but the angle loses a full turn: 7.0 becomes about
  // 0.717. The lower bound -pi itself is kept and not turned into +pi.
  EXPECT_EQ(gen.GetLayRadsAngle(), 7.0 - g_TwoPi);
  gen.SetLayNumSides(30);
  gen.SetLayRadius(0.0);
  gen.SetLayRadsAngle(-g_Pi);
  EXPECT_EQ(gen.GetLayNumSides(), 24);
  EXPECT_EQ(gen.GetLayRadius(), 0.05);
  EXPECT_EQ(gen.GetLayRadsAngle(), -g_Pi);
}

// Each row ends with four points because a refused side count becomes the default; 30 does not
// become 24, as it does in the setter.
TEST(RegularPolygonLayout, PresetOrderAndAbsurdValues) {
  EXPECT_EQ(PresetKeysOf(PresetTextOf(CRegPolyGen())),
            (std::vector<std::string>{"m_LayNumSides", "m_LayRadius", "m_LayRadsAngle"}));
  struct Case {
    const char* text;
    unsigned points;
    bool logged;
  };
  const Case cases[] = {
      // No side would make an empty outline: the default.
      {"m_LayNumSides=0\nm_LayRadius=0.3\nm_LayRadsAngle=0\n", 4, true},
      {"m_LayNumSides=30\nm_LayRadius=2\nm_LayRadsAngle=9\n", 4, true},
      {"m_LayNumSides=4294967295\nm_LayRadius=0.3\nm_LayRadsAngle=0\n", 4, true},
      {"m_LayNumSides=6001\nm_LayRadius=nan\nm_LayRadsAngle=1e300\n", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRegPolyGen gen;
    const std::string log = LoadPresetAndLog(gen, c.text);
    EXPECT_EQ(log.find("Preset value") != std::string::npos, c.logged) << log;
    LaidOut out;
    LayOutCounting(gen, out);
    ASSERT_EQ(out.form.GetNumPrims(), 1u);
    EXPECT_EQ(static_cast<const CShape*>(out.form.GetShape(0))->GetNumPoints(), c.points);
  }
}

TEST(RegularPolygonLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CRegPolyGen()); }

TEST(RegularPolygonLayout, PinnedFormsForFixedSeeds) {
  // The hash covers the forms of fixed seeds, so a changed draw order or corner calculation shows
  // here even when the tests above still pass. A mismatch prints the new value in hex.
  const std::uint64_t hash = PinnedFormsHash(CRegPolyGen());
  EXPECT_EQ(hash, 0x3f1de2ddc1cb5ceu) << std::hex << hash;
}
