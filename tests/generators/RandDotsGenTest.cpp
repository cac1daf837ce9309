/*
 * Checks the random dots layout: how it uses its random draws, places dots, reports progress,
 * stops early and treats its dot count. Queued raw draws or fixed seeds make the results
 * repeatable, and LayOutCounting collects the form, the return value and the number of draws.
 * Progress and the abort flag are global, so tests set them before a layout and read or clear them
 * afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/RandDotsGen.h"
#include "render/GrafPrim.h"

TEST(RandomDotsLayout, RandomizeDiscardsOneDrawThenCounts) {
  for (int raw : {kRawLow, kRawHigh}) {
    CRandDotsGen gen;
    // The discarded draw is high in both rounds. If it were used as the count, the low round would
    // give 100 instead of 25.
    RandomTestHooks::QueueRawDraws({kRawHigh, raw});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
    EXPECT_EQ(gen.GetLayNumDots(), raw == kRawLow ? 25 : 100);
  }
}

TEST(RandomDotsLayout, EachDotDrawsYThenXAndReportsProgress) {
  CRandDotsGen gen;
  gen.SetLayNumDots(1);
  // Starts from a value the layout would not report, so the 0 read below must come from the
  // layout: dot 0 of 1 gives 0 * 100 / 1.
  SetGenerationProgress(42);
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 2u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  ASSERT_EQ(out.form.GetShape(0)->GetType(), kGrafPoint);
  // The high draw comes first and ends up as y = 0.5, the low one as x = -0.5. Swapping the two
  // draws would mirror existing pictures.
  EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(0))->GetPos(), -0.5, 0.5);
  EXPECT_EQ(GetGenerationProgress(), 0);

  // Progress is i * 100 / n after dot i: 66 after the last of three.
  gen.SetLayNumDots(3);
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 6u);
  EXPECT_EQ(GetGenerationProgress(), 66);
}

TEST(RandomDotsLayout, StopKeepsTheFirstDotAndFails) {
  CRandDotsGen gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  // The abort flag is looked at only after a dot has been added, so even a layout stopped from the
  // start holds one dot and has used its two draws.
  EXPECT_EQ(out.form.GetNumPrims(), 1u);
  EXPECT_EQ(out.draws, 2u);
}

TEST(RandomDotsLayout, SettersKeywordsAndPresetGuards) {
  CRandDotsGen gen;
  EXPECT_EQ(gen.GetLayNumDots(), 25);
  gen.SetLayNumDots(0);
  EXPECT_EQ(gen.GetLayNumDots(), 1);
  gen.SetLayNumDots(150);
  EXPECT_EQ(gen.GetLayNumDots(), 100);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "dots , points");
  EXPECT_EQ(PresetTextOf(gen), "m_iLayNumDots=100\n");

  // A count of 0 from a preset would give an empty form, and a count of -1
  // (read as 4294967295) would size an endless loop: both take the default.
  CRandDotsGen loaded;
  // The setter would raise 0 to 1, but loading puts the default of 25 in its place and logs the
  // change.
  EXPECT_NE(LoadPresetAndLog(loaded, "m_iLayNumDots=0\n").find("Preset value m_iLayNumDots=0 taken as 25"),
            std::string::npos);
  LaidOut out;
  LayOutCounting(loaded, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 25u);
  EXPECT_NE(LoadPresetAndLog(loaded, "m_iLayNumDots=4294967295\n").find("m_iLayNumDots"), std::string::npos);
  EXPECT_EQ(loaded.GetLayNumDots(), 25);
}

TEST(RandomDotsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CRandDotsGen()); }

// Each dot costs interpretations that draw a flower, a flame or strings at
// every point.
TEST(RandomDotsLayout, PresetCountsPastTheRangeKeepPicturesCheap) {
  // Both counts lie far above the setter's limit of 100 and reach the layout only through the
  // preset text.
  preset_work::ExpectModestWorkFromPresets(
      CRandDotsGen(), {{"Flamed", {"m_iLayNumDots=1000"}}, {"String Art", {"m_iLayNumDots=10000"}}});
}

TEST(RandomDotsLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CRandDotsGen());
  // The hash is printed in hexadecimal on failure, in the same form as the constant it is compared
  // with.
  EXPECT_EQ(hash, 0x6218a27f0988dd58u) << std::hex << hash;
}
