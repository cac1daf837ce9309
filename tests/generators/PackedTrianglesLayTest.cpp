#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/PackedTrianglesLay.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

namespace {

constexpr double T = g_TwoPi;

// The arc from corner a to corner b about the centre, in [0, 2 pi).
double ArcBetween(const CVec& centre, const CVec& a, const CVec& b) {
  double arc = std::atan2(b.y - centre.y, b.x - centre.x) - std::atan2(a.y - centre.y, a.x - centre.x);
  while (arc < 0) arc += T;
  return arc;
}

const std::vector<CVec>& CornersOf(const CTeskLay& form, unsigned i) {
  return static_cast<const CShape*>(form.GetShape(i))->GetPoints();
}

}  // namespace

TEST(PackedTrianglesLayout, RandomizeDrawsCountSizeVariationAndType) {
  CPackedTrianglesLay gen;
  EXPECT_EQ(gen.GetNumTriangles(), 53);
  EXPECT_EQ(gen.GetSize(), 0.15);
  EXPECT_EQ(gen.GetVariation(), 0.125);
  EXPECT_EQ(gen.GetTriangleType(), TT_MIXED);
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(7, 100, 64), kRawLow, kRawHigh, RawForInt(0, 3, 2)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
  EXPECT_EQ(gen.GetNumTriangles(), 64);
  EXPECT_EQ(gen.GetSize(), 0.05);
  EXPECT_EQ(gen.GetVariation(), 0.25);
  EXPECT_EQ(gen.GetTriangleType(), TT_SCALENE);
}

// Each type makes its own arcs between the corners, then the centre (y
// first) and the start angle; Mixed draws the type to use first.
TEST(PackedTrianglesLayout, RandomTriangleArcsAndDrawsByType) {
  struct Case {
    int type;
    std::vector<int> raws;  // the arc draws (and Mixed's type draw), then y, x, start angle
    unsigned draws;
    double arc0, arc1;  // expected arcs from corner 0 to 1 and from 1 to 2
  };
  const double third = T / 3;
  const Case cases[] = {
      {TT_EQUILATERAL, {kRawHigh, kRawLow, kRawLow}, 3, third, third},
      {TT_ISOCELES, {kRawHigh, kRawHigh, kRawLow, kRawLow}, 4, T / 6, T / 6},
      {TT_SCALENE, {kRawLow, kRawHigh, kRawHigh, kRawLow, kRawLow}, 5, T / 20, T / 6},
      {TT_MIXED, {RawForInt(0, 2, 1), kRawLow, kRawHigh, kRawLow, kRawLow}, 5, T / 20, T / 20},
      {TT_MIXED, {RawForInt(0, 2, 0), kRawHigh, kRawLow, kRawLow}, 4, third, third},
      // Any other type keeps arcs of 90 and 180 radians.
      {7, {kRawHigh, kRawLow, kRawLow}, 3, std::fmod(90.0, T), std::fmod(180.0, T)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " draws " << c.draws);
    RandomTestHooks::QueueRawDraws(c.raws);
    RandomTestHooks::ResetDrawCount();
    const CPackedTrianglesLay::Triangle t = CPackedTrianglesLay::RandomTriangle(0.2, c.type);
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    RandomTestHooks::ClearQueuedDraws();
    // The centre drawn y first: the raws give y = 0.5 and x = -0.5 or the
    // reverse; every corner lies 0.2 from it, the first at the start angle 0.
    const bool yHigh = c.raws[c.raws.size() - 3] == kRawHigh;
    const CVec centre(yHigh ? -0.5 : 0.5, yHigh ? 0.5 : -0.5, 0.0);
    for (const CVec& corner : t.corner) EXPECT_NEAR(corner.Dist2D(centre), 0.2, 1e-12);
    EXPECT_NEAR(t.corner[0].x, centre.x + 0.2, 1e-12);
    EXPECT_NEAR(t.corner[0].y, centre.y, 1e-12);
    EXPECT_NEAR(ArcBetween(centre, t.corner[0], t.corner[1]), c.arc0, 1e-9);
    EXPECT_NEAR(ArcBetween(centre, t.corner[1], t.corner[2]), c.arc1, 1e-9);
  }
}

