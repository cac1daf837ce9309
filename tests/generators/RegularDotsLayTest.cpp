/*
 * Tests the regular dots layout, a lattice of points in one of two styles with an optional wobble.
 * The number of draws is checked along with the results, because Randomize skips draws it has no
 * use for while laying out takes two per point in any case.
 */
#include <string>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/RegularDotsLay.h"
#include "model/FormHash.h"

TEST(RegularDotsLayout, RandomizeDrawsOneCountForASquareLattice) {
  // The first coin decides whether a second count is drawn; if not, both directions share the
  // first. A wobble size is drawn only when wanted. Those two extra draws make the difference
  // between 5 and 7.
  struct Case {
    const char* what;
    std::vector<int> raw;
    unsigned draws;
    int nx, ny, style;
    double wobble;
  };
  const Case cases[] = {
      {"square lattice, no wobble", {5, kRawCoinFalse, kRawLow, kRawCoinFalse, kRawCoinFalse}, 5u, 3, 3, 1, 0.0},
      {"two counts, diamond, wobble",
       {5, kRawCoinTrue, kRawHigh, RawForInt(3, 12, 7), kRawCoinTrue, kRawCoinTrue, kRawHigh},
       7u, 12, 7, 2, 0.5},
  };
  for (const Case& c : cases) {
    CAsRegularDotsLay gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws) << c.what;
    EXPECT_EQ(gen.GetNumXDots(), c.nx) << c.what;
    EXPECT_EQ(gen.GetNumYDots(), c.ny) << c.what;
    EXPECT_EQ(gen.GetStyle(), c.style) << c.what;
    EXPECT_EQ(gen.GetLayWobble(), c.wobble) << c.what;
    // Keeps unused draws of a failed case from shifting the next one.
    RandomTestHooks::ClearQueuedDraws();
  }
}

TEST(RegularDotsLayout, DefaultsSettersAndKeywords) {
  CAsRegularDotsLay gen;
  // Compares the text exactly, including the blanks before the wobble and its twelve decimals.
  EXPECT_EQ(PresetTextOf(gen), "m_iNumXDots=6\nm_iNumYDots=6\nm_LayWobble=          0.250000000000\nm_eStyle=1\n");
  gen.SetNumXDots(0);
  gen.SetNumYDots(13);
  gen.SetLayWobble(0.6);
  EXPECT_EQ(gen.GetNumXDots(), 1);
  EXPECT_EQ(gen.GetNumYDots(), 12);
  EXPECT_EQ(gen.GetLayWobble(), 0.5);
  gen.SetStyle(2);
  EXPECT_EQ(gen.GetStyle(), 2);
  // An unknown style is refused with a message, and the 2 set before stays.
  gen.SetStyle(3);
  EXPECT_EQ(gen.GetStyle(), 2);
  EXPECT_TRUE(Messages().Contains("RDL:SetGridType (3)"));
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "dots , points , grid ");
}

TEST(RegularDotsLayout, PointsOfBothStyles) {
  CAsRegularDotsLay gen;
  gen.SetNumXDots(1);
  gen.SetNumYDots(1);
  gen.SetLayWobble(0.0);
  std::uint64_t draws = 0;
  auto form = LayOutAlone(gen, &draws);
  ASSERT_EQ(PrimKinds(*form), "P");
  EXPECT_EQ(static_cast<const CGPoint*>(form->GetShape(0))->GetPos(), CVec(0, 0, 0));
  // Two draws are taken for the single point even with no wobble.
  EXPECT_EQ(draws, 2u);

  gen.SetNumXDots(4);
  gen.SetNumYDots(3);
  gen.SetLayWobble(0.5);
  form = LayOutAlone(gen, &draws);
  EXPECT_EQ(form->GetNumPrims(), 12u);
  EXPECT_EQ(draws, 24u);
  gen.SetStyle(2);
  form = LayOutAlone(gen, &draws);
  // Style 2 gives twice the points of style 1 for the same counts: 2 x 4 x 3 = 24, again with two
  // draws each.
  EXPECT_EQ(PrimKinds(*form), std::string(24, 'P'));
  EXPECT_EQ(draws, 48u);
}

TEST(RegularDotsLayout, PinnedFormsForFixedSeeds) {
  CAsRegularDotsLay gen;
  std::string all;
  // The texts of all four seeds are joined before hashing, so a mismatch does not tell which seed
  // changed.
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  EXPECT_EQ(Fnv1a64(all), 0x16de2560735b6cf9u) << std::hex << Fnv1a64(all);
}
