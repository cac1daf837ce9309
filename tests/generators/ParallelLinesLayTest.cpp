/*
 * Checks CParallelLinesLay from its settings to the lines it lays out. Settings arrive by random
 * draws, by setters that clamp, or by preset text whose refused values fall back to the defaults,
 * and the getters show the result. Forms are judged by exact end points, by the random draws they
 * cost and by a hash. Raw draws have to be queued before the call that uses them, since they are
 * consumed in order.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/ParallelLinesLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

namespace {


}  // namespace

TEST(ParallelLinesLayout, RandomizeDrawsInOrderWithAThirdOfTheVariation) {
  CParallelLinesLay gen;
  // The second raw value is encoded to come out as 37 from the range 2 to 50; the others are
  // extremes, so the results can be named exactly.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(2, 50, 37), kRawLow, kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
  EXPECT_EQ(gen.GetNumLines(), 37);
  EXPECT_EQ(gen.GetDegsAngle(), -180.0);
  EXPECT_EQ(gen.GetLineSize(), 1.5);
  EXPECT_DOUBLE_EQ(gen.GetVariation(), 1.0 / 3);
}

TEST(ParallelLinesLayout, TwoLinesFillASquareOfTheLineSizeBeforeTheTurn) {
  struct Case {
    double degs;
    CVec start0, end0, start1;
  };
  // Half the line size is 0.6, so unturned the first line runs at y = 0.6 and the second at y =
  // -0.6. A turn of 90 degrees sends (x, y) to (-y, x), which takes the first start (-0.6, 0.6) to
  // (-0.6, -0.6).
  const Case cases[] = {
      {0.0, CVec(-0.6, 0.6, 0.0), CVec(0.6, 0.6, 0.0), CVec(-0.6, -0.6, 0.0)},
      {90.0, CVec(-0.6, -0.6, 0.0), CVec(-0.6, 0.6, 0.0), CVec(0.6, -0.6, 0.0)},
  };
  for (const Case& c : cases) {
    CParallelLinesLay gen;
    gen.SetNumLines(2);
    gen.SetLineSize(1.2);
    gen.SetDegsAngle(c.degs);
    gen.SetVariation(0.09);  // below 0.1: no jitter and no draws
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.draws, 0u);
    ASSERT_EQ(out.form.GetNumPrims(), 2u);
    EXPECT_NEAR(LineAt(out.form, 0).GetStart().x, c.start0.x, 1e-9);
    EXPECT_NEAR(LineAt(out.form, 0).GetStart().y, c.start0.y, 1e-9);
    EXPECT_NEAR(LineAt(out.form, 0).GetEnd().x, c.end0.x, 1e-9);
    EXPECT_NEAR(LineAt(out.form, 0).GetEnd().y, c.end0.y, 1e-9);
    EXPECT_NEAR(LineAt(out.form, 1).GetStart().x, c.start1.x, 1e-9);
    EXPECT_NEAR(LineAt(out.form, 1).GetStart().y, c.start1.y, 1e-9);
  }
}

TEST(ParallelLinesLayout, VariationJittersEveryLineWithFourDraws) {
  CParallelLinesLay gen;
  gen.SetNumLines(5);
  gen.SetVariation(0.25);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 5u * 4u);
  EXPECT_EQ(out.form.GetNumPrims(), 5u);
}

TEST(ParallelLinesLayout, SettersPresetOrderAndAbsurdValues) {
  CParallelLinesLay gen;
  EXPECT_EQ(gen.GetNumLines(), 26);
  EXPECT_EQ(gen.GetDegsAngle(), 0.0);
  EXPECT_EQ(gen.GetLineSize(), 0.9);
  EXPECT_EQ(gen.GetVariation(), 0.0);
  gen.SetNumLines(1);
  gen.SetDegsAngle(200.0);
  gen.SetLineSize(0.1);
  gen.SetVariation(2.0);
  EXPECT_EQ(gen.GetNumLines(), 2);
  EXPECT_EQ(gen.GetDegsAngle(), 180.0);
  EXPECT_EQ(gen.GetLineSize(), 0.5);
  EXPECT_EQ(gen.GetVariation(), 1.0);
  // The string starts filled, so an empty result shows that the call replaces the text and does
  // not append to it.
  std::string words = "x";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_DegsAngle", "m_iNumLines", "m_LineSize", "m_Variation"}));
  // A null preset changes nothing: the clamped 2 stays and does not go back to the default 26.
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(gen.GetNumLines(), 2);

  // One line would divide by zero; a negative variation would be no percentage.
  CParallelLinesLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_DegsAngle=-90\nm_iNumLines=1\nm_LineSize=1e9\nm_Variation=-0.5\n");
  EXPECT_EQ(loaded.GetDegsAngle(), -90.0);
  EXPECT_EQ(loaded.GetNumLines(), 26);
  EXPECT_EQ(loaded.GetLineSize(), 0.9);
  EXPECT_EQ(loaded.GetVariation(), 0.0);
  for (const char* key : {"m_iNumLines", "m_LineSize", "m_Variation"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }

  // An angle and a size the settings do not give take the defaults, with
  // one note each, as do more, longer or more wobbly lines than the settings
  // give; the most the settings give loads as it stands.
  const std::string notes =
      LoadPresetAndLog(loaded, "m_DegsAngle=270\nm_iNumLines=50\nm_LineSize=-1.5\nm_Variation=1\n");
  // The object still holds -90 from the preset before, so 0 here is the default and not a value
  // left over.
  EXPECT_EQ(loaded.GetDegsAngle(), 0.0);
  EXPECT_EQ(loaded.GetNumLines(), 50);
  EXPECT_EQ(loaded.GetLineSize(), 0.9);
  EXPECT_EQ(loaded.GetVariation(), 1.0);
  EXPECT_NE(notes.find("Preset value m_DegsAngle=270 taken as 0"), std::string::npos) << notes;
  EXPECT_NE(notes.find("Preset value m_LineSize=-1.5 taken as 0.9"), std::string::npos) << notes;
  EXPECT_EQ(PresetNotesIn(notes), 2u) << notes;
  const std::string refused =
      LoadPresetAndLog(loaded, "m_DegsAngle=0\nm_iNumLines=51\nm_LineSize=1.6\nm_Variation=1.1\n");
  // Each value is just past its limit, and the object held 50 lines and a variation of 1 before,
  // so neither clamping nor keeping the old value would pass.
  EXPECT_EQ(loaded.GetNumLines(), 26);
  EXPECT_EQ(loaded.GetLineSize(), 0.9);
  EXPECT_EQ(loaded.GetVariation(), 0.0);
  for (const char* key : {"m_iNumLines", "m_LineSize", "m_Variation"}) {
    EXPECT_NE(refused.find(key), std::string::npos) << key;
  }
}

TEST(ParallelLinesLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CParallelLinesLay()); }

TEST(ParallelLinesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CParallelLinesLay());
  EXPECT_EQ(hash, 0x4e6299d39e93efa0u) << std::hex << hash;
}
