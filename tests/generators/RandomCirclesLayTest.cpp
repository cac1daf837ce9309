#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RandomCirclesLay.h"
#include "render/GEllipse.h"

TEST(RandomCirclesLayout, RandomizeDrawsInOrder) {
  CAsRandomCirclesLay gen;
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
  EXPECT_EQ(gen.GetNumCircles(), 3);
  EXPECT_EQ(gen.GetLayAvgRadius(), 0.2);
  EXPECT_EQ(gen.GetLayVariability(), 0.5);
}

TEST(RandomCirclesLayout, EachCircleDrawsYThenXThenRadius) {
  CAsRandomCirclesLay gen;
  gen.SetNumCircles(1);
  gen.SetLayAvgRadius(0.2);
  gen.SetLayVariability(0.5);
  RandomTestHooks::QueueRawDraws({kRawLow, kRawHigh, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 3u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  const auto* c = static_cast<const CGEllipse*>(out.form.GetShape(0));
  // A centre on the edge with a large radius reaches well beyond the square.
  EXPECT_XY(c->GetCentre(), 0.5, -0.5);
  EXPECT_DOUBLE_EQ(c->GetXRadius(), 0.3);
  EXPECT_DOUBLE_EQ(c->GetYRadius(), 0.3);
}

TEST(RandomCirclesLayout, StopAddsOneCircleOrNone) {
  struct Case {
    const char* preset;
    unsigned prims;
  };
  // A count of 0 reads from a preset as the default.
  const Case cases[] = {{"m_iNumCircles=50\nm_LayAvgRadius=0.1\nm_LayVariability=0.2\n", 1u},
                        {"m_iNumCircles=0\nm_LayAvgRadius=0.1\nm_LayVariability=0.2\n", 1u}};
  for (const Case& c : cases) {
    CAsRandomCirclesLay gen;
    LoadPresetAndLog(gen, c.preset);
    g_bAbort = true;
    LaidOut out;
    LayOutCounting(gen, out);
    g_bAbort = false;
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.form.GetNumPrims(), c.prims);
    EXPECT_EQ(out.draws, 3u * c.prims);
  }
}

TEST(RandomCirclesLayout, SettersKeywordsAndPresetGuards) {
  CAsRandomCirclesLay gen;
  EXPECT_EQ(gen.GetNumCircles(), 50);
  EXPECT_EQ(gen.GetLayAvgRadius(), 0.11);
  EXPECT_EQ(gen.GetLayVariability(), 0.25);
  gen.SetNumCircles(0);
  gen.SetLayAvgRadius(1.0);
  gen.SetLayVariability(-1.0);
  EXPECT_EQ(gen.GetNumCircles(), 1);
  EXPECT_EQ(gen.GetLayAvgRadius(), 0.2);
  EXPECT_EQ(gen.GetLayVariability(), 0.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "circles , circular ");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumCircles", "m_LayAvgRadius", "m_LayVariability"}));

  // A radius of 0, or a variability that can bring a radius to 0, would make
  // every circle raise a message; they take the defaults. So do more or
  // larger circles than the settings give, which only multiply the work of a
  // drawing; a variability beyond the settings that is no danger loads as it
  // stands.
  CAsRandomCirclesLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_iNumCircles=4294967295\nm_LayAvgRadius=0\nm_LayVariability=1\n");
  EXPECT_EQ(loaded.GetNumCircles(), 50);
  EXPECT_EQ(loaded.GetLayAvgRadius(), 0.11);
  EXPECT_EQ(loaded.GetLayVariability(), 0.25);
  for (const char* key : {"m_iNumCircles", "m_LayAvgRadius", "m_LayVariability"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  const std::string past =
      LoadPresetAndLog(loaded, "m_iNumCircles=500\nm_LayAvgRadius=0.6\nm_LayVariability=0.9\n");
  EXPECT_EQ(loaded.GetNumCircles(), 50);
  EXPECT_EQ(loaded.GetLayAvgRadius(), 0.11);
  EXPECT_EQ(loaded.GetLayVariability(), 0.25);
  for (const char* key : {"m_iNumCircles", "m_LayAvgRadius", "m_LayVariability=0.9 taken as 0.25"}) {
    EXPECT_NE(past.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(PresetNotesIn(past), 3u) << past;
}

TEST(RandomCirclesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CAsRandomCirclesLay());
}

TEST(RandomCirclesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsRandomCirclesLay());
  EXPECT_EQ(hash, 0x388fbb19de9370cau) << std::hex << hash;
}
