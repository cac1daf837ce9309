/*
 * Checks the colour scheme generators through two things: the colours they return and the number
 * of raw draws they take from the shared random stream. A test queues raw values or resets the
 * draw counter, runs one generator, then compares the count with a sum worked out from the
 * scheme's rules. The preset tests save a generator to text, load it into a fresh one and feed in
 * damaged values. The queued draws, the draw counter, the abort flag and the logger are shared
 * between tests, so a test sets or clears the ones it relies on.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "model/ColSchemeGens.h"
#include "model/PresetFile.h"

TEST(ColourSchemes, EveryGeneratorMakesOneHundredColours) {
  CRandColsGen rand;
  CAsHsvSch hsv;
  CComplSch compl_;
  for (int seed = 1; seed <= 4; ++seed) {
    for (const CAsSchGen* gen : {static_cast<const CAsSchGen*>(&rand), static_cast<const CAsSchGen*>(&hsv),
                                 static_cast<const CAsSchGen*>(&compl_)}) {
      // Reseeded for each generator, so that its colours don't depend on how many draws the one
      // before it took.
      SeedRandom(seed);
      std::vector<CColor> colors;
      gen->MakeColors(colors);
      EXPECT_EQ(colors.size(), 100u) << gen->GetSchId();
    }
  }
  // The complementary scheme empties a vector that already held colours.
  std::vector<CColor> colors(7, g_ColorWhite);
  compl_.MakeColors(colors);
  EXPECT_EQ(colors.size(), 100u);
}

TEST(ColourSchemes, RandomColoursTailsArePairsOfComplements) {
  CRandColsGen gen;
  RandomTestHooks::QueueRawDraws({0});  // the coin: tails
  RandomTestHooks::ResetDrawCount();
  std::vector<CColor> colors;
  gen.MakeColors(colors);
  // One draw for the coin and three for each of 50 pairs: 1 + 50 * 3 = 151. The second colour of a
  // pair is derived, not drawn.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 151u);
  ASSERT_EQ(colors.size(), 100u);
  for (size_t i = 0; i < 100; i += 2) {
    EXPECT_EQ(colors[i].GetRed() + colors[i + 1].GetRed(), 255);
    EXPECT_EQ(colors[i].GetGreen() + colors[i + 1].GetGreen(), 255);
    EXPECT_EQ(colors[i].GetBlue() + colors[i + 1].GetBlue(), 255);
  }
  RandomTestHooks::QueueRawDraws({32766});  // heads
  RandomTestHooks::ResetDrawCount();
  colors.clear();
  gen.MakeColors(colors);
  // Now each of the 100 colours has three draws of its own: 1 + 100 * 3 = 301.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 301u);
}

TEST(ColourSchemes, ComplementaryHuesWithoutVariationSitOnTheBases) {
  CComplSch gen;
  gen.SetNumBaseCols(3);
  gen.SetHueVar(0.0);
  gen.SetBaseHue(300.0);
  gen.SetSatVar(0.0);
  gen.SetValVar(0.0);
  gen.SetSat(1.0);
  gen.SetVal(1.0);
  RandomTestHooks::ResetDrawCount();
  std::vector<CColor> colors;
  gen.MakeColors(colors);
  // A variation of zero still takes its draw: three for each of 100 colours.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 300u);
  const double expected[3] = {300.0, 60.0, 180.0};  // 300, 420 - 360, 540 - 360
  for (size_t i = 0; i < 100; ++i) {
    CColor c;
    c.SetFromHsv(expected[i % 3], 1.0, 1.0);
    EXPECT_EQ(colors[i], c) << i;
  }
  gen.SetNumBaseCols(1);
  EXPECT_EQ(gen.GetNumBaseCols(), 2u);
  gen.SetNumBaseCols(9);
  EXPECT_EQ(gen.GetNumBaseCols(), 8u);
}

TEST(ColourSchemes, HsvWithoutSpreadSpendsFiftyAttemptsAndStopsOnAbort) {
  CAsHsvSch gen;
  gen.SetHsvVar(0.0);
  RandomTestHooks::ResetDrawCount();
  std::vector<CColor> colors;
  gen.MakeColors(colors);
  // The first colour takes three draws. Without spread each later candidate equals it, so 99
  // colours use up 50 attempts of three draws each: 3 + 14850 = 14853.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u + 99u * 150u);
  ASSERT_EQ(colors.size(), 100u);
  EXPECT_EQ(colors[99], colors[0]);

  g_bAbort = true;
  RandomTestHooks::ResetDrawCount();
  colors.clear();
  gen.MakeColors(colors);
  g_bAbort = false;
  // The abort cuts each colour to a single attempt, yet the vector still gets its full 100
  // entries.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 300u);
  EXPECT_EQ(colors.size(), 100u);
}

TEST(ColourSchemes, RandomizeDrawsInTheirOrder) {
  struct Case {
    CAsSchGen* gen;
    unsigned drawsWithVariation;
  };
  CRandColsGen rand;
  CAsHsvSch hsv;
  CComplSch compl_;
  // The base's r is not 1, so it draws the variation too.
  for (const Case& c : {Case{&rand, 2}, Case{&hsv, 7}, Case{&compl_, 11}}) {
    // Twenty values are more than the longest case uses; the rest are cleared below so they can't
    // leak into the next case.
    std::vector<int> raws(20, 20000);
    RandomTestHooks::QueueRawDraws(raws);
    RandomTestHooks::ResetDrawCount();
    c.gen->Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.drawsWithVariation) << c.gen->GetSchId();
    RandomTestHooks::ClearQueuedDraws();
  }
  // The complementary scheme: raw, base (r, v), raw, then its members in order.
  RandomTestHooks::QueueRawDraws({0, 32766, 32767, 0, 32767, 32767, 0, 32767, 0, 32767, 0});
  compl_.Randomize();
  // Draws five to eleven set the members in the order checked here, 32767 giving the top of a
  // range and 0 the bottom. The colour variation of 0.25 comes from the third draw.
  EXPECT_EQ(compl_.GetNumBaseCols(), 8u);
  EXPECT_EQ(compl_.GetBaseHue(), 359.999);
  EXPECT_EQ(compl_.GetHueVar(), 0.0);
  EXPECT_EQ(compl_.GetSat(), 1.0);
  EXPECT_EQ(compl_.GetSatVar(), 0.0);
  EXPECT_EQ(compl_.GetVal(), 1.0);
  EXPECT_EQ(compl_.GetValVar(), 0.0);
  EXPECT_DOUBLE_EQ(compl_.GetColorVar(), 0.25);
}

TEST(ColourSchemes, PresetKeysRoundTripAndDamagedCountsAreGuarded) {
  CComplSch gen;
  gen.SetNumBaseCols(3);
  gen.SetBaseHue(12.5);
  gen.SetValVar(0.125);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text.substr(0, text.find('\n')), "m_iNumBaseCols=3");
  EXPECT_NE(text.find("m_BaseHue=         12.500000000000\n"), std::string::npos);
  CMemoryPresetFile file(text);
  CComplSch loaded;
  loaded.LoadFromPreset(file.File());
  EXPECT_EQ(PresetTextOf(loaded), text);

  for (const char* bad : {"m_iNumBaseCols=0\n", "m_iNumBaseCols=-5\n", "m_iNumBaseCols=4000000000\n"}) {
    CMemoryPresetFile badFile(bad);
    CComplSch damaged;
    damaged.LoadFromPreset(badFile.File());
    EXPECT_GE(damaged.GetNumBaseCols(), 2u) << bad;
    EXPECT_LE(damaged.GetNumBaseCols(), 8u) << bad;
    std::vector<CColor> colors;
    damaged.MakeColors(colors);
    EXPECT_EQ(colors.size(), 100u);
  }

  CAsHsvSch hsv;
  hsv.SetHue(123.25);
  CMemoryPresetFile hsvFile(PresetTextOf(hsv));
  CAsHsvSch hsvLoaded;
  hsvLoaded.LoadFromPreset(hsvFile.File());
  EXPECT_EQ(hsvLoaded.GetHue(), 123.25);
  EXPECT_EQ(PresetTextOf(CRandColsGen()), "");
}

// Neighbouring doubles near 1e300 lie far more than 360 apart, so subtracting 360 repeatedly would
// never bring the hue into range. The test passes by returning at all.
TEST(ColourSchemes, HsvFarOutHueFromAPresetStillEnds) {
  CMemoryPresetFile file("m_HsvVar=0.25\nm_Hue=1e300\nm_Sat=1\nm_Val=1\n");
  CAsHsvSch gen;
  gen.LoadFromPreset(file.File());
  std::vector<CColor> colors;
  gen.MakeColors(colors);
  EXPECT_EQ(colors.size(), 100u);
}

TEST(ColourSchemes, ComplementaryVariationOutsideItsRangeReadsAsTheDefault) {
  // A saturation variation of 3 would ask for a variation of 1.5, an error
  // at every colour: past its range, it reads as the default.
  CMemoryPresetFile file(
      "m_iNumBaseCols=4\nm_BaseHue=10\nm_HueVar=0.5\nm_Val=0.8\nm_ValVar=0.5\nm_Sat=0.6\nm_SatVar=3\n");
  CComplSch gen;
  g_Logger.ResetForTest();
  gen.LoadFromPreset(file.File());
  EXPECT_EQ(gen.GetSatVar(), 0.5);
  // The valid saturation beside the damaged key is kept.
  EXPECT_EQ(gen.GetSat(), 0.6);
  std::vector<CColor> colors;
  gen.MakeColors(colors);
  EXPECT_EQ(colors.size(), 100u);
  EXPECT_FALSE(g_Logger.IsErrorPending());
}
