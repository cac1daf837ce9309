/*
 * Checks the layout that runs parallel lines across the square, upright or level, evenly spaced or
 * shifted at random. Some tests queue raw draws, lay out a form and compare line ends and draw
 * counts; others go through the setters, keywords and presets. The abort flag is global, so the
 * test that raises it has to lower it again.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/StripesLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

namespace {


}  // namespace

TEST(StripesLayout, RandomizeDrawsCountOrientationThenSpacing) {
  struct Case {
    int orientDraw;
    HorVer orient;
    bool even;
  };
  // The draws of 2 and 3 lie on either side of the switch: of 1 to 10, 2 still gives horizontal
  // and 3 already vertical. The four draws are a leading one, the count, the orientation and the
  // coin for the spacing.
  for (const Case& c : {Case{2, HV_HORIZONTAL, true}, Case{3, HV_VERTICAL, false}, Case{10, HV_VERTICAL, true}}) {
    CAsStripesLay gen;
    RandomTestHooks::QueueRawDraws({kRawLow, RawForInt(1, 10, 4), RawForInt(1, 10, c.orientDraw), RawForCoin(c.even)});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
    EXPECT_EQ(gen.GetNumStripes(), 4);
    EXPECT_EQ(gen.GetLayVHOrient(), c.orient);
    EXPECT_EQ(gen.GetEvenSpacing(), c.even);
  }
}

TEST(StripesLayout, EvenStripesStillDrawOncePerStripe) {
  CAsStripesLay gen;
  gen.SetNumStripes(1);
  LaidOut one;
  LayOutCounting(gen, one);
  EXPECT_TRUE(one.result);
  // An even stripe takes its draw without using the value, so switching the spacing does not move
  // the draws that come after.
  EXPECT_EQ(one.draws, 1u);
  ASSERT_EQ(one.form.GetNumPrims(), 1u);
  EXPECT_XY(LineAt(one.form, 0).GetStart(), 0.0, -0.5);
  EXPECT_XY(LineAt(one.form, 0).GetEnd(), 0.0, 0.5);

  gen.SetNumStripes(4);
  LaidOut four;
  LayOutCounting(gen, four);
  EXPECT_EQ(four.draws, 4u);
  // Stripes stand in the middle of equal spaces: (3 + 0.5) / 4 - 0.5 = 0.375.
  EXPECT_XY(LineAt(four.form, 3).GetStart(), 0.375, -0.5);
}

TEST(StripesLayout, UnevenHorizontalStripesMoveByUpToAQuarterSpace) {
  CAsStripesLay gen;
  gen.SetNumStripes(2);
  gen.SetEvenSpacing(false);
  gen.SetLayVHOrient(HV_HORIZONTAL);
  // Two stripes have a space of 0.5 each and belong at -0.25 and 0.25. The high draw moves the
  // first up by a quarter space, 0.125, and the low one moves the second down by as much. Even at
  // their closest they stay half a space apart and keep their order.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  ASSERT_EQ(out.form.GetNumPrims(), 2u);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.5, -0.125);
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), 0.5, -0.125);
  EXPECT_XY(LineAt(out.form, 1).GetStart(), -0.5, 0.125);
}

TEST(StripesLayout, StopsAfterTheCurrentStripeWhenAborted) {
  CAsStripesLay gen;
  // The flag is looked at after a stripe has been added, so one of the default five is in the form
  // although the result is false. It is lowered before the checks, or later tests would be aborted
  // too.
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 1u);
}

TEST(StripesLayout, KeywordsFollowTheOrientationSettersAndPreset) {
  CAsStripesLay gen;
  EXPECT_EQ(gen.GetNumStripes(), 5);
  EXPECT_EQ(gen.GetLayVHOrient(), HV_VERTICAL);
  EXPECT_TRUE(gen.GetEvenSpacing());
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "stripes , vertical , vertical stripes");
  gen.SetLayVHOrient(HV_HORIZONTAL);
  // The string still holds the earlier keywords; the exact match below requires GetKeywords to
  // replace them, not append.
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "stripes , horizontal , horizontal stripes");
  gen.SetNumStripes(0);
  EXPECT_EQ(gen.GetNumStripes(), 1);
  gen.SetNumStripes(11);
  EXPECT_EQ(gen.GetNumStripes(), 10);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumStripes", "m_eLayVHOrient", "m_bEvenSpacing"}));

  CAsStripesLay loaded;
  const std::string log = LoadPresetAndLog(loaded, "m_iNumStripes=0\nm_eLayVHOrient=7\nm_bEvenSpacing=0\n");
  // A preset's 0 brings back the default of 5, while SetNumStripes(0) gives the lower limit of 1.
  EXPECT_EQ(loaded.GetNumStripes(), 5);
  EXPECT_EQ(static_cast<int>(loaded.GetLayVHOrient()), 7);  // any value but 0 is vertical
  EXPECT_FALSE(loaded.GetEvenSpacing());
  EXPECT_NE(log.find("m_iNumStripes"), std::string::npos);

  // The most stripes the settings allow load as they stand; more, or a count
  // of -1 read as 4294967295, do not.
  CAsStripesLay many;
  EXPECT_EQ(LoadPresetAndLog(many, "m_iNumStripes=10\nm_eLayVHOrient=1\nm_bEvenSpacing=1\n").find("Preset value"),
            std::string::npos);
  EXPECT_EQ(many.GetNumStripes(), 10);
  EXPECT_NE(LoadPresetAndLog(many, "m_iNumStripes=40\nm_eLayVHOrient=1\nm_bEvenSpacing=1\n").find("m_iNumStripes"),
            std::string::npos);
  // This is the default, not the 10 left by the load before: a refused value does not keep the old
  // setting.
  EXPECT_EQ(many.GetNumStripes(), 5);
  EXPECT_NE(LoadPresetAndLog(many, "m_iNumStripes=4294967295\nm_eLayVHOrient=1\nm_bEvenSpacing=1\n")
                .find("m_iNumStripes"),
            std::string::npos);
  EXPECT_EQ(many.GetNumStripes(), 5);
}

TEST(StripesLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsStripesLay()); }

// Every stripe crosses the picture: more than the dialog gives cost
// interpretations that draw along a line for each.
TEST(StripesLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // A count of 1000 is a hundred times the limit of 10.
  preset_work::ExpectModestWorkFromPresets(
      CAsStripesLay(), {{"Floral", {"m_iNumStripes=1000"}}, {"Flamed", {"m_iNumStripes=1000"}}});
}

TEST(StripesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsStripesLay());
  // The hash covers fixed seeds, so a draw added to or dropped from the layout can change it even
  // where the stripes are even.
  EXPECT_EQ(hash, 0x443c108e4a40e693u) << std::hex << hash;
}
