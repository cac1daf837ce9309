#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/ChevronsLay.h"
#include "model/FormHash.h"
#include "render/GLine.h"
#include "render/PrimTestSupport.h"

TEST(ChevronsLayout, RandomizeDrawsInOrder) {
  CAsChevronsLay gen;
  RandomTestHooks::QueueRawDraws({5, kRawLow, kRawHigh, kRawHigh, kRawLow, kRawHigh, kRawCoinFalse});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetNumHoriz(), 2);
  EXPECT_EQ(gen.GetNumVert(), 10);
  // A third of the largest jitter.
  EXPECT_EQ(gen.GetLayVariation(), 0.5 / 3);
  EXPECT_EQ(gen.GetLayWidth(), 0.02);
  EXPECT_EQ(gen.GetLayAngle(), GenDegToRad(175));
  EXPECT_EQ(gen.GetGridType(), 2);
}

TEST(ChevronsLayout, DefaultsSettersAndKeywords) {
  CAsChevronsLay gen;
  EXPECT_EQ(CAsChevronsLay::kLayAngleRange.min, GenDegToRad(5));
  EXPECT_EQ(CAsChevronsLay::kLayAngleRange.max, GenDegToRad(175));
  EXPECT_NEAR(gen.GetLayAngle(), GenDegToRad(90), 1e-15);
  EXPECT_EQ(gen.GetLayWidth(), 0.16);
  EXPECT_EQ(gen.GetLayVariation(), 0.25);
  EXPECT_EQ(gen.GetNumHoriz(), 6);
  EXPECT_EQ(gen.GetGridType(), 1);
  gen.SetNumHoriz(0);
  gen.SetNumVert(11);
  gen.SetLayWidth(1.0);
  gen.SetLayAngle(0.0);
  EXPECT_EQ(gen.GetNumHoriz(), 2);
  EXPECT_EQ(gen.GetNumVert(), 10);
  EXPECT_EQ(gen.GetLayWidth(), 0.3);
  EXPECT_EQ(gen.GetLayAngle(), GenDegToRad(5));
  for (int t : {2, 0, 7, -1}) {
    gen.SetGridType(t);
    EXPECT_EQ(gen.GetGridType(), 2) << t;
  }
  gen.SetGridType(1);
  EXPECT_EQ(gen.GetGridType(), 1);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "chevron , chevrons , arrows, arrow");
  const std::string text = PresetTextOf(CAsChevronsLay());
  EXPECT_EQ(text.substr(0, text.find("m_LayWidth")),
            "m_iNumHoriz=6\nm_iNumVert=6\nm_LayVariation=          0.250000000000\n");
  EXPECT_EQ(text.substr(text.find("m_eGridType")), "m_eGridType=1\n");
}

TEST(ChevronsLayout, ChevronsOnBothLatticesAndTheirShape) {
  struct Case {
    int gridType;
    unsigned lines;
    std::uint64_t draws;
  };
  // The grid: one draw per column and two per point; the diamond: two per
  // point of twice as many.
  for (const Case& c : {Case{1, 72u, 6 + 72u}, Case{2, 144u, 144u}}) {
    CAsChevronsLay gen;
    gen.SetGridType(c.gridType);
    gen.SetLayVariation(0.0);
    std::uint64_t draws = 0;
    bool ok = false;
    auto form = LayOutAlone(gen, &draws, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(PrimKinds(*form), std::string(c.lines, 'L'));
    EXPECT_EQ(draws, c.draws);
  }

  // At 90 degrees the height equals the half width; the first position of a
  // 2 x 2 grid is (-0.25, -0.25). The apex is the end of the first line and
  // the start of the second.
  CAsChevronsLay gen;
  gen.SetNumHoriz(2);
  gen.SetNumVert(2);
  gen.SetLayVariation(0.0);
  gen.SetLayWidth(0.2);
  gen.SetLayAngle(GenDegToRad(90));
  auto form = LayOutAlone(gen);
  ASSERT_EQ(form->GetNumPrims(), 8u);
  const auto* left = static_cast<const CGLine*>(form->GetShape(0));
  const auto* right = static_cast<const CGLine*>(form->GetShape(1));
  EXPECT_NEAR(left->GetStart().x, -0.35, 1e-12);
  EXPECT_NEAR(left->GetStart().y, -0.30, 1e-12);
  EXPECT_EQ(left->GetEnd(), right->GetStart());
  EXPECT_NEAR(left->GetEnd().x, -0.25, 1e-12);
  EXPECT_NEAR(left->GetEnd().y, -0.20, 1e-12);
  EXPECT_NEAR(right->GetEnd().x, -0.15, 1e-12);
  EXPECT_NEAR(right->GetEnd().y, -0.30, 1e-12);

  // Near 5 degrees a chevron is about 11.4 times as tall as it is wide.
  gen.SetLayAngle(0.0);
  form = LayOutAlone(gen);
  const auto* tall = static_cast<const CGLine*>(form->GetShape(0));
  EXPECT_NEAR((tall->GetEnd().y - tall->GetStart().y) / 0.2, 11.45, 0.01);
}

// A grid type no dialog gives reads from a preset as the grid, with one note
// quoting the preset's text (a number past the int range too), and the form
// is built.
TEST(ChevronsLayout, BadGridTypeInAPresetReadsAsTheGrid) {
  LogCapture log;
  g_bAbort = false;
  for (const char* type : {"0", "3", "-1", "2147483647", "99999999999"}) {
    SCOPED_TRACE(type);
    auto gen = LoadedLayGen(18, std::string("m_iNumHoriz=3\nm_iNumVert=3\nm_LayVariation=0\nm_LayWidth=0.1\n"
                                            "m_LayAngle=1\nm_eGridType=") + type + "\n");
    EXPECT_EQ(static_cast<const CAsChevronsLay&>(*gen).GetGridType(), 1);
    bool ok = false;
    auto form = LayOutAlone(*gen, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GT(form->GetNumPrims(), 0u);
    EXPECT_EQ(log.Count(std::string("Preset value m_eGridType=") + type + " taken as 1\n"), 1);
  }
  EXPECT_EQ(log.Count("Preset value m_eGridType="), 5);
  EXPECT_FALSE(log.Has("Bad grid type"));
  EXPECT_FALSE(g_bAbort);
  // The next, unrelated form is built in full.
  CAsChevronsLay good;
  good.m_bRandomizeOnBuild = false;
  EXPECT_EQ(CTeskLay(&good, 5).GetNumPrims(), 72u);
}

TEST(ChevronsLayout, AbortBeforeLayOutLeavesTheFormEmpty) {
  CAsChevronsLay gen;
  g_bAbort = true;
  std::uint64_t draws = 0;
  bool ok = false;
  auto form = LayOutAlone(gen, &draws, &ok);
  g_bAbort = false;
  EXPECT_TRUE(ok);
  EXPECT_EQ(form->GetNumPrims(), 0u);
  // The lattice was still begun, with its draws.
  EXPECT_GT(draws, 0u);
}

TEST(ChevronsLayout, PinnedFormsForFixedSeeds) {
  CAsChevronsLay gen;
  std::string all;
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0xc95cbd072aa49585u) << std::hex << Fnv1a64(all);
}
