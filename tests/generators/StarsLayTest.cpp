#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/StarsLay.h"
#include "render/Shape.h"

namespace {

const CShape& StarAt(const CTeskLay& form, unsigned i) { return *static_cast<const CShape*>(form.GetShape(i)); }

// Four-pointed stars on a 2 x 2 square lattice without jitter (ten draws
// before the first star's own), the first centred on (-0.25, -0.25).
CAsStarsLay FourStars() {
  CAsStarsLay gen;
  gen.SetNumPoints(4);
  gen.SetInnerRad(0.04);
  gen.SetOuterRad(0.1);
  gen.SetLaySizeVar(0.5);
  gen.SetLayPosVar(0.0);
  gen.SetLayAngleVar(0.5);
  gen.SetLayAngle(0.0);
  gen.SetNumXStars(2);
  gen.SetNumYStars(2);
  gen.SetGridType(CAsStarsLay::kSquareGrid);
  return gen;
}

}  // namespace

TEST(StarsLayout, RandomizeDrawsInOrder) {
  struct Case {
    std::vector<int> angleDraws;
    double angle;
  };
  // The angle: a coin, then either a draw or a second coin for 0 or pi/2.
  const Case cases[] = {{{RawForCoin(true), kRawHigh}, g_Pi / 2},
                        {{RawForCoin(false), RawForCoin(true)}, 0.0},
                        {{RawForCoin(false), RawForCoin(false)}, 1.570796326795}};
  for (const Case& c : cases) {
    std::vector<int> raw = {kRawHigh, RawForInt(3, 8, 8), kRawHigh, kRawHigh};
    raw.insert(raw.end(), c.angleDraws.begin(), c.angleDraws.end());
    raw.insert(raw.end(), {kRawLow, kRawHigh, kRawHigh, RawForInt(2, 6, 6), RawForInt(2, 6, 2), RawForCoin(false)});
    CAsStarsLay gen;
    RandomTestHooks::QueueRawDraws(raw);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 12u);
    EXPECT_EQ(gen.GetNumPoints(), 8);
    EXPECT_EQ(gen.GetOuterRad(), 0.15);
    // 0.75 of the outer radius, clamped to the inner radius's largest.
    EXPECT_EQ(gen.GetInnerRad(), 0.1);
    EXPECT_DOUBLE_EQ(gen.GetLayAngle(), c.angle);
    EXPECT_EQ(gen.GetLaySizeVar(), 0.0);
    EXPECT_EQ(gen.GetLayPosVar(), 0.25);
    EXPECT_EQ(gen.GetLayAngleVar(), 1.0 / 3);
    EXPECT_EQ(gen.GetNumXStars(), 6);
    EXPECT_EQ(gen.GetNumYStars(), 2);
    // Randomize keeps 0 for the diamond lattice.
    EXPECT_EQ(gen.GetGridType(), 0);
  }
  CAsStarsLay small;
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, RawForCoin(false), RawForCoin(true)});
  small.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(small.GetOuterRad(), 0.002);
  EXPECT_EQ(small.GetInnerRad(), 0.001);
}

TEST(StarsLayout, OneStarDrawsInnerOuterThenTurnAndSwapsRadii) {
  CAsStarsLay gen = FourStars();
  // The first star: inner 0.04 x 1.5 = 0.06, outer 0.1 x 0.5 = 0.05:
  // swapped. The turn is half a step (pi/4) x 1.5.
  std::vector<int> raw(10, kRawLow);
  raw.insert(raw.end(), {kRawHigh, kRawLow, kRawHigh});
  raw.insert(raw.end(), 9, kRawLow);
  RandomTestHooks::QueueRawDraws(raw);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, raw.size());
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  const auto& p = StarAt(out.form, 0).GetPoints();
  ASSERT_EQ(p.size(), 8u);
  for (unsigned k = 0; k < 8; ++k) {
    const double r = k % 2 == 0 ? 0.05 : 0.06;
    const double a = 3 * g_Pi / 8 + (k % 2 == 0 ? -g_Pi / 4 : 0.0) + (k / 2) * g_Pi / 2;
    EXPECT_NEAR(p[k].x, -0.25 + r * std::cos(a), 1e-12) << k;
    EXPECT_NEAR(p[k].y, -0.25 + r * std::sin(a), 1e-12) << k;
  }
}

TEST(StarsLayout, EqualRadiiWithoutVariationGiveRegularPolygons) {
  CAsStarsLay gen;
  gen.SetNumPoints(5);
  gen.SetInnerRad(0.05);
  gen.SetOuterRad(0.05);
  gen.SetLaySizeVar(0.0);
  gen.SetLayPosVar(0.0);
  gen.SetLayAngleVar(0.0);
  gen.SetNumXStars(2);
  gen.SetNumYStars(2);
  LaidOut out;
  LayOutCounting(gen, out);
  // The lattice: one draw per column and two per point; then three per star.
  EXPECT_EQ(out.draws, 2u + 8u + 4u * 3u);
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  const auto& p = StarAt(out.form, 0).GetPoints();
  ASSERT_EQ(p.size(), 10u);
  // The first corner lies on the +x axis from the first cell's centre.
  EXPECT_NEAR(p[0].x, -0.2, 1e-12);
  EXPECT_NEAR(p[0].y, -0.25, 1e-12);
  for (unsigned k = 0; k < 10; ++k) {
    EXPECT_NEAR(p[k].x, -0.25 + 0.05 * std::cos(k * g_Pi / 5), 1e-12) << k;
    EXPECT_NEAR(p[k].y, -0.25 + 0.05 * std::sin(k * g_Pi / 5), 1e-12) << k;
  }
}

