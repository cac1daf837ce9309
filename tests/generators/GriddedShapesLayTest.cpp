/*
 * Checks a layout that puts one randomly picked catalogue shape on each point of a lattice, which
 * is either a plain grid or a diamond with twice as many points. Queued raw numbers tie each draw
 * to the setting or shape it decides, while fixed seeds cover counts and whole forms. The lattice
 * takes all its draws before the first shape takes any, and the expected draw totals rest on that
 * order. Settings are tested both through the setters and through preset text, which treat bad
 * values differently.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/GriddedShapesLay.h"
#include "model/ShapeCatalog.h"
#include "render/Shape.h"

namespace {

// Throws std::bad_cast if the primitive is not a shape; the reference is good only as long as the
// form lives.
const CShape& GriddedFormShape(const CTeskLay& form, unsigned i) { return dynamic_cast<const CShape&>(*form.GetShape(i)); }

}  // namespace

TEST(GriddedShapesLayout, RandomizeDrawsInOrder) {
  CAsGriddedShapesLay gen;
  // Low and high raws reach the ends of each range in turn: size 0.05, size wobble 1, angle minus
  // a half turn, angle wobble 1. The closing coin picks the lattice, tails giving the diamond.
  RandomTestHooks::QueueRawDraws({5, RawForInt(2, 12, 3), RawForInt(2, 12, 12), kRawLow, kRawHigh, kRawLow, kRawHigh,
                                  kRawCoinFalse});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 8u);
  EXPECT_EQ(gen.GetNumX(), 3);
  EXPECT_EQ(gen.GetNumY(), 12);
  EXPECT_EQ(gen.GetLaySize(), 0.05);
  EXPECT_EQ(gen.GetLaySizeWobble(), 1.0);
  EXPECT_EQ(gen.GetLayAngle(), -g_Pi);
  EXPECT_EQ(gen.GetLayAngleWobble(), 1.0);
  EXPECT_EQ(gen.GetGridType(), CAsGriddedShapesLay::kDiamond);
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 0, kRawCoinTrue});
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(gen.GetGridType(), CAsGriddedShapesLay::kGrid);
}

TEST(GriddedShapesLayout, ShapeSizesAndAngleDrawnPerPositionInOrder) {
  ASSERT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
  CAsGriddedShapesLay gen;
  gen.SetNumX(2);
  gen.SetNumY(2);
  gen.SetLaySize(0.2);
  gen.SetLaySizeWobble(0.5);
  gen.SetLayAngle(0.0);
  gen.SetLayAngleWobble(1.0);
  // The lattice: a column draw per column and two per point (10), then per
  // position the shape index, the x size, the y size and the angle.
  std::vector<int> raws(10, 16384);
  const int shapes[4] = {2, 0, 1, 2};
  // Four numbers go to each position, so 10 + 4 x 4 = 26 draws in all. Shape 2 is picked twice, as
  // nothing stops a repeat.
  for (int k : shapes) {
    raws.push_back(RawForInt(0, 2, k));
    raws.push_back(kRawLow);
    raws.push_back(kRawHigh);
    raws.push_back(kRawLow);
  }
  RandomTestHooks::QueueRawDraws(raws);
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 26u);
  ASSERT_EQ(PrimKinds(out.form), "SSSS");
  // The points run up a column before moving to the next, so y changes fastest; the picks above
  // are matched to positions in this order.
  const CVec centres[4] = {{-0.25, -0.25, 0}, {-0.25, 0.25, 0}, {0.25, -0.25, 0}, {0.25, 0.25, 0}};
  for (unsigned i = 0; i < 4; ++i) {
    const CShape& s = GriddedFormShape(out.form, i);
    const CShape& source = *g_ShapeCatalog.Get(static_cast<unsigned>(shapes[i]));
    EXPECT_STREQ(s.GetName(), source.GetName());
    // x shrunk by half, y grown by half; the angle drawn at its lowest is a
    // half turn, which maps each point p of the source to c - (sx px, sy py).
    ASSERT_EQ(s.GetNumPoints(), source.GetNumPoints());
    // Every seventh point is enough, since one scale and one turn apply to the whole shape. The
    // factors are 0.2 x 0.5 = 0.1 across and 0.2 x 1.5 = 0.3 up.
    for (unsigned p = 0; p < s.GetNumPoints(); p += 7) {
      EXPECT_NEAR(s.GetPointAtIndex(p).x, centres[i].x - 0.1 * source.GetPointAtIndex(p).x, 1e-9) << i;
      EXPECT_NEAR(s.GetPointAtIndex(p).y, centres[i].y - 0.3 * source.GetPointAtIndex(p).y, 1e-9) << i;
    }
  }
}

TEST(GriddedShapesLayout, LatticesAndDrawCounts) {
  struct Case {
    int gridType;
    unsigned shapes;
    std::uint64_t draws;
  };
  // Grid 3 x 2: 3 + 2 x 6 lattice draws; diamond: two per cell of the
  // 12-cell chequer; then four per shape.
  for (const Case& c : {Case{CAsGriddedShapesLay::kGrid, 6u, 15 + 24u}, Case{CAsGriddedShapesLay::kDiamond, 12u, 24 + 48u},
                        Case{5, 12u, 24 + 48u}}) {
    // The settings come from preset text so that type 5 reaches the layout, where it gives the
    // diamond; the setter sends unknown types to 1 instead.
    auto gen = LoadedLayGen(21, "m_iNumX=3\nm_iNumY=2\nm_LaySize=0.1\nm_LaySizeWobble=0\nm_LayAngle=0\n"
                                "m_LayAngleWobble=0\nm_eGridType=" + std::to_string(c.gridType) + "\n");
    SeedRandom(3);
    LaidOut out;
    LayOutCounting(*gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(PrimKinds(out.form), std::string(c.shapes, 'S')) << c.gridType;
    // Wobbles of zero still use their draws: the grid takes 15 + 4 x 6 = 39 and the diamond 24 + 4
    // x 12 = 72.
    EXPECT_EQ(out.draws, c.draws) << c.gridType;
    // No size variation: every shape is scaled alike in x and y.
    for (unsigned i = 0; i < out.form.GetNumPrims(); ++i) {
      const CShape& s = GriddedFormShape(out.form, i);
      // The seed decides which shape is picked, so the source is looked up by the name the placed
      // shape carries.
      const CShape& source = *g_ShapeCatalog.GetShapePtrFromName(s.GetName());
      const CVec size = s.GetSize();
      const CVec sourceSize = source.GetSize();
      EXPECT_NEAR(size.x, 0.1 * sourceSize.x, 1e-12);
      EXPECT_NEAR(size.y, 0.1 * sourceSize.y, 1e-12);
    }
  }
}

TEST(GriddedShapesLayout, DefaultsSettersKeywordsAndPreset) {
  CAsGriddedShapesLay gen;
  EXPECT_EQ(gen.GetNumX(), 7);
  EXPECT_EQ(gen.GetNumY(), 7);
  EXPECT_EQ(gen.GetLaySize(), 0.15);
  EXPECT_EQ(gen.GetLaySizeWobble(), 0.5);
  EXPECT_EQ(gen.GetLayAngle(), 0.0);
  EXPECT_EQ(gen.GetLayAngleWobble(), 0.5);
  EXPECT_EQ(gen.GetGridType(), 1);
  gen.SetNumX(1);
  gen.SetNumY(13);
  gen.SetLaySize(0.3);
  gen.SetLaySizeWobble(-1);
  // Angles are in radians here, and 4.0 stops at pi rather than wrapping to a negative angle.
  gen.SetLayAngle(4.0);
  gen.SetLayAngleWobble(2.0);
  EXPECT_EQ(gen.GetNumX(), 2);
  EXPECT_EQ(gen.GetNumY(), 12);
  EXPECT_EQ(gen.GetLaySize(), 0.25);
  EXPECT_EQ(gen.GetLaySizeWobble(), 0.0);
  EXPECT_EQ(gen.GetLayAngle(), g_Pi);
  EXPECT_EQ(gen.GetLayAngleWobble(), 1.0);
  // Type 3 goes to 1, not to the nearer 2: an unknown type falls back and is not clamped.
  for (int t : {0, 3, -1}) {
    gen.SetGridType(t);
    EXPECT_EQ(gen.GetGridType(), 1) << t;
  }
  gen.SetGridType(2);
  EXPECT_EQ(gen.GetGridType(), 2);
  // The text starts non-empty to show that the call replaces it, here with nothing, rather than
  // adding to it.
  std::string words = "x";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumX", "m_iNumY", "m_LaySize", "m_LaySizeWobble", "m_LayAngle",
                                      "m_LayAngleWobble", "m_eGridType"}));
}

TEST(GriddedShapesLayout, AbsurdPresetValuesTakeTheDefaults) {
  // "1e300" is not a whole number: it is damaged and reads as the default.
  struct Case {
    const char* v;
    int count;
  };
  for (const auto& [v, count] : {Case{"0", 7}, Case{"-1", 7}, Case{"4294967295", 7}, Case{"nan", 7}, Case{"1e300", 7}}) {
    CAsGriddedShapesLay gen;
    // The grid type stays a valid 2, so the diamond's count can be foretold: 2 x 7 x 7 = 98
    // shapes.
    const std::string text = std::string("m_iNumX=") + v + "\nm_iNumY=" + v + "\nm_LaySize=" + v +
                             "\nm_LaySizeWobble=" + v + "\nm_LayAngle=" + v + "\nm_LayAngleWobble=" + v +
                             "\nm_eGridType=2\n";
    LoadPresetAndLog(gen, text);
    EXPECT_EQ(gen.GetNumX(), count) << v;
    EXPECT_EQ(gen.GetNumY(), count) << v;
    // Depending on the text, a bad size or wobble reads as its default or as 0, and both must
    // still lay out a full form.
    EXPECT_TRUE(gen.GetLaySize() == 0.15 || gen.GetLaySize() == 0.0) << v;
    EXPECT_TRUE(gen.GetLaySizeWobble() == 0.5 || gen.GetLaySizeWobble() == 0.0) << v;
    EXPECT_TRUE(std::isfinite(gen.GetLayAngle())) << v;
    SeedRandom(1);
    bool ok = false;
    auto form = LayOutAlone(gen, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(form->GetNumPrims(), 2u * count * count) << v;
  }
  // A missing key reads 0, which the count guard refuses.
  auto gen = LoadedLayGen(21, "");
  EXPECT_EQ(dynamic_cast<CAsGriddedShapesLay&>(*gen).GetNumX(), 7);
}

TEST(GriddedShapesLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsGriddedShapesLay()); }

TEST(GriddedShapesLayout, PinnedFormsForFixedSeeds) {
  // The picks depend on how many shapes the catalogue holds, so the hash stands only for these
  // three.
  ASSERT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
  const std::uint64_t hash = PinnedFormsHash(CAsGriddedShapesLay());
  EXPECT_EQ(hash, 0x5744e22ba70ae49bu) << std::hex << hash;
}
