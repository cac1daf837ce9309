/*
 * Drives the random ellipses layout with chosen raw draws and compares its settings, its
 * primitives and the number of draws it took. A queued draw gets its meaning from its place in the
 * sequence, so the queue has to be filled just before the call it steers. Out-of-range values are
 * tried through the setters and through preset text, which handle them differently, and a hash
 * over fixed seeds guards the forms as a whole.
 */
#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RandomEllipsesLay.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"

TEST(RandomEllipsesLayout, RandomizeDrawsInOrder) {
  CAsRandomEllipsesLay gen;
  // The first draw reaches no setting: it is high, yet the count, taken from the second, is at its
  // minimum of 1.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
  EXPECT_EQ(gen.GetNumEllipses(), 1);
  EXPECT_EQ(gen.GetXRadius(), 0.25);
  EXPECT_EQ(gen.GetYRadius(), 0.025);
  EXPECT_EQ(gen.GetLayVariability(), 0.5);
}

TEST(RandomEllipsesLayout, EachEllipseDrawsYXThenBothRadii) {
  CAsRandomEllipsesLay gen;
  gen.SetNumEllipses(1);
  gen.SetXRadius(0.2);
  gen.SetYRadius(0.1);
  gen.SetLayVariability(0.5);
  // Centre y = 0.5 and x = -0.5, then radii 0.2 x (1 - 0.5) = 0.1 and 0.1 x (1 + 0.5) = 0.15.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 4u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  const auto* e = static_cast<const CGEllipse*>(out.form.GetShape(0));
  EXPECT_XY(e->GetCentre(), -0.5, 0.5);
  EXPECT_DOUBLE_EQ(e->GetXRadius(), 0.1);
  EXPECT_DOUBLE_EQ(e->GetYRadius(), 0.15);
}

TEST(RandomEllipsesLayout, IgnoresTheStopCommand) {
  CAsRandomEllipsesLay gen;
  // The flag is global, so it is put back right after the call; left set, it would reach the tests
  // that run later.
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 50u);
  // Four draws for each of the 50 default ellipses.
  EXPECT_EQ(out.draws, 200u);
}

TEST(RandomEllipsesLayout, NameSettersKeywordsAndPresetGuards) {
  CAsRandomEllipsesLay gen;
  // The display name keeps its trailing blank, as preset files store it.
  EXPECT_STREQ(gen.GetLayoutName(), "Random Ellipses ");
  EXPECT_EQ(gen.GetNumEllipses(), 50);
  EXPECT_EQ(gen.GetXRadius(), 0.1375);
  EXPECT_EQ(gen.GetYRadius(), 0.1375);
  EXPECT_EQ(gen.GetLayVariability(), 0.25);
  // Setters move a value to the nearest bound: 101 becomes 100 and a radius of 0 becomes 0.025.
  gen.SetNumEllipses(101);
  gen.SetXRadius(0.0);
  gen.SetYRadius(0.3);
  gen.SetLayVariability(0.6);
  EXPECT_EQ(gen.GetNumEllipses(), 100);
  EXPECT_EQ(gen.GetXRadius(), 0.025);
  EXPECT_EQ(gen.GetYRadius(), 0.25);
  EXPECT_EQ(gen.GetLayVariability(), 0.5);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "ellipse , ellipses");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumEllipses", "m_xRadius", "m_yRadius", "m_LayVariability"}));

  CAsRandomEllipsesLay loaded;
  // A preset value out of range takes the default instead: -1 gives 50 ellipses, not 1.
  const std::string log =
      LoadPresetAndLog(loaded, "m_iNumEllipses=-1\nm_xRadius=-0.1\nm_yRadius=nan\nm_LayVariability=2\n");
  EXPECT_EQ(loaded.GetNumEllipses(), 50);
  EXPECT_EQ(loaded.GetXRadius(), 0.1375);
  EXPECT_EQ(loaded.GetYRadius(), 0.1375);
  EXPECT_EQ(loaded.GetLayVariability(), 0.25);
  for (const char* key : {"m_iNumEllipses", "m_xRadius", "m_yRadius", "m_LayVariability"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

TEST(RandomEllipsesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CAsRandomEllipsesLay());
}

TEST(RandomEllipsesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsRandomEllipsesLay());
  EXPECT_EQ(hash, 0x173ad05e8cd8298cu) << std::hex << hash;
}
