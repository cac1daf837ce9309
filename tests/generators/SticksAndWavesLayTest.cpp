/*
 * Checks the layout that combines upright sticks with sine waves: its random draws, its geometry,
 * and how setters and presets limit its values. Loaded() turns preset text into a generator, and
 * LayOutCounting fills a LaidOut with the form, the result and the number of draws, which the
 * tests compare with points worked out by hand. Raw draws queued beforehand are used up in order,
 * so a queue has to follow the order in which the layout draws. A changed draw order therefore
 * breaks these tests even where the pictures look much the same.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/SticksAndWavesLay.h"
#include "render/GLine.h"

namespace {


// Keeps a bad preset from going unnoticed: the loader logs "Preset value" when it replaces a
// value, and the test would then run on defaults. The check is an EXPECT because the ASSERT macros
// return without a value and do not compile in a function that returns the generator.
CAsSticksAndWavesLay Loaded(const std::string& text) {
  CAsSticksAndWavesLay gen;
  const std::string log = LoadPresetAndLog(gen, text);
  EXPECT_EQ(log.find("Preset value"), std::string::npos) << log;
  return gen;
}

}  // namespace

TEST(SticksAndWavesLayout, RandomizeRedrawsBothCountsWhileBothAreZero) {
  CAsSticksAndWavesLay gen;
  // One leading draw, two rounds of both counts and five more draws make 10. The first round gives
  // 0 sticks and 0 waves, so both are drawn again. The second round's 0 and 3 stand, since one of
  // the two may be zero.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(0, 25, 0), RawForInt(0, 16, 0), RawForInt(0, 25, 0),
                                  RawForInt(0, 16, 3), kRawHigh, kRawLow, kRawHigh, kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 10u);
  EXPECT_EQ(gen.GetNumSticks(), 0);
  EXPECT_EQ(gen.GetNumWaves(), 3);
  EXPECT_EQ(gen.GetUpDownWavyness(), 1.0);
  EXPECT_EQ(gen.GetWaveFreq(), 1.0 / 3);
  EXPECT_EQ(gen.GetVariation(), 0.0);
  EXPECT_EQ(gen.GetHorizon(), 0.5);
  EXPECT_EQ(gen.GetStartWobble(), 0.5 / 12);
  EXPECT_EQ(gen.GetEndWobble(), 0.1);
}

TEST(SticksAndWavesLayout, SticksSpanTheHeightLowerEndWobbledFirst) {
  CAsSticksAndWavesLay gen = Loaded(
      "m_iNumSticks=2\nm_iNumWaves=0\nm_UpDownWavyness=0.5\nm_WaveFreq=0.5\nm_Horizon=0\nm_Variation=0\n"
      "m_EndWobble=0\nm_StartWobble=0.1\n");
  // Two sticks stand at x = -0.25 and 0.25 and take six draws each. The high draw moves the lower
  // end by +0.1 in x and the low one after it by -0.1 in y, so (-0.25, -0.5) becomes (-0.15,
  // -0.6). The queue covers the first stick only, so of the second just the upper end is checked,
  // which an end wobble of 0 holds in place.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 12u);
  ASSERT_EQ(out.form.GetNumPrims(), 2u);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.15, -0.6);
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), -0.25, 0.5);
  EXPECT_XY(LineAt(out.form, 1).GetEnd(), 0.25, 0.5);
}

TEST(SticksAndWavesLayout, WavesRunPastTheSquareAndStackDownFromTheHorizon) {
  // A frequency of 0: two periods over 16 points, 15 segments a wave, one
  // unit apart in x. The draws are made although the variation is 0.
  CAsSticksAndWavesLay gen = Loaded(
      "m_iNumSticks=0\nm_iNumWaves=2\nm_UpDownWavyness=0.5\nm_WaveFreq=0\nm_Horizon=0.5\nm_Variation=0\n"
      "m_EndWobble=0\nm_StartWobble=0\n");
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // A wave takes one draw for its base and one for each of its 16 points.
  EXPECT_EQ(out.draws, 2u * (1u + 16u));
  ASSERT_EQ(out.form.GetNumPrims(), 30u);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.5, 0.5);
  EXPECT_DOUBLE_EQ(LineAt(out.form, 0).GetEnd().x, 0.5);
  // Two periods over 15 steps put the second point at 2 x 2pi / 15, or 48 degrees. The wave's
  // height is 0.5 x 0.666 = 0.333, so the point lies about 0.247 above the base.
  EXPECT_NEAR(LineAt(out.form, 0).GetEnd().y, 0.5 + std::sin(2 * g_TwoPi / 15) * 0.5 * 0.666, 1e-12);
  EXPECT_DOUBLE_EQ(LineAt(out.form, 14).GetEnd().x, 14.5);
  // The second wave lies half the horizon's height lower.
  EXPECT_XY(LineAt(out.form, 15).GetStart(), -0.5, 0.0);

  // At the lower edge as horizon every wave lies on that edge.
  gen = Loaded(
      "m_iNumSticks=0\nm_iNumWaves=3\nm_UpDownWavyness=0\nm_WaveFreq=0.5\nm_Horizon=-0.5\nm_Variation=0\n"
      "m_EndWobble=0\nm_StartWobble=0\n");
  LaidOut flat;
  LayOutCounting(gen, flat);
  // 27 periods over 216 points.
  ASSERT_EQ(flat.form.GetNumPrims(), 3u * 215u);
  for (unsigned i = 0; i < flat.form.GetNumPrims(); ++i) EXPECT_EQ(LineAt(flat.form, i).GetStart().y, -0.5) << i;
  // The step in x is one over the number of periods less one: 1 for the two periods above, 1/26
  // for these 27. After 215 steps from -0.5 the wave ends near x = 7.77.
  EXPECT_NEAR(LineAt(flat.form, 214).GetEnd().x, 215.0 / 26 - 0.5, 1e-12);
}

TEST(SticksAndWavesLayout, WaveJitterDrawsBaseThenEachPointsX) {
  CAsSticksAndWavesLay gen = Loaded(
      "m_iNumSticks=0\nm_iNumWaves=1\nm_UpDownWavyness=0\nm_WaveFreq=0\nm_Horizon=0\nm_Variation=0.3\n"
      "m_EndWobble=0\nm_StartWobble=0\n");
  // With a wavyness of 0 only the jitter moves the points. The first draw lifts the wave by 0.02;
  // the next two shift the points at -0.5 and 0.5 by -0.03 and +0.03, a tenth of the variation.
  // Both ends share one height, so the base must be drawn once and not per point.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.53, 0.02);
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), 0.53, 0.02);
}

TEST(SticksAndWavesLayout, DefaultsSettersKeywordsAndPresetGuards) {
  CAsSticksAndWavesLay gen;
  EXPECT_EQ(gen.GetNumSticks(), 12);
  EXPECT_EQ(gen.GetNumWaves(), 8);
  EXPECT_EQ(gen.GetUpDownWavyness(), 0.5);
  EXPECT_EQ(gen.GetWaveFreq(), 0.5);
  EXPECT_EQ(gen.GetVariation(), 0.25);
  EXPECT_EQ(gen.GetHorizon(), 0.0);
  EXPECT_EQ(gen.GetEndWobble(), 0.0625);
  EXPECT_EQ(gen.GetStartWobble(), 0.0);
  // Setters clamp to the nearest limit, unlike the preset loader further down, which puts the
  // default back.
  gen.SetNumSticks(-1);
  gen.SetNumWaves(17);
  gen.SetUpDownWavyness(2);
  gen.SetWaveFreq(-1);
  gen.SetVariation(0.7);
  gen.SetHorizon(-0.7);
  gen.SetEndWobble(0.6);
  gen.SetStartWobble(-0.1);
  EXPECT_EQ(gen.GetNumSticks(), 0);
  EXPECT_EQ(gen.GetNumWaves(), 16);
  EXPECT_EQ(gen.GetUpDownWavyness(), 1.0);
  EXPECT_EQ(gen.GetWaveFreq(), 0.0);
  EXPECT_EQ(gen.GetVariation(), 0.5);
  EXPECT_EQ(gen.GetHorizon(), -0.5);
  EXPECT_EQ(gen.GetEndWobble(), 0.5);
  EXPECT_EQ(gen.GetStartWobble(), 0.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "sticks , lines , waves , fence");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumSticks", "m_iNumWaves", "m_UpDownWavyness", "m_WaveFreq", "m_Horizon",
                                      "m_Variation", "m_EndWobble", "m_StartWobble"}));

  // A negative frequency would make a wave of one period and divide by zero;
  // a huge one an enormous wave. Every value past its range is refused, the
  // horizon above the square included.
  for (const char* freq : {"-0.03", "1.5", "1e300"}) {
    CAsSticksAndWavesLay loaded;
    const std::string log = LoadPresetAndLog(
        loaded, std::string("m_iNumSticks=26\nm_iNumWaves=17\nm_UpDownWavyness=3\nm_WaveFreq=") + freq +
                    "\nm_Horizon=2\nm_Variation=1e300\nm_EndWobble=0.9\nm_StartWobble=-1\n");
    const CAsSticksAndWavesLay defaults;
    // Comparing the whole preset text covers all eight values at once. It also tells refusing from
    // clamping: 26 sticks clamped to 25 would differ from the default of 12.
    EXPECT_EQ(PresetTextOf(loaded), PresetTextOf(defaults));
    for (const char* key : {"m_iNumSticks", "m_iNumWaves", "m_UpDownWavyness", "m_WaveFreq", "m_Horizon",
                            "m_Variation", "m_EndWobble", "m_StartWobble"}) {
      EXPECT_NE(log.find(key), std::string::npos) << key;
    }
  }
}

// Sticks and waves more, and waves larger, than the dialog gives cost the
// interpretations that draw along a line its whole length.
TEST(SticksAndWavesLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // The values lie far outside the limits: 250 sticks where 26 are already refused, and 160 waves
  // where 17 are.
  preset_work::ExpectModestWorkFromPresets(
      CAsSticksAndWavesLay(), {{"Flamed", {"m_iNumSticks=250", "m_iNumWaves=160"}},
                               {"Floral", {"m_UpDownWavyness=10", "m_WaveFreq=10"}},
                               {"Graphic leaved", {"m_EndWobble=5", "m_StartWobble=5"}},
                               {"Warp Print", {"m_iNumWaves=160", "m_Horizon=5"}}});
}

TEST(SticksAndWavesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CAsSticksAndWavesLay());
}

TEST(SticksAndWavesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsSticksAndWavesLay());
  // On failure the message prints the new hash in hex, the same form as the constant.
  EXPECT_EQ(hash, 0x229cb158ba75f9bfu) << std::hex << hash;
}
