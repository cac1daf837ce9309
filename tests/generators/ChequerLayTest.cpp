/*
 * Checks the chequerboard layout, which divides the unit square about the origin into cells and
 * draws either every second cell or all of them. Each cell's corners can be shifted at random
 * (wobble) and whole cells left out (breakage). The tests count draws as closely as shapes,
 * because one draw more or less would shift the random sequence for everything built after it.
 * Queued raw draws steer single decisions, and a hash over four seeds guards the whole result.
 */
#include <string>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/ChequerLay.h"
#include "model/FormHash.h"
#include "render/Shape.h"

// The draws run: one that sets nothing checked here, the two counts, a wobble coin, the wobble if
// that coin was true, a breakage coin if there are more than nine squares, the breakage if that
// was true, and the grid coin. So 3 x 3 = 9 squares take no breakage coin, while 2 x 5 = 10 do. A
// true grid coin gives type 0, a false one type 1.
TEST(ChequerSquaresLayout, RandomizeDrawsBreakageOnlyForMoreThanNineSquares) {
  struct Case {
    const char* what;
    std::vector<int> raw;
    unsigned draws;
    int nx, ny;
    double wobble, breakage;
    int gridType;
  };
  const Case cases[] = {
      {"3 x 3, no wobble: no breakage coin",
       {7, RawForInt(2, 15, 3), RawForInt(2, 15, 3), kRawCoinFalse, kRawCoinTrue},
       5u, 3, 3, 0.0, 0.0, 0},
      {"2 x 5, wobble, breakage coin false",
       {7, RawForInt(2, 15, 2), RawForInt(2, 15, 5), kRawCoinTrue, kRawHigh, kRawCoinFalse, kRawCoinFalse},
       7u, 2, 5, 0.5, 0.0, 1},
      {"15 x 15, wobble and breakage",
       {7, kRawHigh, kRawHigh, kRawCoinTrue, kRawLow, kRawCoinTrue, kRawHigh, kRawCoinTrue},
       8u, 15, 15, 0.0, 0.5, 0},
  };
  for (const Case& c : cases) {
    CAsCheckLay gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws) << c.what;
    EXPECT_EQ(gen.GetNumXSquares(), c.nx) << c.what;
    EXPECT_EQ(gen.GetNumYSquares(), c.ny) << c.what;
    EXPECT_EQ(gen.GetLayWobble(), c.wobble) << c.what;
    EXPECT_EQ(gen.GetLayBreakage(), c.breakage) << c.what;
    EXPECT_EQ(gen.GetGridType(), c.gridType) << c.what;
    // Values left over when Randomize takes fewer draws than expected would otherwise feed the
    // next case and make it fail too.
    RandomTestHooks::ClearQueuedDraws();
  }
}

TEST(ChequerSquaresLayout, DefaultsSettersAndKeywords) {
  CAsCheckLay gen;
  EXPECT_EQ(PresetTextOf(gen),
            "m_iNumXSquares=8\nm_iNumYSquares=8\nm_LayWobble=          0.250000000000\n"
            "m_LayBreakage=          0.250000000000\nm_GridType=0\n");
  gen.SetNumXSquares(1);
  gen.SetNumYSquares(16);
  gen.SetLayWobble(-1.0);
  gen.SetLayBreakage(0.9);
  gen.SetGridType(7);
  EXPECT_EQ(gen.GetNumXSquares(), 2);
  EXPECT_EQ(gen.GetNumYSquares(), 15);
  EXPECT_EQ(gen.GetLayWobble(), 0.0);
  EXPECT_EQ(gen.GetLayBreakage(), 0.5);
  // Unlike the other setters, this one does not clamp: any number is kept, and the layout treats a
  // type such as 5 as the full grid.
  EXPECT_EQ(gen.GetGridType(), 7);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "check , chess , chequers, draughts , grid, ");
}

