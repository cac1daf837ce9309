#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/KompositionLay.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Shape.h"

namespace {

CKompositionLay Grid(int h, int v, int triangles, int lines) {
  CKompositionLay gen;
  gen.SetNumHCells(h);
  gen.SetNumVCells(v);
  gen.SetNumTriangles(triangles);
  gen.SetNumLines(lines);
  return gen;
}

bool OnLattice(double value, int cells) {
  const double k = (value + 0.5) * cells;
  return std::fabs(k - std::round(k)) < 1e-9;
}

}  // namespace

TEST(KompositionLayout, RandomizeRedrawsCountsUntilThereAreSixItems) {
  CKompositionLay gen;
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh,             //
                                  RawForInt(0, 30, 2), RawForInt(0, 30, 3),  // 5: again
                                  RawForInt(0, 30, 6), kRawLow});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetNumHCells(), 2);
  EXPECT_EQ(gen.GetNumVCells(), 10);
  EXPECT_EQ(gen.GetNumTriangles(), 6);
  EXPECT_EQ(gen.GetNumLines(), 0);
}

TEST(KompositionLayout, ItemsAlternateAndTakeTheirDrawsInOrder) {
  auto gen = Grid(2, 2, 1, 2);
  // Triangle: cell A (1, 0), cell B (1, 0); corners 0, 0 (too close: three
  // draws wasted), then 0, 1 of A and 2 of B. Line: A must be one of the
  // three unused cells: (1, 1) is refused (used), (0, 1) taken; B (0, 0);
  // corners 2 of A and 0 of B. The last line: the least used are (1, 1) and
  // the line's cells; (1, 1) is picked twice and its corners 0 and 0 are
  // refused once.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, kRawLow,              // A, B
                                  kRawLow, kRawLow, kRawLow,                         // refused
                                  kRawLow, RawForInt(0, 3, 1), RawForInt(0, 3, 2),   // triangle
                                  kRawHigh, kRawLow, kRawLow, kRawHigh, kRawLow, kRawLow,  // A refused, A, B
                                  RawForInt(0, 3, 2), kRawLow,                       // line
                                  kRawHigh, kRawHigh, kRawHigh, kRawHigh,            // A, B
                                  kRawLow, kRawLow, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(*gen.Clone(), out);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(out.draws, 26u);
  ASSERT_EQ(PrimKinds(out.form), "SLL");
  const VecList_t& t = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  EXPECT_XY(t[0], 0.0, -0.5);
  EXPECT_XY(t[1], 0.5, -0.5);
  EXPECT_XY(t[2], 0.5, 0.0);
  const auto* line = static_cast<const CGLine*>(out.form.GetShape(1));
  EXPECT_XY(line->GetStart(), 0.0, 0.5);
  EXPECT_XY(line->GetEnd(), -0.5, -0.5);
  const auto* last = static_cast<const CGLine*>(out.form.GetShape(2));
  EXPECT_XY(last->GetStart(), 0.0, 0.0);
  EXPECT_XY(last->GetEnd(), 0.0, 0.5);
}

TEST(KompositionLayout, EveryCornerOnTheLatticeAndTheRestOfTheLongerKindLast) {
  struct Case {
    int h, v, triangles, lines;
    const char* kinds;
  };
  const Case cases[] = {{2, 2, 3, 1, "SLSS"}, {3, 7, 1, 3, "SLLL"}, {2, 3, 0, 0, ""}};
  for (const Case& c : cases) {
    auto gen = Grid(c.h, c.v, c.triangles, c.lines);
    SeedRandom(4);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_EQ(PrimKinds(out.form), c.kinds);
    if (c.triangles + c.lines == 0) {
      EXPECT_EQ(out.draws, 0u);
    }
    for (unsigned i = 0; i < out.form.GetNumPrims(); ++i) {
      const CGrafPrim* prim = out.form.GetShape(i);
      VecList_t points;
      if (prim->GetType() == kGrafShape) {
        points = static_cast<const CShape*>(prim)->GetPoints();
        EXPECT_GE(TriangleArea(points.data()), CKompositionLay::kMinArea);
      } else {
        const auto* line = static_cast<const CGLine*>(prim);
        points = {line->GetStart(), line->GetEnd()};
        EXPECT_GE(points[0].Dist2D(points[1]), CKompositionLay::kMinCornerDist);
      }
      for (const CVec& p : points) {
        EXPECT_TRUE(OnLattice(p.x, c.h) && OnLattice(p.y, c.v)) << p.x << " " << p.y;
      }
    }
  }
}

