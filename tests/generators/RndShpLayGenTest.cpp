/*
 * Checks the layout that scatters regular polygons at random, from its parameters through to the
 * finished form. Tests either queue raw draws, so that exact coordinates can be worked out by
 * hand, or fix the seed and check properties of many polygons. The draw count is checked along
 * with the results, because an added or dropped draw shifts what follows it. The stop flag, the
 * progress value and the random source are global, so tests set them before laying out.
 */
#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RndShpLayGen.h"
#include "render/Shape.h"

TEST(RandomShapesLayout, RandomizeOverwritesItsFirstCount) {
  CAsRndShpLayGen gen;
  // The only low draw stands second, so the smallest count, 5, shows that the second draw sets it
  // and the first is discarded.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
  EXPECT_EQ(gen.GetNumShapes(), 5);
  EXPECT_EQ(gen.GetLayAvgSize(), 0.25);
  EXPECT_EQ(gen.GetLayVariation(), 0.999);
}

TEST(RandomShapesLayout, EachPolygonDrawsSizeYXCornersAngle) {
  CAsRndShpLayGen gen;
  gen.SetNumShapes(1);
  gen.SetLayAvgSize(0.2);
  gen.SetLayVariation(0.5);
  // A value the layout would not leave behind, so the 101 below must come from the finished run.
  SetGenerationProgress(42);
  // The high size draw gives 0.2 * (1 + 0.5) = 0.3; low y and high x give the centre.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, RawForInt(3, 20, 4), kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 5u);
  EXPECT_EQ(GetGenerationProgress(), 101);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  const auto& p = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  // Diameter 0.3 about (0.5, -0.5), the first corner at -pi.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[0].x, 0.35, 1e-10);
  EXPECT_NEAR(p[0].y, -0.5, 1e-10);
  // Four corners are a quarter turn apart: -pi + pi/2 points straight down, 0.15 below the centre.
  EXPECT_NEAR(p[1].x, 0.5, 1e-10);
  EXPECT_NEAR(p[1].y, -0.65, 1e-10);
}

TEST(RandomShapesLayout, CornersStayWithinThreeToTwentyAndSizeIsFixedWithoutVariation) {
  CAsRndShpLayGen gen;
  gen.SetNumShapes(100);
  gen.SetLayAvgSize(0.1);
  gen.SetLayVariation(0.0);
  SeedRandom(3);
  LaidOut out;
  LayOutCounting(gen, out);
  // Five draws for each of 100 polygons: the size draw is used up even when the variation is 0.
  EXPECT_EQ(out.draws, 500u);
  ASSERT_EQ(out.form.GetNumPrims(), 100u);
  bool sawThree = false;
  bool sawTwenty = false;
  for (unsigned i = 0; i < 100; ++i) {
    const auto* s = static_cast<const CShape*>(out.form.GetShape(i));
    const std::size_t n = s->GetPoints().size();
    EXPECT_GE(n, 3u);
    EXPECT_LE(n, 20u);
    sawThree = sawThree || n == 3;
    sawTwenty = sawTwenty || n == 20;
    // The mean of a regular polygon's corners is its centre, so the distance to a corner is the
    // radius, 0.1 / 2.
    CVec centre(0, 0, 0);
    for (const CVec& q : s->GetPoints()) centre = centre + q * (1.0 / static_cast<double>(n));
    EXPECT_NEAR((s->GetPoints()[0] - centre).Length2D(), 0.05, 1e-12);
  }
  EXPECT_TRUE(sawThree);
  EXPECT_TRUE(sawTwenty);
}

TEST(RandomShapesLayout, StopAfterTheFirstPolygonAndProgressOfAnEmptyForm) {
  CAsRndShpLayGen gen;
  // Set before the layout starts, yet one polygon is still placed.
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  // Cleared at once, since the flag is global and would cut short the second layout below.
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 1u);
  EXPECT_EQ(GetGenerationProgress(), 0);

  // A count of 0 from a preset would give an empty form: it reads as the
  // default, and the whole form is laid out.
  CAsRndShpLayGen empty;
  EXPECT_NE(LoadPresetAndLog(empty, "m_iNumShapes=0\nm_LayAvgSize=0.1\nm_LayVariation=0.1\n")
                .find("Preset value m_iNumShapes=0 taken as 50"),
            std::string::npos);
  LaidOut all;
  LayOutCounting(empty, all);
  EXPECT_TRUE(all.result);
  EXPECT_EQ(all.form.GetNumPrims(), 50u);
  EXPECT_EQ(GetGenerationProgress(), 101);
}

TEST(RandomShapesLayout, SettersKeywordsAndPresetGuards) {
  CAsRndShpLayGen gen;
  EXPECT_EQ(gen.GetNumShapes(), 50);
  EXPECT_EQ(gen.GetLayAvgSize(), 0.1275);
  EXPECT_EQ(gen.GetLayVariation(), 0.4995);
  // Setters clamp to the nearest bound, whereas a preset value out of range falls back to the
  // default, as below.
  gen.SetNumShapes(-3);
  gen.SetLayAvgSize(0.0);
  gen.SetLayVariation(1.0);
  EXPECT_EQ(gen.GetNumShapes(), 1);
  EXPECT_EQ(gen.GetLayAvgSize(), 0.005);
  EXPECT_EQ(gen.GetLayVariation(), 0.999);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "random , shapes");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumShapes", "m_LayAvgSize", "m_LayVariation"}));

  CAsRndShpLayGen loaded;
  // 4294967295 would become -1 if wrapped into a 32-bit int.
  const std::string log = LoadPresetAndLog(loaded, "m_iNumShapes=4294967295\nm_LayAvgSize=1e300\nm_LayVariation=-1e300\n");
  EXPECT_EQ(loaded.GetNumShapes(), 50);
  EXPECT_EQ(loaded.GetLayAvgSize(), 0.1275);
  EXPECT_EQ(loaded.GetLayVariation(), 0.4995);
  for (const char* key : {"m_iNumShapes", "m_LayAvgSize", "m_LayVariation"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

TEST(RandomShapesLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsRndShpLayGen()); }

TEST(RandomShapesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsRndShpLayGen());
  // Prints the actual hash in hex, to compare with the literal.
  EXPECT_EQ(hash, 0xf288658cd23d1d64u) << std::hex << hash;
}