TEST(PackedTrianglesLayout, TriangleShapes) {
  SeedRandom(11);
  for (int i = 0; i < 20; ++i) {
    const auto eq = CPackedTrianglesLay::RandomTriangle(0.1, TT_EQUILATERAL);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(eq.corner[k].Dist2D(eq.corner[(k + 1) % 3]), 0.1 * std::sqrt(3.0), 1e-9);
    const auto iso = CPackedTrianglesLay::RandomTriangle(0.1, TT_ISOCELES);
    EXPECT_NEAR(iso.corner[0].Dist2D(iso.corner[1]), iso.corner[1].Dist2D(iso.corner[2]), 1e-12);
    // A scalene triangle has an arc of at least two thirds of a turn: flat.
    const auto sc = CPackedTrianglesLay::RandomTriangle(0.1, TT_SCALENE);
    double longest = 0;
    for (int k = 0; k < 3; ++k) longest = std::max(longest, sc.corner[k].Dist2D(sc.corner[(k + 1) % 3]));
    // The side under the long arc is the shortest; the other two are at most
    // the chord of a sixth of a turn, 0.1.
    int shortSides = 0;
    for (int k = 0; k < 3; ++k) shortSides += sc.corner[k].Dist2D(sc.corner[(k + 1) % 3]) <= 0.1 + 1e-12 ? 1 : 0;
    EXPECT_GE(shortSides, 2);
    EXPECT_LE(longest, 0.2);
  }
}

// The smallest size the dialog gives throws one batch at that size, and the
// first throw is always kept: every type places triangles.
TEST(PackedTrianglesLayout, OneBatchIsThrownAtTheSmallestSize) {
  for (int type = TT_EQUILATERAL; type <= TT_MIXED; ++type) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", seed " << seed);
      CPackedTrianglesLay gen;
      gen.SetSize(0.05);
      gen.SetNumTriangles(100);
      gen.SetTriangleType(static_cast<TriangleType>(type));
      SeedRandom(seed);
      LaidOut out;
      LayOutCounting(gen, out);
      EXPECT_TRUE(out.result);
      EXPECT_GT(out.form.GetNumPrims(), 0u);
      EXPECT_LE(out.draws, 500u * 6u);
    }
  }
}

// Two batches (sizes 0.06 and 0.0525) of 500 throws, three draws each, when
// the square cannot take all 100 triangles.
TEST(PackedTrianglesLayout, BatchesOfFiveThrowsPerTriangleEveryThrowDrawn) {
  CPackedTrianglesLay gen;
  gen.SetNumTriangles(100);
  gen.SetSize(0.06);
  gen.SetTriangleType(TT_EQUILATERAL);
  SeedRandom(5);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 2u * 500u * 3u);
  EXPECT_GT(out.form.GetNumPrims(), 7u);
  EXPECT_LT(out.form.GetNumPrims(), 100u);
  EXPECT_EQ(PrimKinds(out.form), std::string(out.form.GetNumPrims(), 'S'));

  // With room for every triangle the layout stops at the last one: the first
  // throws are kept.
  gen.SetNumTriangles(7);
  gen.SetSize(0.051);
  SeedRandom(5);
  LaidOut few;
  LayOutCounting(gen, few);
  EXPECT_EQ(few.form.GetNumPrims(), 7u);
  EXPECT_LT(few.draws, 5u * 7u * 3u);
}

// No triangle overlaps another, or a copy of another one square away, for
// the parameters Randomize makes.
TEST(PackedTrianglesLayout, NoTwoTrianglesOverlapAcrossTheSeams) {
  for (int seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(static_cast<std::uint32_t>(seed));
    CPackedTrianglesLay gen;
    gen.Randomize();
    auto form = LayOutAlone(gen);
    ASSERT_LE(form->GetNumPrims(), static_cast<unsigned>(gen.GetNumTriangles()));
    for (unsigned j = 1; j < form->GetNumPrims(); ++j) {
      const auto& later = CornersOf(*form, j);
      ASSERT_EQ(later.size(), 3u);
      for (unsigned i = 0; i < j; ++i) {
        for (int k = -1; k <= 1; ++k) {
          for (int l = -1; l <= 1; ++l) {
            CVec moved[3];
            for (int c = 0; c < 3; ++c) moved[c] = CornersOf(*form, i)[c] + CVec(k, l, 0.0);
            ASSERT_FALSE(TrianglesOverlap(later.data(), moved)) << i << " " << j << " " << k << " " << l;
          }
        }
      }
    }
  }
}

