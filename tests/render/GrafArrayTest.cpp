/*
 * Checks the point lattices CRectGrafArray and CDiamondGrafArray, the factory
 * CreateDiamondGrafArray that sizes a diamond lattice for a shape, and the dot rings of
 * CDiskOfDots. Besides positions, many tests count the random draws a constructor takes, since one
 * draw more or less shifts the random numbers that follow it. Exact shifts are tested by queueing
 * raw draws, whole layouts by seeding the generator and comparing a hash. Refused input is
 * followed through two channels, the message list and the log, and the tests fix which of them
 * each refusal uses.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "render/GrafArray.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"

namespace {

using GrafArray = PrimTest;

const double kUnitSquare[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};

// HashXY takes points, so each dot becomes two of them: its centre, then its radius carried as an
// x value. Without the second point a change in dot sizes alone would go unnoticed.
std::uint64_t HashDots(const CDiskOfDots& disk) {
  std::vector<CVec> points;
  for (unsigned i = 0; i < disk.GetNumDots(); ++i) {
    DiskDot d = disk.GetDotAt(i);
    points.push_back(d.m_Centre);
    points.emplace_back(d.m_Radius, 0, 0);
  }
  return HashXY(points);
}

// The reduction of columns x rows to a bound, step by step.
void ReduceStepByStep(long long& e, long long& f, long long maxCount) {
  // The longer side loses one per turn, and equal sides shrink together. Example with 5 x 3 and a
  // bound of 8: 15 is too many, then 4 x 3 = 12, 3 x 3 = 9 and 2 x 2 = 4, which stops. The result
  // can therefore lie well below the bound.
  while (e * f > maxCount) {
    if (e == f) {
      --e;
      --f;
    } else if (e > f) {
      --e;
    } else {
      --f;
    }
  }
}

// Counts columns by exact equality of x, so it is meaningful only for arrays built without jitter,
// where the points of a column share one x value.
std::size_t DistinctX(const CGrafArray& a) {
  std::set<double> xs;
  for (const CVec& p : a.GetPoints()) xs.insert(p.x);
  return xs.size();
}
std::size_t DistinctY(const CGrafArray& a) {
  std::set<double> ys;
  for (const CVec& p : a.GetPoints()) ys.insert(p.y);
  return ys.size();
}

}  // namespace

TEST_F(GrafArray, RectArrayWithoutJitterGivesCellCentresColumnByColumn) {
  std::uint64_t draws = 0;
  std::unique_ptr<CRectGrafArray> a;
  draws = DrawsOf([&] { a = std::make_unique<CRectGrafArray>(3, 2, g_LayoutMin, g_LayoutMax, 0.0); });
  // One draw for each of the 3 columns and two for each of the 6 points. They are taken even
  // though a randomness of 0 leaves them without effect.
  EXPECT_EQ(draws, 3u + 12u);
  ASSERT_EQ(a->GetNumPoints(), 6u);
  // Cells are 1/3 wide and 1/2 high, and y runs fastest within a column.
  const double expected[6][2] = {{-1.0 / 3, -0.25}, {-1.0 / 3, 0.25}, {0, -0.25},
                                 {0, 0.25},         {1.0 / 3, -0.25}, {1.0 / 3, 0.25}};
  // Thirds have no exact binary form, hence a tolerance here where the diamond test can compare
  // exactly.
  for (unsigned i = 0; i < 6; ++i) EXPECT_VEC_NEAR(a->GetPointAtIndex(i), expected[i][0], expected[i][1], 1e-15);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(GrafArray, RectArrayDrawsColumnShiftThenXThenY) {
  // Column shift +hx, point x shift -hx (doubled), point y shift +hy (doubled).
  RandomTestHooks::QueueRawDraws({32767, 0, 32767});
  CRectGrafArray a(1, 1, CVec(0, 0, 0), CVec(1, 1, 0), 1.0);
  ASSERT_EQ(a.GetNumPoints(), 1u);
  // The cell centre is (0.5, 0.5) with hx = hy = 0.5. So x = 0.5 + 0.5 - 1 = 0 and y = 0.5 + 1 =
  // 1.5, which lies outside the area: jitter is not clamped to it.
  EXPECT_EQ(a.GetPointAtIndex(0), CVec(0, 1.5, 0));
}

TEST_F(GrafArray, DiamondArrayUsesTheOddCellsOfTheDoubledLattice) {
  std::unique_ptr<CDiamondGrafArray> a;
  EXPECT_EQ(DrawsOf([&] { a = std::make_unique<CDiamondGrafArray>(2, 2, g_LayoutMin, g_LayoutMax, 0, nullptr, 0); }),
            16u);
  ASSERT_EQ(a->GetNumPoints(), 8u);
  // The 2 x 2 request becomes a lattice of 4 x 4 cells, 0.25 wide each. Only cells whose column
  // and row indices add up to an odd number hold a point: column 0 uses rows 1 and 3, column 1
  // uses rows 0 and 2. That leaves 8 points, and with two draws each the 16 draws above.
  const double expected[8][2] = {{-0.375, -0.125}, {-0.375, 0.375}, {-0.125, -0.375}, {-0.125, 0.125},
                                 {0.125, -0.125},  {0.125, 0.375},  {0.375, -0.375},  {0.375, 0.125}};
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(a->GetPointAtIndex(i), CVec(expected[i][0], expected[i][1], 0)) << i;

  // x then y, each shift doubled: +hx and -hy with hx = hy = 0.125.
  RandomTestHooks::QueueRawDraws({32767, 0});
  CDiamondGrafArray b(2, 2, g_LayoutMin, g_LayoutMax, 1, nullptr, 0);
  // Point 0 starts at (-0.375, -0.125); adding 0.25 to x and taking 0.25 from y gives this
  // position.
  EXPECT_EQ(b.GetPointAtIndex(0), CVec(-0.125, -0.375, 0));
}

TEST_F(GrafArray, DiamondArrayKeepsPointsInsideTheShapeButDrawsForEveryCell) {
  CShape disk = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.3, 40, 0);
  std::unique_ptr<CDiamondGrafArray> a;
  // 2 x 5 x 5 = 50 candidate points at two draws each. Points the disk rejects use up their draws
  // too, so the random sequence afterwards does not depend on the shape.
  EXPECT_EQ(DrawsOf([&] { a = std::make_unique<CDiamondGrafArray>(5, 5, g_LayoutMin, g_LayoutMax, 0.5, &disk, 0.05); }),
            100u);
  EXPECT_GT(a->GetNumPoints(), 0u);
  EXPECT_LT(a->GetNumPoints(), 50u);
  // The stored positions already include the jitter, so it is the shifted point that has to pass
  // the margin test.
  for (const CVec& p : a->GetPoints()) EXPECT_TRUE(disk.IsPointInside(p, 0.05));
}

TEST_F(GrafArray, BadCountsAndAreasGiveNoPointsAndNoDraws) {
  // The strings are the messages expected from each class. Null means that only the number of
  // messages is checked, as the printed form of a NaN can vary between runtimes.
  struct Case {
    unsigned nx, ny;
    CVec a, b;
    const char* rect;
    const char* diamond;
  };
  // The counts are printed as signed numbers, so 4294967295 appears as -1. Multiplied in 32 bits,
  // that pair would wrap round to 1 and pass for a valid count.
  const Case cases[] = {
      {0, 2, g_LayoutMin, g_LayoutMax, "CRectGrafArray(0 2) NumPoints error", "CDiamondGrafArray(0 2)\nNumPoints error"},
      {3, 0, g_LayoutMin, g_LayoutMax, "CRectGrafArray(3 0) NumPoints error", "CDiamondGrafArray(3 0)\nNumPoints error"},
      // Far too many points: refused before anything is allocated.
      {100000, 100000, g_LayoutMin, g_LayoutMax, "CRectGrafArray(100000 100000) NumPoints error",
       "CDiamondGrafArray(100000 100000)\nNumPoints error"},
      {4294967295u, 4294967295u, g_LayoutMin, g_LayoutMax, "CRectGrafArray(-1 -1) NumPoints error",
       "CDiamondGrafArray(-1 -1)\nNumPoints error"},
      {2, 2, CVec(0, 0, 0), CVec(0, 1, 0), "CRectGrafArray( 0.000  1.000) Extents error",
       "CRectGrafArray( 0.000  1.000) Extents error"},
      {2, 2, CVec(0, 1, 0), CVec(1, 0, 0), "CRectGrafArray( 1.000 -1.000) Extents error",
       "CRectGrafArray( 1.000 -1.000) Extents error"},
      {2, 2, CVec(0, 0, 0), CVec(kNaN, 1, 0), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    std::unique_ptr<CGrafArray> rect;
    std::unique_ptr<CGrafArray> diamond;
    EXPECT_EQ(DrawsOf([&] { rect = std::make_unique<CRectGrafArray>(c.nx, c.ny, c.a, c.b, 0.5); }), 0u);
    EXPECT_EQ(DrawsOf([&] { diamond = std::make_unique<CDiamondGrafArray>(c.nx, c.ny, c.a, c.b, 0.5, nullptr, 0); }),
              0u);
    EXPECT_EQ(rect->GetNumPoints(), 0u);
    EXPECT_EQ(diamond->GetNumPoints(), 0u);
    // The rectangular array is built first, so its message comes first. The assertion ends the
    // test before a shorter list could be indexed.
    ASSERT_EQ(Messages().Texts().size(), 2u);
    if (c.rect != nullptr) {
      EXPECT_EQ(Messages().Texts()[0], c.rect);
      EXPECT_EQ(Messages().Texts()[1], c.diamond);
    }
  }
}

TEST_F(GrafArray, BuildingStopsAfterThePointDuringWhichTheDrawingWasStopped) {
  // The flag is set before building starts, yet one point is still finished: column shift, x and y
  // make 3 draws for the rectangle, x and y make 2 for the diamond.
  g_bAbort = true;
  std::unique_ptr<CGrafArray> rect;
  std::unique_ptr<CGrafArray> diamond;
  EXPECT_EQ(DrawsOf([&] { rect = std::make_unique<CRectGrafArray>(4, 4, g_LayoutMin, g_LayoutMax, 0.5); }), 3u);
  EXPECT_EQ(DrawsOf([&] { diamond = std::make_unique<CDiamondGrafArray>(4, 4, g_LayoutMin, g_LayoutMax, 0.5, nullptr, 0); }),
            2u);
  EXPECT_EQ(rect->GetNumPoints(), 1u);
  EXPECT_EQ(diamond->GetNumPoints(), 1u);
}

TEST_F(GrafArray, PointOutOfRangeIsReportedAndGivesTheSharedZero) {
  CRectGrafArray a(1, 1, g_LayoutMin, g_LayoutMax, 0);
  // Compares addresses, not values: the fallback has to be the shared vector itself.
  EXPECT_EQ(&a.GetPointAtIndex(1), &g_ZeroVec);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"CGrafArray::GetPointAtIndex (1) out of range"});
  CGrafArray empty(g_LayoutMin, g_LayoutMax, 0.3);
  EXPECT_EQ(empty.GetNumPoints(), 0u);
  EXPECT_EQ(empty.GetRandomness(), 0.3);
}

TEST_F(GrafArray, JitteredArraysArePinned) {
  // Each block seeds the generator afresh, so a changed layout in one does not disturb the hashes
  // of the others. A change in the number or order of draws, or in the rounding of the arithmetic,
  // can alter a hash.
  SeedRandom(1);
  CRectGrafArray rect(7, 5, g_LayoutMin, g_LayoutMax, 0.6);
  EXPECT_EQ(rect.GetNumPoints(), 35u);
  EXPECT_EQ(HashXY(rect.GetPoints()), 8869160810327561653u);

  SeedRandom(2);
  CDiamondGrafArray diamond(6, 4, CVec(-0.3, -0.2, 0), CVec(0.4, 0.5, 0), 0.4, nullptr, 0);
  EXPECT_EQ(diamond.GetNumPoints(), 48u);
  EXPECT_EQ(HashXY(diamond.GetPoints()), 8406131476005631529u);

  SeedRandom(3);
  CShape disk = CShape::CShapeRegularPolygon(CVec(0.05, 0, 0), 0.4, 30, 0);
  CDiamondGrafArray clipped(8, 8, g_LayoutMin, g_LayoutMax, 0.8, &disk, 0.02);
  EXPECT_EQ(HashXY(clipped.GetPoints()), 2155083318011637619u);

  SeedRandom(4);
  std::unique_ptr<CDiamondGrafArray> sized = CreateDiamondGrafArray(&disk, 0.04, 0.01, 0.5, 40);
  ASSERT_TRUE(sized);
  EXPECT_EQ(HashXY(sized->GetPoints()), 9718020841271085619u);
}

TEST_F(GrafArray, CreateDiamondRefusesBadArguments) {
  CShape square = CShape::CShapeFromVex(kUnitSquare, 4, nullptr);
  EXPECT_EQ(DrawsOf([&] {
              EXPECT_FALSE(CreateDiamondGrafArray(&square, 0, 0, 0, 10));
              EXPECT_FALSE(CreateDiamondGrafArray(&square, kNaN, 0, 0, 10));
              EXPECT_FALSE(CreateDiamondGrafArray(nullptr, 0.1, 0, 0, 10));
              EXPECT_FALSE(CreateDiamondGrafArray(&square, 0.1, -0.01, 0, 10));
              EXPECT_FALSE(CreateDiamondGrafArray(&square, 0.1, 0, 0, 0));
              EXPECT_FALSE(CreateDiamondGrafArray(&square, 0.1, 0, 0, -5));
              // An object larger than half the box: no estimate at all.
              EXPECT_FALSE(CreateDiamondGrafArray(&square, 0.5, 0, 0, 10));
            }),
            0u);
  EXPECT_TRUE(log.Has("CDGA Bad Object Radius:  0.000"));
  EXPECT_TRUE(log.Has("CDGA Bad Object Radius:    nan") || log.Has("CDGA Bad Object Radius: nan"));
  EXPECT_TRUE(log.Has("CDGA Bad Shape Pointer: 0"));
  EXPECT_TRUE(log.Has("CDGA Bad Inside Margin: -0.010"));
  // Only four of the seven refusals are logged. The bounds 0 and -5 and the oversized object
  // return null silently.
  EXPECT_EQ(log.Count("CDGA"), 4);
  EXPECT_TRUE(Messages().Texts().empty());

  // A thin strip: enough objects, but no row.
  const double strip[4][2] = {{0, 0}, {1, 0}, {1, 0.01}, {0, 0.01}};
  CShape thin = CShape::CShapeFromVex(strip, 4, nullptr);
  // Half the area over the dot area is 0.005 / 0.000314, or 15 objects. Shared out by side length
  // that makes 14 columns but 15 x 0.01 / 1.01 = 0 rows.
  EXPECT_FALSE(CreateDiamondGrafArray(&thin, 0.01, 0, 0, 100));
}

TEST_F(GrafArray, CreateDiamondCutsTheLatticeToTheBound) {
  CShape square = CShape::CShapeFromVex(kUnitSquare, 4, nullptr);
  // maxCount 1: one column and one row, a lattice of 2 x 2 cells with two points.
  std::unique_ptr<CDiamondGrafArray> one;
  // Two points at two draws each.
  EXPECT_EQ(DrawsOf([&] { one = CreateDiamondGrafArray(&square, 0.05, 0, 0, 1); }), 4u);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->GetNumPoints(), 2u);
  EXPECT_EQ(one->GetPointAtIndex(0), CVec(-0.25, 0.25, 0));
  EXPECT_EQ(one->GetPointAtIndex(1), CVec(0.25, -0.25, 0));

  // The columns and rows match the step-by-step reduction for boxes of
  // several proportions and every bound up to 60.
  const double boxes[][2] = {{1, 0.25}, {0.3, 0.9}, {0.6, 0.6}};
  for (const auto& box : boxes) {
    const double vex[4][2] = {{0, 0}, {box[0], 0}, {box[0], box[1]}, {0, box[1]}};
    CShape rect = CShape::CShapeFromVex(vex, 4, nullptr);
    double radius = 0.02;
    // Half the box area divided by the area of one object, truncated. For the 1 x 0.25 box this is
    // 0.125 / 0.001257, so 99.
    long long c = static_cast<long long>((box[0] * box[1] / 2) / (radius * radius * 3.14159265359));
    for (int maxCount = 1; maxCount <= 60; ++maxCount) {
      // The estimate is split in proportion to the sides, so e + f, not e * f, is close to c. For
      // c = 99 the split is 79 and 19, whose product 1501 is far above the bounds tried here, and
      // the reduction brings it down to 7 x 7 for a bound of 60.
      long long e = static_cast<long long>(c * box[0] / (box[0] + box[1]));
      long long f = static_cast<long long>(c * box[1] / (box[0] + box[1]));
      ReduceStepByStep(e, f, maxCount);
      std::unique_ptr<CDiamondGrafArray> a = CreateDiamondGrafArray(&rect, radius, 0, 0, maxCount);
      ASSERT_TRUE(a);
      EXPECT_EQ(DistinctX(*a), static_cast<std::size_t>(2 * e)) << box[0] << " " << maxCount;
      EXPECT_EQ(DistinctY(*a), static_cast<std::size_t>(2 * f)) << box[0] << " " << maxCount;
      // The shape fills its own box and the margin is 0, so clipping removes nothing and the full
      // count remains.
      EXPECT_EQ(a->GetNumPoints(), static_cast<unsigned>(2 * e * f));
    }
  }
}

TEST_F(GrafArray, CreateDiamondWithATinyRadiusNeitherOverflowsNorHangs) {
  CShape square = CShape::CShapeFromVex(kUnitSquare, 4, nullptr);
  // The estimate is far beyond any integer; the bound decides. 46340 x 46340
  // cells are more than an array makes: refused as a count error.
  std::unique_ptr<CDiamondGrafArray> a = CreateDiamondGrafArray(&square, 1e-200, 0, 0, INT_MAX);
  // Unlike the refusals that return null, this one returns an array without points, so a null
  // check alone does not show that there is something to draw.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetNumPoints(), 0u);
  // 46340 squared is 2147395600, just under INT_MAX, while 46341 squared is above it.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"CDiamondGrafArray(46340 46340)\nNumPoints error"});

  std::unique_ptr<CDiamondGrafArray> b = CreateDiamondGrafArray(&square, 1e-200, 0, 0, 50);
  ASSERT_TRUE(b);
  // 7 x 7 = 49 fits the bound of 50 and 8 x 8 = 64 does not. The bound limits columns times rows,
  // so the number of points is twice that product.
  EXPECT_EQ(b->GetNumPoints(), 2u * 7 * 7);
}

TEST_F(GrafArray, DiskOfDotsRings) {
  // R below the two dot radii: one dot, no draw.
  std::unique_ptr<CDiskOfDots> single;
  EXPECT_EQ(DrawsOf([&] { single = std::make_unique<CDiskOfDots>(CVec(0.1, 0.2, 0), 0.04, 0.02, 0.03, 1, 1); }), 0u);
  ASSERT_EQ(single->GetNumDots(), 1u);
  EXPECT_EQ(single->GetDotAt(0).m_Centre, CVec(0.1, 0.2, 0));
  EXPECT_EQ(single->GetDotAt(0).m_Radius, 0.02);

  // Two rings: the centre dot, ring 0 (one dot at the centre, after its
  // draw) and ring 1 of 10 dots starting at the drawn angle.
  RandomTestHooks::QueueRawDraws({16000, 0});
  std::unique_ptr<CDiskOfDots> two;
  EXPECT_EQ(DrawsOf([&] { two = std::make_unique<CDiskOfDots>(CVec(0, 0, 0), 0.1, 0.02, 0.03, 1, 1); }), 2u);
  ASSERT_EQ(two->GetNumDots(), 12u);
  EXPECT_EQ(two->GetDotAt(0).m_Centre, CVec());
  EXPECT_EQ(two->GetDotAt(1).m_Centre, CVec());
  EXPECT_EQ(two->GetDotAt(1).m_Radius, 0.02);
  EXPECT_VEC_NEAR(two->GetDotAt(2).m_Centre, 0, -0.1, 1e-12);
  EXPECT_EQ(two->GetDotAt(2).m_Radius, 0.03);
  // Ten dots stand 36 degrees apart, so five places after dot 2 comes the dot opposite it.
  EXPECT_VEC_NEAR(two->GetDotAt(7).m_Centre, 0, 0.1, 1e-12);

  // Density 0 still gives one dot per ring; a huge density is cut to 250.
  CDiskOfDots sparse(CVec(), 0.1, 0.02, 0.03, 1, 0);
  EXPECT_EQ(sparse.GetNumDots(), 3u);
  CDiskOfDots dense(CVec(), 0.1, 0.02, 0.03, 1, 1000);
  // Ring 0 stays a single dot whatever the density, so only ring 1 reaches the limit.
  EXPECT_EQ(dense.GetNumDots(), 2u + 250u);

  // Rings whose dots have no size are skipped without a draw.
  std::unique_ptr<CDiskOfDots> shrinking;
  // The radius runs from 0.02 down to -0.015 over about 0.1 / 0.005 = 20 rings and is still
  // positive on rings 0 to 10, which take one draw each.
  EXPECT_EQ(DrawsOf([&] { shrinking = std::make_unique<CDiskOfDots>(CVec(), 0.1, 0.02, -0.015, 1, 1); }), 11u);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(GrafArray, DiskOfDotsDegenerateInput) {
  struct Case {
    double R, inner, outer;
  };
  // No dot size (the ring count would divide by zero), not a number, a
  // negative radius.
  for (const Case& c : {Case{0.3, 0, 0}, Case{0.3, 0.01, -0.01}, Case{kNaN, 0.01, 0.01}, Case{-1, 0.01, 0.01},
                        Case{0.3, kNaN, 0.01}}) {
    std::unique_ptr<CDiskOfDots> d;
    EXPECT_EQ(DrawsOf([&] { d = std::make_unique<CDiskOfDots>(CVec(), c.R, c.inner, c.outer, 1, 1); }), 0u);
    EXPECT_EQ(d->GetNumDots(), 1u);
  }

  // Dots so small that the rings would run into the millions are bounded.
  std::unique_ptr<CDiskOfDots> fine;
  // 1 / (1e-7 + 1e-7) asks for 5000000 rings; one draw per ring makes the limit visible in the
  // count.
  EXPECT_EQ(DrawsOf([&] { fine = std::make_unique<CDiskOfDots>(CVec(), 1, 1e-7, 1e-7, 1, 1); }),
            static_cast<std::uint64_t>(CDiskOfDots::kMaxRings));
  EXPECT_TRUE(log.Has("CDiskOfDots: 5000000 rings cut to 4000"));
  // A caller's own cap; one outside 2 .. kMaxRings is the general one.
  for (int cap : {500, 1, 100000}) {
    const std::uint64_t want = cap == 500 ? 500u : static_cast<std::uint64_t>(CDiskOfDots::kMaxRings);
    EXPECT_EQ(DrawsOf([&] { fine = std::make_unique<CDiskOfDots>(CVec(), 1, 1e-7, 1e-7, 1, 1, cap); }), want) << cap;
  }
  EXPECT_TRUE(log.Has("CDiskOfDots: 5000000 rings cut to 500"));

  // A dot that is not a number ends the disk with a message.
  CDiskOfDots broken(CVec(kNaN, 0, 0), 0.1, 0.02, 0.03, 1, 1);
  EXPECT_EQ(broken.GetNumDots(), 1u);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  // Searching backwards from position 0 tests for a prefix, which leaves the printed values after
  // it unchecked.
  EXPECT_EQ(Messages().Texts()[0].rfind("CDiskOfDots::CDiskOfDots produced a nan:\npos=", 0), 0u);

  CDiskOfDots one(CVec(0.5, 0, 0), 0.01, 0.02, 0.02, 1, 1);
  DiskDot d = one.GetDotAt(3);
  // The disk has one dot, and index 3 yields its centre. Placing it away from the origin tells
  // this result from a zeroed dot.
  EXPECT_EQ(d.m_Centre, CVec(0.5, 0, 0));
  EXPECT_TRUE(log.Has("CDiskOfDots::GetDotAt out of range"));
}

TEST_F(GrafArray, DiskOfDotsIsPinned) {
  SeedRandom(5);
  // The dots taper from 0.02 to 0.0001, so the hash covers the change of radius from ring to ring
  // as well as the positions.
  CDiskOfDots disk(CVec(0.1, -0.1, 0), 0.35, 0.02, 0.0001, 1.2, 0.5);
  EXPECT_EQ(HashDots(disk), 8534099873688276519u);
}
