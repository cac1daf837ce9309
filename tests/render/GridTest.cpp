/*
 * Checks how a rectangular grid divides a layout area into tiles: counts, sizes, centres, corners
 * and parity. Bad input is expected to leave a usable object and a message, so the tests compare
 * the whole message list along with the geometry. That list accumulates within a test until
 * cleared.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "render/Grid.h"
#include "render/PrimTestSupport.h"

namespace {

using Grid = PrimTest;

}  // namespace

TEST_F(Grid, TileCountsOutsideTheRangeFallBackTo200) {
  CRectGrid grid(0, 500, g_LayoutMin, g_LayoutMax);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"CRectGrid:Xtile size error:0", "CRectGrid:Ytile size error:500"}));
  EXPECT_EQ(grid.GetNumXTiles(), 200u);
  EXPECT_EQ(grid.GetNumYTiles(), 200u);
  EXPECT_EQ(grid.GetNumCells(), 40000u);
  // The layout is 1 wide, so 200 tiles give 1 / 200 = 0.005.
  EXPECT_EQ(grid.GetTileSize(), CVec(0.005, 0.005, 0));

  Messages().Clear();
  CRectGrid edges(1, 400, g_LayoutMin, g_LayoutMax);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(edges.GetNumCells(), 400u);
}

TEST_F(Grid, TileCentresCornersAndParity) {
  CRectGrid grid(2, 2, g_LayoutMin, g_LayoutMax);
  EXPECT_EQ(grid.GetTileCentre(0, 0), CVec(-0.25, -0.25, 0));
  EXPECT_EQ(grid.GetTileCentre(1, 0), CVec(0.25, -0.25, 0));
  EXPECT_EQ(grid.GetTileCentre(0, 1), CVec(-0.25, 0.25, 0));
  EXPECT_EQ(grid.GetTileCentre(1, 1), CVec(0.25, 0.25, 0));
  EXPECT_DOUBLE_EQ(grid.GetTileDiagonal(), std::sqrt(0.5));

  CVec a;
  CVec b;
  // The last argument scales the tile about its centre: half of 0.5 is 0.25, scaled to 0.125
  // either side of (0.25, -0.25).
  grid.GetTileCorners(a, b, 1, 0, 0.5);
  EXPECT_EQ(a, CVec(0.125, -0.375, 0));
  EXPECT_EQ(b, CVec(0.375, -0.125, 0));
  EXPECT_TRUE(Messages().Texts().empty());

  EXPECT_EQ(grid.GetTileCentre(2, 0), CVec());
  EXPECT_EQ(grid.GetTileCentre(0, 2), CVec());
  // A negative index is far out of range, never a tile.
  grid.GetTileCorners(a, b, -1, 0, 1);
  // The refused index gives the default centre, so the corner lies half a tile, 0.25, from the
  // origin.
  EXPECT_EQ(a, CVec(-0.25, -0.25, 0));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"GTC x index out of range (2)\n", "GTC y index out of range (2)\n",
                                      "GTC x index out of range (-1)\n"}));

  struct Case {
    int ix, iy;
    bool even;
  };
  // In C++ -1 % 2 is -1, and INT_MAX + INT_MAX overflows int; parity must hold for both.
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{3, 5, true}, Case{-1, 0, false},
                        Case{-3, 1, true}, Case{INT_MAX, INT_MAX, true}, Case{INT_MAX, 2, false}}) {
    EXPECT_EQ(grid.IsEvenTile(c.ix, c.iy), c.even) << c.ix << " " << c.iy;
    EXPECT_EQ(grid.IsOddTile(c.ix, c.iy), !c.even) << c.ix << " " << c.iy;
  }
}

TEST_F(Grid, CornersNotIncreasingAreReportedAndKept) {
  // Left exceeds right while top equals bottom: equality is reported too.
  CGrid grid(CVec(1, 2, 0), CVec(0, 2, 0));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CGrid:X size error:Left= 1.000 Right=  0.000\n",
                                                          "CGrid:Y size error:Top= 2.000 Bottom=  2.000\n"}));
  EXPECT_EQ(grid.GetExtent(), CVec(-1, 0, 0));
  EXPECT_EQ(grid.GetNumCells(), 0u);
}

TEST_F(Grid, TileCentresOfAnOddGridArePinned) {
  CRectGrid grid(7, 3, CVec(-0.4, -0.3, 0), CVec(0.45, 0.2, 0));
  std::vector<CVec> centres;
  for (unsigned ix = 0; ix < 7; ++ix) {
    // y varies fastest, giving 21 centres in the order hashed below.
    for (unsigned iy = 0; iy < 3; ++iy) centres.push_back(grid.GetTileCentre(ix, iy));
  }
  EXPECT_EQ(HashXY(centres), 11187041571946923861u);
}