TEST(PackedTrianglesLayout, TheAbortFlagStopsTheLayout) {
  CPackedTrianglesLay gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.draws, 0u);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(PackedTrianglesLayout, PresetKeysAndAbsurdValues) {
  EXPECT_EQ(PresetKeysOf(PresetTextOf(CPackedTrianglesLay())),
            (std::vector<std::string>{"m_Size", "m_iNumTriangles", "m_Variation", "m_eTriangleType"}));
  struct Case {
    const char* text;
    const char* guardedKey;  // null: loads as it stands
  };
  const Case cases[] = {
      {"m_Size=1e300\nm_iNumTriangles=20\nm_Variation=0.1\nm_eTriangleType=0\n", "m_Size"},
      {"m_Size=0.1\nm_iNumTriangles=0\nm_Variation=0.1\nm_eTriangleType=0\n", "m_iNumTriangles"},
      {"m_Size=0.1\nm_iNumTriangles=4294967295\nm_Variation=0.1\nm_eTriangleType=0\n", "m_iNumTriangles"},
      {"m_Size=0.1\nm_iNumTriangles=20\nm_Variation=-1e300\nm_eTriangleType=0\n", "m_Variation"},
      // Larger or more triangles than the dialog gives.
      {"m_Size=0.2500001\nm_iNumTriangles=20\nm_Variation=0.1\nm_eTriangleType=0\n", "m_Size"},
      {"m_Size=0.1\nm_iNumTriangles=101\nm_Variation=0.1\nm_eTriangleType=0\n", "m_iNumTriangles"},
      // Smaller triangles than the dialog gives (a size of 0 or below would
      // lay out nothing).
      {"m_Size=-1\nm_iNumTriangles=3\nm_Variation=-3\nm_eTriangleType=7\n", "m_Size"},
      {"m_Size=0.0499\nm_iNumTriangles=3\nm_Variation=0.1\nm_eTriangleType=0\n", "m_Size"},
      // Fewer triangles and variations past the range: refused like the rest,
      // though the form does not depend on the variation.
      {"m_Size=0.1\nm_iNumTriangles=6\nm_Variation=0.1\nm_eTriangleType=0\n", "m_iNumTriangles"},
      {"m_Size=0.1\nm_iNumTriangles=20\nm_Variation=0.2500001\nm_eTriangleType=0\n", "m_Variation"},
      // A type beyond the range of an int comes to its end, which the reader
      // says; the dialog's ends load as they stand.
      {"m_Size=0.25\nm_iNumTriangles=100\nm_Variation=0.25\nm_eTriangleType=4294967295\n", "m_eTriangleType"},
      {"m_Size=0.05\nm_iNumTriangles=7\nm_Variation=0\nm_eTriangleType=7\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CPackedTrianglesLay gen;
    const std::string log = LoadPresetAndLog(gen, c.text);
    if (c.guardedKey != nullptr) {
      EXPECT_NE(log.find(c.guardedKey), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Preset value"), std::string::npos) << log;
    }
    EXPECT_GE(gen.GetNumTriangles(), 1);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_LE(out.form.GetNumPrims(), static_cast<unsigned>(gen.GetNumTriangles()));
  }
}

// Triangles larger than the dialog gives cost the interpretations that draw
// along an outline its whole length.
TEST(PackedTrianglesLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(CPackedTrianglesLay(), {{"Flamed", {"m_Size=25"}},
                                                                   {"Floral", {"m_Size=25"}},
                                                                   {"Warp Print", {"m_Size=25"}},
                                                                   {"Graphic leaved", {"m_Size=250"}}});
}

TEST(PackedTrianglesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CPackedTrianglesLay());
}

TEST(PackedTrianglesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CPackedTrianglesLay());
  EXPECT_EQ(hash, 0xb67030e134e4f5fbu) << std::hex << hash;
}
