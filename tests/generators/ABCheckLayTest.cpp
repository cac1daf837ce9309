/*
 * Checks the layout generator that fills a grid of tiles with two alternating items, A and B. One
 * test feeds queued raw draws to Randomize and counts how many it takes; the others set members
 * directly or load them from preset text, lay the form out with LayOutAlone and inspect the
 * primitives. PrimKinds reduces a form to one letter per primitive in layout order, which is also
 * the order GetShape indexes. The last test pins the text of whole forms with a hash, so a change
 * in any of the four shows up.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Constants.h"
#include "generators/layouts/ABCheckLay.h"
#include "generators/LayoutTestKit.h"
#include "model/FormHash.h"
#include "render/Shape.h"
#include "render/GLine.h"

TEST(ABCheckLayout, RandomizeRedrawsEqualShapesAndOddCounts) {
  CABCheckLay gen;
  // Discard; A = 3; B = 3 again, then 5; x = 3 (odd), then 4; y = 8; sizes at
  // both ends; k = 1: only B is turned.
  RandomTestHooks::QueueRawDraws({1234, RawForInt(1, 5, 3), RawForInt(1, 5, 3), RawForInt(1, 5, 5),
                                  RawForInt(2, 8, 3), RawForInt(2, 8, 4), RawForInt(2, 8, 8), kRawLow, kRawHigh,
                                  RawForInt(0, 3, 1), kRawHigh});
  // The count starts here, so it covers Randomize alone: one discarded draw, one for A, two for B,
  // two for x, one for y, two sizes, k and one angle make 11.
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 11u);
  EXPECT_EQ(gen.GetAShape(), AB_HORIZONTAL_LINES);
  EXPECT_EQ(gen.GetBShape(), AB_SQUARE);
  EXPECT_EQ(gen.GetNumXTiles(), 4);
  EXPECT_EQ(gen.GetNumYTiles(), 8);
  EXPECT_EQ(gen.GetASize(), 0.4);
  EXPECT_EQ(gen.GetBSize(), 1.0);
  EXPECT_EQ(gen.GetADegsAngle(), 0.0);
  EXPECT_EQ(gen.GetBDegsAngle(), 360.0);

  // k chooses which items are turned: 0 neither, 1 only B, 2 only A, 3 both by a fixed 45 degrees.
  // Only 1 and 2 draw an angle, so they take nine draws where 0 and 3 take eight.
  struct AngleCase {
    int k;
    unsigned draws;
    double a;
    double b;
  };
  for (const AngleCase& c : {AngleCase{0, 8u, 0.0, 0.0}, AngleCase{2, 9u, 360.0, 0.0}, AngleCase{3, 8u, 45.0, 45.0}}) {
    RandomTestHooks::QueueRawDraws({0, RawForInt(1, 5, 1), RawForInt(1, 5, 2), RawForInt(2, 8, 2), RawForInt(2, 8, 2),
                                    kRawLow, kRawLow, RawForInt(0, 3, c.k), kRawHigh});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws) << c.k;
    EXPECT_EQ(gen.GetADegsAngle(), c.a) << c.k;
    EXPECT_EQ(gen.GetBDegsAngle(), c.b) << c.k;
    // With k = 0 or 3 the ninth queued value is left over; if it stayed, it would become the first
    // draw of the next round and shift all the others.
    RandomTestHooks::ClearQueuedDraws();
  }

  // Over many seeds neither item is ever "Nothing" and the counts are even.
  for (int seed = 1; seed <= 200; ++seed) {
    SeedRandom(seed);
    gen.Randomize();
    // Equal shapes are redrawn, so the two items must differ for every seed, not just for the
    // queued case above.
    EXPECT_NE(gen.GetAShape(), gen.GetBShape());
    EXPECT_NE(gen.GetAShape(), AB_NOTHING);
    EXPECT_EQ(gen.GetNumXTiles() % 2, 0);
    EXPECT_EQ(gen.GetNumYTiles() % 2, 0);
  }
}

TEST(ABCheckLayout, DefaultsSettersAndKeywords) {
  CABCheckLay gen;
  EXPECT_EQ(gen.GetNumXTiles(), 5);
  EXPECT_EQ(gen.GetAShape(), AB_POINT);
  EXPECT_EQ(gen.GetBShape(), AB_SQUARE);
  EXPECT_EQ(gen.GetASize(), 1.005);
  // Out-of-range values are pulled to the nearest bound: tile counts to 2..8 and sizes to 0.01..2.
  // Angles have no such bound here, so -720 is kept as given.
  gen.SetNumXTiles(1);
  gen.SetNumYTiles(99);
  gen.SetASize(3.0);
  gen.SetBSize(0.0);
  gen.SetADegsAngle(-720.0);
  EXPECT_EQ(gen.GetNumXTiles(), 2);
  EXPECT_EQ(gen.GetNumYTiles(), 8);
  EXPECT_EQ(gen.GetASize(), 2.0);
  EXPECT_EQ(gen.GetBSize(), 0.01);
  EXPECT_EQ(gen.GetADegsAngle(), -720.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " check, chequer, geometric, grid ");
  // A fresh generator is written out because gen no longer holds its defaults. The default count
  // of 5 is odd, although Randomize yields only even counts.
  EXPECT_EQ(PresetTextOf(CABCheckLay()),
            "m_iNumXTiles=5\nm_iNumYTiles=5\nm_eAShape=1\nm_eBShape=5\n"
            "m_ASize=          1.005000000000\nm_BSize=          1.005000000000\n"
            "m_ADegsAngle=          0.000000000000\nm_BDegsAngle=          0.000000000000\n");
}

TEST(ABCheckLayout, ItemsAlternateByTileParityWithoutDraws) {
  // The letters in kinds run through iy first, then ix: P is a point, E an ellipse, L a line, S a
  // shape. A lines item adds three letters, so two such tiles give LLLLLL; AB_NOTHING and the
  // unknown value 9 add none.
  struct Case {
    int nx, ny;
    ABShape a, b;
    const char* kinds;
  };
  const Case cases[] = {
      // Tile (0, 0) holds B; A sits where ix + iy is odd.
      {2, 2, AB_POINT, AB_CIRCLE, "EPPE"},
      {2, 2, AB_VERTICAL_LINES, AB_NOTHING, "LLLLLL"},
      {2, 2, AB_NOTHING, AB_NOTHING, ""},
      {3, 3, AB_POINT, AB_SQUARE, "SPSPSPSPS"},
      {2, 2, static_cast<ABShape>(9), AB_HORIZONTAL_LINES, "LLLLLL"},
  };
  for (const Case& c : cases) {
    CABCheckLay gen;
    gen.SetNumXTiles(c.nx);
    gen.SetNumYTiles(c.ny);
    gen.SetAShape(c.a);
    gen.SetBShape(c.b);
    // Both results start at values that fail the checks below, so a layout that never reported
    // them could not pass.
    std::uint64_t draws = 99;
    bool ok = false;
    auto form = LayOutAlone(gen, &draws, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(draws, 0u);
    EXPECT_EQ(PrimKinds(*form), c.kinds) << c.nx << "x" << c.ny << " " << c.a << "/" << c.b;
  }
  // An odd count from a preset still alternates: 3 x 3 gives 4 A and 5 B.
  auto odd = LoadedLayGen(38, "m_iNumXTiles=3\nm_iNumYTiles=3\nm_eAShape=1\nm_eBShape=4\nm_ASize=1\nm_BSize=1\n"
                              "m_ADegsAngle=0\nm_BDegsAngle=0\n");
  EXPECT_EQ(PrimKinds(*LayOutAlone(*odd)), "EPEPEPEPE");
}

TEST(ABCheckLayout, ItemGeometry) {
  CABCheckLay gen;
  gen.SetNumXTiles(2);
  gen.SetNumYTiles(2);
  gen.SetAShape(AB_VERTICAL_LINES);
  gen.SetBShape(AB_SQUARE);
  gen.SetASize(2.0);
  gen.SetBSize(1.0);
  auto form = LayOutAlone(gen);
  ASSERT_EQ(PrimKinds(*form), "SLLLLLLS");
  // B square in tile (0, 0): corner radius a quarter, sides parallel to the axes.
  const auto* square = static_cast<const CShape*>(form->GetShape(0));
  ASSERT_EQ(square->GetNumPoints(), 4u);
  // A tile is 0.5 wide, so size 1 gives a corner radius of 0.25. The corners lie on the diagonals,
  // which puts each side 0.25 * cos(45 degrees), about 0.177, from the centre (-0.25, -0.25).
  const double half = 0.25 * std::cos(g_QuarterPi);
  for (const CVec& p : square->GetPoints()) {
    EXPECT_NEAR(std::fabs(p.x + 0.25), half, 1e-12);
    EXPECT_NEAR(std::fabs(p.y + 0.25), half, 1e-12);
  }
  // A lines in tile (0, 1), centre (-0.25, 0.25): size 2 makes them two tiles
  // long, at x = c - s/3, c + s/3, c.
  const double xs[] = {-0.25 - 1.0 / 3, -0.25 + 1.0 / 3, -0.25};
  for (int k = 0; k < 3; ++k) {
    const auto* line = static_cast<const CGLine*>(form->GetShape(1 + k));
    EXPECT_NEAR(line->GetStart().x, xs[k], 1e-12);
    EXPECT_NEAR(line->GetEnd().x, xs[k], 1e-12);
    // The lines run from y = -0.25 to 0.75, well past their own tile: an item is not cut off at
    // the tile's edge.
    EXPECT_NEAR(line->GetStart().y, 0.25 - 0.5, 1e-12);
    EXPECT_NEAR(line->GetEnd().y, 0.25 + 0.5, 1e-12);
  }

  // Turned by 90 degrees, vertical lines lie horizontally about the centre.
  gen.SetADegsAngle(90.0);
  form = LayOutAlone(gen);
  // Index 3 is the third line of tile (0, 1), the one through the centre, so after the turn it
  // lies at y = 0.25; the other two would lie a third above and below.
  const auto* turned = static_cast<const CGLine*>(form->GetShape(3));
  EXPECT_NEAR(turned->GetStart().y, 0.25, 1e-12);
  EXPECT_NEAR(turned->GetEnd().y, 0.25, 1e-12);
  EXPECT_NEAR(std::fabs(turned->GetEnd().x - turned->GetStart().x), 1.0, 1e-12);

  // A circle item: radii a third of the size vector.
  gen.SetAShape(AB_CIRCLE);
  gen.SetASize(0.6);
  form = LayOutAlone(gen);
  ASSERT_EQ(PrimKinds(*form), "SEES");
  // The tile width 0.5 times the size 0.6 is 0.3, and a third of that gives a radius of 0.1.
  EXPECT_NEAR(static_cast<const CGEllipse*>(form->GetShape(1))->GetXRadius(), 0.5 * 0.6 / 3, 1e-15);
}

TEST(ABCheckLayout, PinnedFormsForFixedSeeds) {
  CABCheckLay gen;
  std::string all;
  // The forms are joined in this order before hashing, so the order of the seeds is part of the
  // pinned value. A mismatch prints the new hash in hexadecimal.
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0xbafd0940449a523au) << std::hex << Fnv1a64(all);
}
