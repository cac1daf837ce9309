/*
 * Checks a layout that puts one straight line through the centre of the picture. Known angles and
 * lengths are built into forms and both ends compared exactly, then queued raw draws show how
 * Randomize fills the two settings and how the setters clamp them. The last tests feed it huge
 * lengths from presets and hash the forms of fixed seeds, so a change in draw order or arithmetic
 * shows up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/SingleLineLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

TEST(SingleLineLayout, OneLineThroughTheCentre) {
  struct Case {
    double angle;
    double length;
    CVec end;
  };
  const Case cases[] = {
      {0.0, 1.0, CVec(0.5, 0.0, 0.0)},
      {g_Pi / 4, 1.0, CVec(0.5 * std::cos(g_Pi / 4), 0.5 * std::sin(g_Pi / 4), 0.0)},
      {g_Pi / 2, 0.5, CVec(0.25 * std::cos(g_Pi / 2), 0.25, 0.0)},
  };
  for (const Case& c : cases) {
    CAsSingleLineLay gen;
    gen.SetLayAngle(c.angle);
    gen.SetLayLength(c.length);
    // Turned off so that the form is built from the angle and length set above and not from values
    // drawn for seed 5.
    gen.m_bRandomizeOnBuild = false;
    CTeskLay form(&gen, 5);
    ASSERT_EQ(form.GetNumPrims(), 1u);
    const auto* line = static_cast<const CGLine*>(form.GetShape(0));
    ASSERT_EQ(line->GetType(), kGrafLine);
    EXPECT_EQ(line->GetEnd().x, c.end.x);
    EXPECT_EQ(line->GetEnd().y, c.end.y);
    EXPECT_EQ(line->GetStart().x, -c.end.x);
    EXPECT_EQ(line->GetStart().y, -c.end.y);
    // Inside the unit square at every angle.
    EXPECT_LE(std::fabs(line->GetEnd().x), 0.5);
    EXPECT_LE(std::fabs(line->GetEnd().y), 0.5);
  }
}

TEST(SingleLineLayout, RandomizeDiscardsOneDrawThenAngleAndLength) {
  CAsSingleLineLay gen;
  // The 5 reaches no setting. Raw 0 gives the lowest angle, -pi, and raw 32767 the greatest
  // length, 1.0.
  RandomTestHooks::QueueRawDraws({5, 0, 32767});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(gen.GetLayAngle(), -g_Pi);
  EXPECT_EQ(gen.GetLayLength(), 1.0);

  gen.SetLayAngle(4.0);
  EXPECT_EQ(gen.GetLayAngle(), g_Pi);
  gen.SetLayLength(0.0);
  EXPECT_EQ(gen.GetLayLength(), 0.01);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "Line , lines ");
}

// A line longer than the dialog gives runs far past the picture and costs
// interpretations that draw along it its whole length.
TEST(SingleLineLayout, PresetLengthsPastTheRangeKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(CAsSingleLineLay(), {{"Floral", {"m_LayLength=1000"}},
                                                                {"Flamed", {"m_LayLength=1000"}},
                                                                {"Warp Print", {"m_LayLength=1e308"}}});
}

TEST(SingleLineLayout, PinnedFormsForFixedSeeds) {
  CAsSingleLineLay gen;
  std::string all;
  // The four forms are joined before hashing, so a change in one of them changes the single pinned
  // value.
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0x591037b20d4457afu) << std::hex << Fnv1a64(all);
}
