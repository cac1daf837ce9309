#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/SerpentineLay.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

TEST(SerpentineLayout, RandomizeRedrawsCountsUntilTheFormHoldsSomethingThenWholeFrequencies) {
  CSerpentineLay gen;
  // First round: both trace counts 0, so nothing to draw. The second round
  // gives dot density 1 with three dot traces and no line traces: that
  // counts as three points to draw, yet lays out none, so the counts are
  // drawn a third time, which keeps dot density 2.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawHigh, kRawLow, kRawHigh, kRawLow,                //
                                  RawForInt(0, 100, 1), RawForInt(0, 5, 3), kRawHigh, kRawLow,     //
                                  RawForInt(0, 100, 2), RawForInt(0, 5, 3), kRawHigh, kRawLow,     //
                                  RawForInt(1, 7, 3), kRawHigh, kRawLow, kRawLow, kRawHigh, kRawLow});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 19u);
  EXPECT_EQ(gen.GetDotDensity(), 2);
  EXPECT_EQ(gen.GetNumDotTraces(), 3);
  EXPECT_EQ(gen.GetLineDensity(), 100);
  EXPECT_EQ(gen.GetNumLineTraces(), 0);
  EXPECT_EQ(gen.GetNumItemsToDraw(), 6);
  EXPECT_EQ(gen.GetDotFreq(), 3.0);
  EXPECT_EQ(gen.GetDotAmpli(), 0.25);
  EXPECT_EQ(gen.GetLineFreq(), 1.0);
  EXPECT_EQ(gen.GetLineAmpli(), 0.0);
  EXPECT_EQ(gen.GetDotTraceStart(), 1.0);
  EXPECT_EQ(gen.GetLineTraceStart(), 0.0);
  std::uint64_t draws = 1;
  EXPECT_EQ(LayOutAlone(gen, &draws)->GetNumPrims(), 6u);
  EXPECT_EQ(draws, 0u);
}

// A form Randomize gives holds something for every seed; the seeds whose
// counts first drew an empty form are the only ones that change.
TEST(SerpentineLayout, EveryRandomizedFormHoldsSomething) {
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    CSerpentineLay gen;
    SeedRandom(seed);
    gen.Randomize();
    ASSERT_GT(LayOutAlone(gen)->GetNumPrims(), 0u) << "seed " << seed;
  }
}

TEST(SerpentineLayout, TracePointsRunBottomToTopWithTheirPhase) {
  VecList_t points;
  // One full wave of 5 points starting a quarter turn in: sin(pi/2 + t).
  CSerpentineLay::CreateSerpentineVertList(points, 0.1, 1.0, 0.25, 0.2, 5, 1);
  ASSERT_EQ(points.size(), 5u);
  const double xs[] = {0.3, 0.2, 0.1, 0.2, 0.3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(points[i].x, xs[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(points[i].y, i / 4.0 - 0.5);
  }
  EXPECT_EQ(points.front().y, -0.5);
  EXPECT_EQ(points.back().y, 0.5);
  // A count below 2 is 2; a frequency of 0 is a straight offset trace; any
  // other orientation swaps x and y.
  CSerpentineLay::CreateSerpentineVertList(points, 0.2, 0.0, 0.25, 0.0, 0, 2);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_XY(points[0], -0.5, 0.2);
  EXPECT_XY(points[1], 0.5, 0.2);
}

TEST(SerpentineLayout, LineTracesComeFirstInEvenColumns) {
  CSerpentineLay gen;
  gen.SetNumLineTraces(2);
  gen.SetLineDensity(3);
  gen.SetLineAmpli(0.0);
  gen.SetNumDotTraces(1);
  gen.SetDotDensity(4);
  gen.SetDotAmpli(0.0);
  std::uint64_t draws = 1;
  auto form = LayOutAlone(gen, &draws);
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(PrimKinds(*form), "LLLLPPPP");
  EXPECT_XY(static_cast<const CGLine*>(form->GetShape(0))->GetStart(), -0.25, -0.5);
  EXPECT_XY(static_cast<const CGLine*>(form->GetShape(3))->GetEnd(), 0.25, 0.5);
  EXPECT_XY(static_cast<const CGPoint*>(form->GetShape(4))->GetPos(), 0.0, -0.5);
  // Density 1 of lines draws no line.
  gen.SetLineDensity(1);
  EXPECT_EQ(PrimKinds(*LayOutAlone(gen)), "PPPP");
}

TEST(SerpentineLayout, DefaultsClampsPresetOrderAndGuards) {
  CSerpentineLay gen;
  EXPECT_EQ(gen.GetNumItemsToDraw(), 200);
  EXPECT_EQ(gen.GetDotFreq(), 5.0);
  EXPECT_EQ(gen.GetLineAmpli(), 0.125);
  gen.SetDotDensity(101);
  gen.SetNumLineTraces(-1);
  gen.SetLineFreq(11.0);
  gen.SetDotTraceStart(-0.5);
  EXPECT_EQ(gen.GetDotDensity(), 100);
  EXPECT_EQ(gen.GetNumLineTraces(), 0);
  EXPECT_EQ(gen.GetLineFreq(), 10.0);
  EXPECT_EQ(gen.GetDotTraceStart(), 0.0);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iDotDensity", "m_iNumDotTraces", "m_iLineDensity", "m_iNumLineTraces",
                                      "m_DotFreq", "m_DotAmpli", "m_LineFreq", "m_LineAmpli", "m_DotTraceStart",
                                      "m_LineTraceStart"}));

  CSerpentineLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_iDotDensity=4294967295\nm_iNumDotTraces=7\nm_iLineDensity=500\nm_iNumLineTraces=100000\n"
              "m_DotFreq=-1e300\nm_DotAmpli=1e300\nm_LineFreq=12\nm_LineAmpli=0.5\nm_DotTraceStart=3\n");
  EXPECT_EQ(loaded.GetDotDensity(), 50);
  EXPECT_EQ(loaded.GetNumDotTraces(), 2);
  EXPECT_EQ(loaded.GetLineDensity(), 50);
  EXPECT_EQ(loaded.GetNumLineTraces(), 2);
  EXPECT_EQ(loaded.GetDotFreq(), 5.0);
  EXPECT_EQ(loaded.GetDotAmpli(), 0.125);
  EXPECT_EQ(loaded.GetLineFreq(), 5.0);
  EXPECT_EQ(loaded.GetLineAmpli(), 0.125);
  EXPECT_EQ(loaded.GetDotTraceStart(), 0.5);  // a phase past the settings'
  EXPECT_EQ(loaded.GetLineTraceStart(), 0.0);  // missing key
  for (const char* key : {"m_iDotDensity", "m_iNumDotTraces", "m_iLineDensity", "m_iNumLineTraces", "m_DotFreq",
                          "m_DotAmpli", "m_LineFreq", "m_LineAmpli", "m_DotTraceStart=3 taken as 0.5"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
}

// Traces denser, more frequent or wider than the dialog gives cost the
// interpretations that draw along a line its whole length.
TEST(SerpentineLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CSerpentineLay(), {{"Flamed", {"m_iLineDensity=1000", "m_iNumLineTraces=50"}},
                         {"String Art", {"m_iDotDensity=1000", "m_iNumDotTraces=50"}},
                         {"Graphic leaved", {"m_LineFreq=100", "m_LineAmpli=2.5"}}});
}

TEST(SerpentineLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CSerpentineLay()); }

TEST(SerpentineLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CSerpentineLay());
  EXPECT_EQ(hash, 0x17f4cd9b5b808019u) << std::hex << hash;
}
