/*
 * Checks the layout that divides the picture into tiles and puts one ellipse, built as a polygon,
 * in the middle of each. Queued raw draws fix which random value goes to which setting, and
 * running LayOut alone gives outlines that are compared with points worked out by hand. The
 * picture spans -0.5 to 0.5 on both axes, and all expected coordinates follow from that. A hash
 * over four seeds guards everything the single points do not cover.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/GridOfEllipsesLay.h"
#include "model/FormHash.h"
#include "render/Shape.h"

TEST(GridOfEllipsesLayout, RandomizeDrawsInOrder) {
  CAsGridofEllsLay gen;
  // The 5 is dropped. The rest alternate between the ends of the ranges, so that swapped
  // neighbours show: spaces 1 and 8, radii 1 and 100 percent, radius variation 0.5, angle -180,
  // angle variation 1.
  RandomTestHooks::QueueRawDraws({5, kRawLow, kRawHigh, kRawLow, kRawHigh, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 8u);
  EXPECT_EQ(gen.GetXSpaces(), 1);
  EXPECT_EQ(gen.GetYSpaces(), 8);
  EXPECT_EQ(gen.GetXRadiusPcent(), 1.0);
  EXPECT_EQ(gen.GetYRadiusPcent(), 100.0);
  EXPECT_EQ(gen.GetLayRadiusVar(), 0.5);
  EXPECT_EQ(gen.GetLayDegsAngle(), -180.0);
  EXPECT_EQ(gen.GetLayDegsAngleVar(), 1.0);
}

TEST(GridOfEllipsesLayout, DefaultsSettersAndKeywords) {
  CAsGridofEllsLay gen;
  EXPECT_EQ(PresetTextOf(gen),
            "m_iXSpaces=4\nm_iYSpaces=4\nm_xRadiusPcent=         50.500000000000\n"
            "m_yRadiusPcent=         50.500000000000\nm_LayRadiusVar=          0.250000000000\n"
            "m_LayDegsAngle=          0.000000000000\nm_LayDegsAngleVar=          0.500000000000\n");
  // Each value lies outside its range and must come back as the nearer limit, for example 9 spaces
  // as 8 and a variation of 0.75 as 0.5.
  gen.SetXSpaces(0);
  gen.SetYSpaces(9);
  gen.SetXRadiusPcent(0.0);
  gen.SetYRadiusPcent(101.0);
  gen.SetLayRadiusVar(0.75);
  gen.SetLayDegsAngle(-200.0);
  gen.SetLayDegsAngleVar(2.0);
  EXPECT_EQ(gen.GetXSpaces(), 1);
  EXPECT_EQ(gen.GetYSpaces(), 8);
  EXPECT_EQ(gen.GetXRadiusPcent(), 1.0);
  EXPECT_EQ(gen.GetYRadiusPcent(), 100.0);
  EXPECT_EQ(gen.GetLayRadiusVar(), 0.5);
  EXPECT_EQ(gen.GetLayDegsAngle(), -180.0);
  EXPECT_EQ(gen.GetLayDegsAngleVar(), 1.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "ellipses , circles");
}

TEST(GridOfEllipsesLayout, ThreeDrawsPerEllipseEvenWithoutVariation) {
  CAsGridofEllsLay gen;
  gen.SetXSpaces(3);
  gen.SetYSpaces(2);
  gen.SetXRadiusPcent(40.0);
  gen.SetYRadiusPcent(20.0);
  gen.SetLayRadiusVar(0.0);
  gen.SetLayDegsAngle(0.0);
  gen.SetLayDegsAngleVar(1.0);
  std::uint64_t draws = 0;
  auto form = LayOutAlone(gen, &draws);
  EXPECT_EQ(draws, 18u);
  // The ellipses are stored as shapes made of points, not as ellipse primitives, which is why the
  // casts to CShape below are valid.
  ASSERT_EQ(PrimKinds(*form), "SSSSSS");
  // Tile (0, 0) of a 3 x 2 grid; axes 40 % of the tile width and 20 % of its
  // height, the angle still 0 (the variation multiplies it); 20 points.
  const VecList_t& p = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
  ASSERT_EQ(p.size(), 20u);
  // A tile is 1/3 wide and 1/2 high, so the first centre is half a tile in from the corner: -0.5 +
  // 1/6 and -0.5 + 1/4. Point 0 lies 0.4 x 1/3 to its right, and point 5, a quarter of 20, lies
  // 0.2 x 1/2 above it.
  const double cx = -0.5 + 1.0 / 6;
  const double cy = -0.25;
  EXPECT_NEAR(p[0].x, cx + 0.4 / 3, 1e-12);
  EXPECT_NEAR(p[0].y, cy, 1e-12);
  EXPECT_NEAR(p[5].x, cx, 1e-12);
  EXPECT_NEAR(p[5].y, cy + 0.2 * 0.5, 1e-12);
  // Every ellipse has the same outline, moved to its tile.
  const VecList_t& q = static_cast<const CShape*>(form->GetShape(5))->GetPoints();
  // Shape 5 is the last tile, two columns and one row from the first: 2 x 1/3 across and 1/2 up.
  EXPECT_NEAR(q[7].x - p[7].x, 2.0 / 3, 1e-12);
  EXPECT_NEAR(q[7].y - p[7].y, 0.5, 1e-12);
}

TEST(GridOfEllipsesLayout, SingleTileAndLargeEllipsesGetMorePoints) {
  struct Case {
    const char* preset;
    unsigned points;
  };
  // rx = 1 layout unit, the largest a preset gives on one tile without
  // variation: 1 / 100 x 80 + 20 = 20.8, still 20 points. A preset's radius of
  // ten times the picture (which would have had 28) is refused.
  const Case cases[] = {
      {"m_iXSpaces=1\nm_iYSpaces=1\nm_xRadiusPcent=50\nm_yRadiusPcent=50\nm_LayRadiusVar=0\n"
       "m_LayDegsAngle=30\nm_LayDegsAngleVar=0\n",
       20u},
      {"m_iXSpaces=1\nm_iYSpaces=1\nm_xRadiusPcent=100\nm_yRadiusPcent=50\nm_LayRadiusVar=0\n"
       "m_LayDegsAngle=0\nm_LayDegsAngleVar=0\n",
       20u},
  };
  // The log must name the refused key, and the radius must stay at its default and not at the
  // limit of 100 that the setter uses.
  CAsGridofEllsLay refused;
  EXPECT_NE(LoadPresetAndLog(refused, "m_xRadiusPcent=1000\n").find("m_xRadiusPcent"), std::string::npos);
  EXPECT_EQ(refused.GetXRadiusPcent(), CAsGridofEllsLay().GetXRadiusPcent());
  for (const Case& c : cases) {
    auto gen = LoadedLayGen(28, c.preset);
    auto form = LayOutAlone(*gen);
    ASSERT_EQ(form->GetNumPrims(), 1u);
    const VecList_t& p = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
    ASSERT_EQ(p.size(), c.points);
    // Points spaced evenly round an ellipse average to its centre, which for a single tile is the
    // origin at any angle.
    CVec sum;
    for (const CVec& v : p) sum += v;
    EXPECT_NEAR(sum.x / p.size(), 0.0, 1e-12);
    EXPECT_NEAR(sum.y / p.size(), 0.0, 1e-12);
  }
}

TEST(GridOfEllipsesLayout, PinnedFormsForFixedSeeds) {
  CAsGridofEllsLay gen;
  std::string all;
  // Four forms go into one hash, so a mismatch does not tell which seed changed. The failure
  // message prints the new value.
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0xde75a752787f9282u) << std::hex << Fnv1a64(all);
}

TEST(GridOfEllipsesLayout, DrawsGoToTheFirstAxisTheSecondAxisThenTheAngle) {
  CAsGridofEllsLay gen;
  gen.SetXSpaces(1);
  gen.SetYSpaces(1);
  gen.SetXRadiusPcent(40.0);
  gen.SetYRadiusPcent(20.0);
  gen.SetLayRadiusVar(0.5);
  gen.SetLayDegsAngle(90.0);
  gen.SetLayDegsAngleVar(0.5);
  // rx = 0.4 x 1.5, ry = 0.2 x 0.5, angle = 90 x 1.5 degrees.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh});
  std::uint64_t draws = 0;
  auto form = LayOutAlone(gen, &draws);
  EXPECT_EQ(draws, 3u);
  const VecList_t& p = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
  ASSERT_EQ(p.size(), 20u);
  // The angle is 90 x 1.5 = 135 degrees. Point 0 lies 0.6 along it, near (-0.424, 0.424); point 5
  // lies 0.1 along the direction a quarter turn further, near (-0.071, -0.071).
  const double a = GenDegToRad(135.0);
  EXPECT_NEAR(p[0].x, 0.6 * std::cos(a), 1e-9);
  EXPECT_NEAR(p[0].y, 0.6 * std::sin(a), 1e-9);
  // A quarter of the way round: the second axis, turned by the angle.
  EXPECT_NEAR(p[5].x, -0.1 * std::sin(a), 1e-9);
  EXPECT_NEAR(p[5].y, 0.1 * std::cos(a), 1e-9);
}