TEST(StarsLayout, DiamondLatticeForEveryGridTypeButOne) {
  for (int type : {0, 2, 7}) {
    CAsStarsLay gen;
    LoadPresetAndLog(gen, "m_iNumPoints=3\nm_InnerRad=0.01\nm_OuterRad=0.02\nm_LaySizeVar=0\nm_LayPosVar=0\n"
                          "m_LayAngleVar=0\nm_LayAngle=0\nm_iNumXStars=2\nm_iNumYStars=3\nm_eGridType=" +
                              std::to_string(type) + "\n");
    EXPECT_EQ(gen.GetGridType(), type);
    LaidOut out;
    LayOutCounting(gen, out);
    // The chequer of a 4 x 6 lattice: two draws per cell, three per star.
    EXPECT_EQ(out.form.GetNumPrims(), 12u);
    EXPECT_EQ(out.draws, 24u + 12u * 3u);
  }
  CAsStarsLay gen;
  for (int t : {0, 2, -1, 9}) {
    gen.SetGridType(t);
    EXPECT_EQ(gen.GetGridType(), 2) << t;
  }
  gen.SetGridType(1);
  EXPECT_EQ(gen.GetGridType(), 1);
}

TEST(StarsLayout, StopFailsTheFormWithoutStars) {
  CAsStarsLay gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(StarsLayout, DefaultsSettersKeywordsAndPresetGuards) {
  CAsStarsLay gen;
  EXPECT_EQ(gen.GetNumPoints(), 5);
  EXPECT_EQ(gen.GetInnerRad(), 0.0505);
  EXPECT_EQ(gen.GetOuterRad(), 0.076);
  EXPECT_EQ(gen.GetLaySizeVar(), 0.5);
  EXPECT_EQ(gen.GetLayPosVar(), 0.375);
  EXPECT_EQ(gen.GetLayAngleVar(), 0.0);
  EXPECT_EQ(gen.GetLayAngle(), 0.0);
  EXPECT_EQ(gen.GetNumXStars(), 5);
  EXPECT_EQ(gen.GetNumYStars(), 5);
  EXPECT_EQ(gen.GetGridType(), 1);
  gen.SetNumPoints(9);
  gen.SetInnerRad(0.5);
  gen.SetOuterRad(0.001);
  gen.SetLaySizeVar(2.0);
  gen.SetLayPosVar(1.0);
  gen.SetLayAngleVar(-1.0);
  gen.SetLayAngle(3.0);
  gen.SetNumXStars(1);
  gen.SetNumYStars(9);
  EXPECT_EQ(gen.GetNumPoints(), 8);
  EXPECT_EQ(gen.GetInnerRad(), 0.1);
  EXPECT_EQ(gen.GetOuterRad(), 0.002);
  EXPECT_EQ(gen.GetLaySizeVar(), 1.0);
  EXPECT_EQ(gen.GetLayPosVar(), 0.75);
  EXPECT_EQ(gen.GetLayAngleVar(), 0.0);
  EXPECT_EQ(gen.GetLayAngle(), 1.570796326795);
  EXPECT_EQ(gen.GetNumXStars(), 2);
  EXPECT_EQ(gen.GetNumYStars(), 8);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "stellar , stars , astrological , astronomy , astronomical , astrology, night sky, night");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumPoints", "m_InnerRad", "m_OuterRad", "m_LaySizeVar", "m_LayPosVar",
                                      "m_LayAngleVar", "m_LayAngle", "m_iNumXStars", "m_iNumYStars", "m_eGridType"}));

  // One point would make an outline of two corners, none a division by zero;
  // variations beyond 0..1 would log a refusal for every star; stars larger
  // than the settings give only multiply the work of a drawing.
  CAsStarsLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded,
      "m_iNumPoints=1\nm_InnerRad=1e300\nm_OuterRad=0.5\nm_LaySizeVar=2\nm_LayPosVar=-3\nm_LayAngleVar=-0.5\n"
      "m_LayAngle=7\nm_iNumXStars=0\nm_iNumYStars=4294967295\nm_eGridType=0\n");
  EXPECT_EQ(loaded.GetNumPoints(), 5);
  EXPECT_EQ(loaded.GetInnerRad(), 0.0505);
  EXPECT_EQ(loaded.GetOuterRad(), CAsStarsLay::kOuterRadRange.Mid());
  EXPECT_EQ(loaded.GetLaySizeVar(), 0.5);
  EXPECT_EQ(loaded.GetLayAngleVar(), 0.0);
  EXPECT_EQ(loaded.GetNumXStars(), 5);
  EXPECT_EQ(loaded.GetNumYStars(), 5);
  // A jitter and an angle beyond the settings are refused too.
  EXPECT_EQ(loaded.GetLayPosVar(), 0.375);
  EXPECT_EQ(loaded.GetLayAngle(), 0.0);
  for (const char* key : {"m_iNumPoints", "m_InnerRad", "m_OuterRad", "m_LaySizeVar", "m_LayPosVar=-3 taken as 0.375",
                          "m_LayAngleVar", "m_LayAngle=7 taken as 0", "m_iNumXStars", "m_iNumYStars"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(PresetNotesIn(log), 9u) << log;
  // Every lattice type but the square's reads as the diamond.
  EXPECT_EQ(loaded.GetGridType(), 0);
}

TEST(StarsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsStarsLay()); }

TEST(StarsLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsStarsLay());
  EXPECT_EQ(hash, 0xf65bbcd9e0a8005eu) << std::hex << hash;
}