// A fine grid can leave a triangle's two cells the same cell, too small for
// any triangle: the cells are picked again after a thousand failed tries.
TEST(KompositionLayout, TenByTenGridEnds) {
  for (int seed = 1; seed <= 10; ++seed) {
    auto gen = Grid(10, 10, 30, 30);
    SeedRandom(static_cast<std::uint32_t>(seed));
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.form.GetNumPrims(), 60u) << seed;
  }
}

TEST(KompositionLayout, AFailedPairCountsAsUsedAndIsPickedAgain) {
  // Both cells the corner cell of a 10 by 10 grid, and every try's three
  // corners its first: a thousand tries of three draws, then two new cells,
  // of which the corner cell can no longer be one.
  auto gen = Grid(10, 10, 1, 0);
  std::vector<int> raw(4 + 3 * CKompositionLay::kMaxCornerTries, kRawLow);
  raw.insert(raw.end(), {kRawLow, kRawLow,    // (0, 0) is used now: refused
                         kRawHigh, kRawHigh,  // A (9, 9)
                         kRawLow, kRawHigh,   // B (0, 9)
                         kRawLow, kRawHigh, kRawLow});
  RandomTestHooks::QueueRawDraws(raw);
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, raw.size());
  ASSERT_EQ(PrimKinds(out.form), "S");
  const VecList_t& t = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  EXPECT_XY(t[0], 0.4, 0.4);
  EXPECT_XY(t[1], 0.4, 0.5);
  EXPECT_XY(t[2], -0.5, 0.4);
}

TEST(KompositionLayout, DefaultsClampsPresetOrderAndGuards) {
  CKompositionLay gen;
  EXPECT_EQ(gen.GetNumHCells(), 6);
  EXPECT_EQ(gen.GetNumVCells(), 6);
  EXPECT_EQ(gen.GetNumTriangles(), 50);
  EXPECT_EQ(gen.GetNumLines(), 50);
  gen = Grid(1, 11, -1, 101);
  EXPECT_EQ(gen.GetNumHCells(), 2);
  EXPECT_EQ(gen.GetNumVCells(), 10);
  EXPECT_EQ(gen.GetNumTriangles(), 0);
  EXPECT_EQ(gen.GetNumLines(), 100);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumHCells", "m_iNumVCells", "m_iNumTriangles", "m_iNumLines"}));

  CKompositionLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_iNumHCells=0\nm_iNumVCells=4294967295\nm_iNumTriangles=1000000\n");
  EXPECT_EQ(loaded.GetNumHCells(), 6);
  EXPECT_EQ(loaded.GetNumVCells(), 6);
  EXPECT_EQ(loaded.GetNumTriangles(), 50);
  EXPECT_EQ(loaded.GetNumLines(), 0);
  for (const char* key : {"m_iNumHCells", "m_iNumVCells", "m_iNumTriangles"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  // A single cell still holds triangles.
  auto one = LoadedLayGen(50, "m_iNumHCells=1\nm_iNumVCells=1\nm_iNumTriangles=3\nm_iNumLines=3\n");
  SeedRandom(2);
  EXPECT_EQ(PrimKinds(*LayOutAlone(*one)), "SLSLSL");
}

TEST(KompositionLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CKompositionLay()); }

TEST(KompositionLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CKompositionLay());
  EXPECT_EQ(hash, 0x698b578b4f61ff7eu) << std::hex << hash;
}