TEST(ChequerSquaresLayout, SquaresAndTheirDraws) {
  struct Case {
    const char* what;
    int n;
    int gridType;
    double breakage;
    unsigned squares;
    std::uint64_t draws;
  };
  // Check mode draws the cells whose two indexes add up to an odd number, so the corner cell (0,
  // 0) stays empty and 15 x 15 gives 112 squares rather than 113. The twelve draws are three
  // coordinates for each of four corners.
  const Case cases[] = {
      // Twelve wobble draws per drawn square, even with no wobble.
      {"check 2 x 2", 2, 0, 0.0, 2u, 24u},
      {"grid 3 x 3", 3, 1, 0.0, 9u, 108u},
      {"grid, breakage at the no-draw limit", 3, 5, 0.05, 9u, 108u},
      {"check 15 x 15", 15, 0, 0.0, 112u, 112u * 12},
  };
  for (const Case& c : cases) {
    CAsCheckLay gen;
    gen.SetNumXSquares(c.n);
    gen.SetNumYSquares(c.n);
    gen.SetLayWobble(0.0);
    gen.SetLayBreakage(c.breakage);
    gen.SetGridType(c.gridType);
    std::uint64_t draws = 0;
    auto form = LayOutAlone(gen, &draws);
    EXPECT_EQ(form->GetNumPrims(), c.squares) << c.what;
    EXPECT_EQ(draws, c.draws) << c.what;
  }

  // Check mode 2 x 2: squares (0, 1) then (1, 0), corners P1 P2 P4 P3.
  CAsCheckLay gen;
  gen.SetNumXSquares(2);
  gen.SetNumYSquares(2);
  gen.SetLayWobble(0.0);
  gen.SetLayBreakage(0.0);
  auto form = LayOutAlone(gen);
  ASSERT_EQ(PrimKinds(*form), "SS");
  const VecList_t& a = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
  ASSERT_EQ(a.size(), 4u);
  // Cell (0, 1) spans x from -0.5 to 0 and y from 0 to 0.5: the first index counts to the right,
  // the second upwards. Exact comparison works because a wobble of 0 moves nothing and halves are
  // exact in binary.
  EXPECT_EQ(a[0], CVec(-0.5, 0.5, 0.0));
  EXPECT_EQ(a[1], CVec(0.0, 0.5, 0.0));
  EXPECT_EQ(a[2], CVec(0.0, 0.0, 0.0));
  EXPECT_EQ(a[3], CVec(-0.5, 0.0, 0.0));
  EXPECT_EQ(static_cast<const CShape*>(form->GetShape(1))->GetPoints()[0], CVec(0.0, 0.0, 0.0));

  // With breakage every square draws one more number; dropped squares draw
  // only that one.
  gen.SetGridType(1);
  gen.SetLayBreakage(0.5);
  SeedRandom(3);
  std::uint64_t draws = 0;
  form = LayOutAlone(gen, &draws);
  const std::uint64_t kept = form->GetNumPrims();
  // How many squares survive depends on the seed, so the draws are checked against the number
  // kept: four breakage draws, one per cell, and twelve for each square that remains.
  EXPECT_EQ(draws, 4 + 12 * kept);
}

// The four forms are joined in seed order into one text, so a mismatch shows that some form
// changed but not which seed it came from.
TEST(ChequerSquaresLayout, PinnedFormsForFixedSeeds) {
  CAsCheckLay gen;
  std::string all;
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0x104402214df2bbecu) << std::hex << Fnv1a64(all);
}

TEST(ChequerSquaresLayout, BreakageIsDrawnBeforeTheFourCornerWobbles) {
  CAsCheckLay gen;
  gen.SetNumXSquares(2);
  gen.SetNumYSquares(2);
  gen.SetLayWobble(0.5);  // corners move by up to 0.5 x 0.5 / 2
  gen.SetLayBreakage(0.5);
  const double w = 0.125;
  // Square (0, 1): kept; P1 (+x, -y), P2 (-x, +y), P3 (+x, +y), P4 (-x, -y),
  // each with its z draw. Square (1, 0): dropped by its one draw.
  RandomTestHooks::QueueRawDraws({kRawHigh,                     //
                                  kRawHigh, kRawLow, kRawLow,   //
                                  kRawLow, kRawHigh, kRawLow,   //
                                  kRawHigh, kRawHigh, kRawLow,  //
                                  kRawLow, kRawLow, kRawLow,    //
                                  kRawLow});
  std::uint64_t draws = 0;
  auto form = LayOutAlone(gen, &draws);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(draws, 1u + 12u + 1u);
  ASSERT_EQ(PrimKinds(*form), "S");
  // The outline runs P1, P2, P4, P3.
  const VecList_t& p = static_cast<const CShape*>(form->GetShape(0))->GetPoints();
  // P4 is wobbled last but comes third in the outline, so p[2] carries the fourth triple of draws
  // and p[3] the third. Joining the corners in numbered order would make the outline cross itself.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_DOUBLE_EQ(p[0].x, -0.5 + w);
  EXPECT_DOUBLE_EQ(p[0].y, 0.5 - w);
  EXPECT_DOUBLE_EQ(p[1].x, 0.0 - w);
  EXPECT_DOUBLE_EQ(p[1].y, 0.5 + w);
  EXPECT_DOUBLE_EQ(p[2].x, 0.0 - w);
  EXPECT_DOUBLE_EQ(p[2].y, 0.0 - w);
  EXPECT_DOUBLE_EQ(p[3].x, -0.5 + w);
  EXPECT_DOUBLE_EQ(p[3].y, 0.0 + w);
}
