/*
 * Checks the layout that places equal regular polygons in the cells of a grid, either in all cells
 * or in alternate ones. Only Randomize uses random draws; laying out the form takes none, so fixed
 * settings give fixed centres that can be listed by hand. The picture spans -0.5 to 0.5, and the
 * polygon radius is measured against the cell size.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/GridOfPolygonsLay.h"
#include "model/FormHash.h"
#include "render/Shape.h"

TEST(GridOfPolygonsLayout, RandomizeDrawsInOrder) {
  CAsLayGOP gen;
  // After the dropped 5 come 5 columns, 1 row, the sides, radius 0.5, angle -pi and a false coin
  // for grid type 0. For 8 sides out of 3 to 12 the raw value is (5 x 32767 + 9) / 10 = 16384.
  RandomTestHooks::QueueRawDraws({5, kRawHigh, kRawLow, RawForInt(3, 12, 8), kRawHigh, kRawLow, kRawCoinFalse});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetNumXShapes(), 5);
  EXPECT_EQ(gen.GetNumYShapes(), 1);
  EXPECT_EQ(gen.GetNumSides(), 8);
  EXPECT_EQ(gen.GetLayRadius(), 0.5);
  EXPECT_EQ(gen.GetLayAngle(), -g_Pi);
  EXPECT_EQ(gen.GetGridType(), 0);
}

TEST(GridOfPolygonsLayout, DefaultsSettersAndKeywords) {
  CAsLayGOP gen;
  EXPECT_EQ(PresetTextOf(gen),
            "m_iNumXShapes=3\nm_iNumYShapes=3\nm_iNumSides=7\nm_LayRadius=          0.275000000000\n"
            "m_LayAngle=          0.000000000000\nm_eGridType=1\n");
  gen.SetNumXShapes(0);
  gen.SetNumYShapes(6);
  gen.SetNumSides(2);
  gen.SetLayRadius(0.6);
  gen.SetLayAngle(-4.0);
  // Unlike the other settings, the grid type is kept as given, even when negative.
  gen.SetGridType(-3);
  EXPECT_EQ(gen.GetNumXShapes(), 1);
  EXPECT_EQ(gen.GetNumYShapes(), 5);
  EXPECT_EQ(gen.GetNumSides(), 3);
  EXPECT_EQ(gen.GetLayRadius(), 0.5);
  EXPECT_EQ(gen.GetLayAngle(), -g_Pi);
  EXPECT_EQ(gen.GetGridType(), -3);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "polygon , polygons, geometric, geometrical");
}

TEST(GridOfPolygonsLayout, UsedCellsWithoutDraws) {
  struct Case {
    int nx, ny, gridType;
    std::vector<CVec> centres;
  };
  // Type 1 fills every cell, type 0 those whose column and row add up to an odd number, column by
  // column. In a 2 x 2 grid these are (0, 1) and (1, 0). A single cell is used although its sum is
  // 0.
  const Case cases[] = {
      {1, 1, 0, {CVec(0, 0, 0)}},
      {1, 2, 0, {CVec(0, 0.25, 0)}},
      {2, 2, 0, {CVec(-0.25, 0.25, 0), CVec(0.25, -0.25, 0)}},
      {2, 1, 1, {CVec(-0.25, 0, 0), CVec(0.25, 0, 0)}},
      {3, 3, 1, std::vector<CVec>(9)},
      {3, 3, 0, {CVec(-1.0 / 3, 0, 0), CVec(0, -1.0 / 3, 0), CVec(0, 1.0 / 3, 0), CVec(1.0 / 3, 0, 0)}},
  };
  for (const Case& c : cases) {
    CAsLayGOP gen;
    gen.SetNumXShapes(c.nx);
    gen.SetNumYShapes(c.ny);
    gen.SetGridType(c.gridType);
    gen.SetNumSides(5);
    gen.SetLayRadius(0.1);
    // Starts at 9 so that the 0 expected below must have been written by the call.
    std::uint64_t draws = 9;
    auto form = LayOutAlone(gen, &draws);
    EXPECT_EQ(draws, 0u);
    ASSERT_EQ(form->GetNumPrims(), c.centres.size()) << c.nx << "x" << c.ny << " type " << c.gridType;
    for (unsigned i = 0; i < form->GetNumPrims(); ++i) {
      const auto* shape = static_cast<const CShape*>(form->GetShape(i));
      ASSERT_EQ(shape->GetNumPoints(), 5u);
      // The nine centres of the full grid are only placeholders for the count, so their positions
      // are not compared.
      if (c.centres.size() == 9) continue;
      CVec sum;
      for (const CVec& p : shape->GetPoints()) sum += p;
      EXPECT_NEAR(sum.x / 5, c.centres[i].x, 1e-12);
      EXPECT_NEAR(sum.y / 5, c.centres[i].y, 1e-12);
    }
  }
}

TEST(GridOfPolygonsLayout, LargestRadiusTouchesTheSquareEdges) {
  CAsLayGOP gen;
  gen.SetNumXShapes(1);
  gen.SetNumYShapes(1);
  gen.SetNumSides(4);
  gen.SetLayRadius(0.5);
  gen.SetLayAngle(0.0);
  auto form = LayOutAlone(gen);
  const VecList_t& p = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
  ASSERT_EQ(p.size(), 4u);
  // One cell is 1 wide, so radius 0.5 puts the four corners on the picture's edges.
  EXPECT_EQ(p[0].x, 0.5);
  EXPECT_NEAR(p[1].y, 0.5, 1e-12);
  EXPECT_NEAR(p[2].x, -0.5, 1e-12);
  EXPECT_NEAR(p[3].y, -0.5, 1e-12);
}

TEST(GridOfPolygonsLayout, PinnedFormsForFixedSeeds) {
  CAsLayGOP gen;
  std::string all;
  // A new generator setting or draw order changes this text; the seeds share one hash.
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0x2a7c3cd0b88e8a0fu) << std::hex << Fnv1a64(all);
}
