/*
 * Checks the Celtic circles layout: an inner and an outer circle, a ring of circles between them
 * that touch both, and two lines for each ring circle. Random draws are queued or counted, so that
 * their order and number are pinned too. Forms are read by primitive index, which works because
 * the layout adds its shapes in a fixed order. Radii are set in units 200 times those of the form.
 * Setters and presets are tested apart, as they treat bad values differently.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/CelticCirclesLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

// Five draws are taken whichever shapes are chosen. The second gives the count, the third the
// outer radius at its low end, the fourth the inner radius at its high end, and the last picks
// both shapes, lines alone or circles alone. The first sets nothing that is checked here. Even
// this closest pair, 65 and 60, leaves the ring some room.
TEST(CelticCirclesLayout, RandomizeDrawsInOrderAndChoosesCirclesLinesOrBoth) {
  struct Case {
    int pick;
    bool circles, lines;
  };
  const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
  for (const Case& c : cases) {
    CAsCelticCirclesLay gen;
    RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(2, 12, 5), kRawLow, kRawHigh, RawForInt(0, 2, c.pick)});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
    EXPECT_EQ(gen.GetLayNumCircles(), 5);
    EXPECT_EQ(gen.GetLayOuterRadius(), 65.0);
    EXPECT_EQ(gen.GetLayInnerRadius(), 60.0);
    EXPECT_EQ(gen.GetLayCircles(), c.circles);
    EXPECT_EQ(gen.GetLayLines(), c.lines);
  }
}

TEST(CelticCirclesLayout, DefaultsRingOfTouchingCirclesWithTheirLines) {
  CAsCelticCirclesLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 0u);
  // The two large circles come first, then a circle and its two lines for each of the seven ring
  // places. Ring circle i is therefore at index 2 + 3i, and the unchecked casts below rely on
  // that.
  ASSERT_EQ(out.form.GetNumPrims(), 2u + 7u * 3u);
  EXPECT_DOUBLE_EQ(static_cast<const CGEllipse*>(out.form.GetShape(0))->GetXRadius(), 0.175);
  EXPECT_DOUBLE_EQ(static_cast<const CGEllipse*>(out.form.GetShape(1))->GetXRadius(), 0.5375);
  const auto* first = static_cast<const CGEllipse*>(out.form.GetShape(2));
  // The ring circle fills the gap: (0.5375 - 0.175) / 2 = 0.18125. Its centre lies at 0.175 +
  // 0.18125 = 0.35625 from the origin, straight up for the first one.
  EXPECT_DOUBLE_EQ(first->GetXRadius(), 0.18125);
  EXPECT_XY(first->GetCentre(), std::cos(g_HalfPi) * 0.35625, 0.35625);
  const double a = g_TwoPi / 7 + g_HalfPi;  // the second, counter-clockwise
  EXPECT_XY(static_cast<const CGEllipse*>(out.form.GetShape(5))->GetCentre(), std::cos(a) * 0.35625,
            std::sin(a) * 0.35625);
  EXPECT_EQ(out.form.GetShape(3)->GetType(), kGrafLine);
  EXPECT_EQ(out.form.GetShape(4)->GetType(), kGrafLine);
}

TEST(CelticCirclesLayout, LinesRunFromAQuarterTurnEitherSideToTheRingCircle) {
  CAsCelticCirclesLay gen;
  gen.SetLayCircles(false);
  gen.SetLayNumCircles(2);
  LaidOut out;
  LayOutCounting(gen, out);
  // With the circles off, indexes 0 and 1 are the lines of the first ring circle, centred at (0,
  // 0.35625). They start on the inner circle, at x = -0.175 and 0.175, and end 0.18125 to either
  // side of that centre.
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  const auto* left = static_cast<const CGLine*>(out.form.GetShape(0));
  const auto* right = static_cast<const CGLine*>(out.form.GetShape(1));
  EXPECT_NEAR(left->GetStart().x, -0.175, 1e-12);
  EXPECT_NEAR(left->GetStart().y, 0.0, 1e-11);
  EXPECT_NEAR(left->GetEnd().x, -0.18125, 1e-12);
  EXPECT_NEAR(left->GetEnd().y, 0.35625, 1e-11);
  EXPECT_NEAR(right->GetStart().x, 0.175, 1e-12);
  EXPECT_NEAR(right->GetEnd().x, 0.18125, 1e-12);
  EXPECT_NEAR(right->GetEnd().y, 0.35625, 1e-11);

  gen.SetLayLines(false);
  LaidOut none;
  LayOutCounting(gen, none);
  // Nothing to draw still counts as success.
  EXPECT_TRUE(none.result);
  EXPECT_EQ(none.form.GetNumPrims(), 0u);
}

TEST(CelticCirclesLayout, SettersPresetOrderAndAbsurdValues) {
  CAsCelticCirclesLay gen;
  gen.SetLayNumCircles(1);
  gen.SetLayOuterRadius(200.0);
  gen.SetLayInnerRadius(0.0);
  EXPECT_EQ(gen.GetLayNumCircles(), 2);
  EXPECT_EQ(gen.GetLayOuterRadius(), 150.0);
  EXPECT_EQ(gen.GetLayInnerRadius(), 10.0);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_LayNumCircles", "m_LayOuterRadius", "m_LayInnerRadius", "m_LayCircles",
                                      "m_LayLines"}));

  CAsCelticCirclesLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_LayNumCircles=4294967295\nm_LayOuterRadius=0\nm_LayInnerRadius=nan\n"
                               "m_LayCircles=1\nm_LayLines=0\n");
  // Where the setters above clamp to the nearest limit, a preset value out of range takes the
  // default: an outer radius of 0 becomes 107.5, not the lower limit. NaN is caught as well.
  EXPECT_EQ(loaded.GetLayNumCircles(), 7);
  EXPECT_EQ(loaded.GetLayOuterRadius(), 107.5);
  EXPECT_EQ(loaded.GetLayInnerRadius(), 35.0);
  EXPECT_TRUE(loaded.GetLayCircles());
  EXPECT_FALSE(loaded.GetLayLines());
  for (const char* key : {"m_LayNumCircles", "m_LayOuterRadius", "m_LayInnerRadius"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

// A preset that puts the inner circle at the outer one has its outer radius
// refused, with one note: the ring keeps room for its circles.
TEST(CelticCirclesLayout, InnerRadiusNotBelowOuterFromAPresetIsRefused) {
  CAsCelticCirclesLay gen;
  const std::string log = LoadPresetAndLog(
      gen, "m_LayNumCircles=3\nm_LayOuterRadius=40\nm_LayInnerRadius=40\nm_LayCircles=1\nm_LayLines=1\n");
  EXPECT_EQ(gen.GetLayOuterRadius(), 107.5);
  EXPECT_EQ(gen.GetLayInnerRadius(), 40.0);
  EXPECT_EQ(PresetNotesIn(log), 1u) << log;
  EXPECT_NE(log.find("Preset value m_LayOuterRadius=40 taken as 107.5"), std::string::npos) << log;
  // Cleared so that the check after the layout sees only messages from the layout itself.
  Messages().Clear();
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.form.GetNumPrims(), 2u + 3u * 3u);
  EXPECT_TRUE(Messages().Texts().empty());
  g_Logger.ResetForTest();
}

TEST(CelticCirclesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CAsCelticCirclesLay());
}

TEST(CelticCirclesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsCelticCirclesLay());
  EXPECT_EQ(hash, 0x376997bec9f854eu) << std::hex << hash;
}
