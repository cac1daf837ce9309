/*
 * Exercises CVertList through its closed form, CShape, and its open form, CGPline. A list keeps
 * running extents and a centre of gravity as points are added, and several tests show which later
 * edits refresh those values and which leave them stale. Others walk an outline by a position from
 * 0 to 1, measure it, or reshape it. Input that cannot be handled gives a fallback value, or
 * leaves the output untouched, and is usually logged, so the tests match log text and counts as
 * well as results.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Format.h"
#include "render/Aspect.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"
#include "render/RenderTestKit.h"

namespace {

using VertList = PrimTest;

// The square of side 1 about the origin, counter-clockwise from the lower left.

CShape Square() { return CShape::CShapeFromVex(kSquare, 4, nullptr); }
// The same corners as Square(), but with no edge from the last point back to the first, so the
// length is 3 where the closed square has 4.
CGPline SquarePline() {
  return CGPline::CGPlineFromVecList(
      {CVec(-0.5, -0.5, 0), CVec(0.5, -0.5, 0), CVec(0.5, 0.5, 0), CVec(-0.5, 0.5, 0)});
}

// Passes "test" as the caller name, which the log texts of failed walks repeat. If the walk cannot
// be made, the result is whatever a new SegPoint holds.
SegPoint Walk(const CVertList& list, double t) {
  SegPoint sp;
  list.GetSegPointAtTee(sp, t, "test");
  return sp;
}

}  // namespace

TEST_F(VertList, AddPointKeepsRunningExtentsAndCentre) {
  CShape s;
  s.AddPoint(0, 0);
  s.AddPoint(2, 0);
  s.AddPoint(CVec(2, 2, 0));
  // The centre of gravity is the mean of the points, x = (0 + 2 + 2) / 3 and y = (0 + 0 + 2) / 3,
  // whereas the centre of extents is the middle of the box.
  EXPECT_VEC_NEAR(s.GetPcog(), 4.0 / 3, 2.0 / 3, 1e-15);
  EXPECT_EQ(s.GetSize(), CVec(2, 2, 0));
  EXPECT_EQ(s.GetCenterOfExtents(), CVec(1, 1, 0));
  EXPECT_EQ(s.GetMaxHalfSize(), 1);
  EXPECT_TRUE(s.HasNonZeroExtents());
  // Clear must also reset the running values: were the old points still counted, the centre after
  // adding (5, 5) would not be (5, 5).
  s.Clear();
  s.AddPoint(5, 5);
  EXPECT_EQ(s.GetPcog(), CVec(5, 5, 0));
  EXPECT_FALSE(s.HasNonZeroExtents());
}

TEST_F(VertList, AFullListRefusesFurtherPoints) {
  CShape s;
  for (unsigned i = 0; i < CVertList::kMaxPoints; ++i) s.AddPoint(i * 1e-4, 0);
  // The two overloads word their refusals differently, "(max =6000)" for coordinates and
  // "(max=6000)" for a point, which lets later counts tell them apart.
  s.AddPoint(1, 1);
  s.AddPoint(CVec(1, 1, 0));
  EXPECT_EQ(s.GetNumPoints(), 6000u);
  EXPECT_TRUE(log.Has("CVertList::AddPoint(x,y) too many points (max =6000)"));
  EXPECT_TRUE(log.Has("CVertList::AddPoint(Point) too many points (max=6000)"));

  // A constructor handed too many points reports the first refusal only.
  VecList_t many(6100, CVec(0.5, 0.5, 0));
  CShape big = CShape::CShapeFromVecList(many);
  EXPECT_EQ(big.GetNumPoints(), 6000u);
  // Two refusals from the first list and one from this constructor, although 100 points did not
  // fit.
  EXPECT_EQ(log.Count("too many points"), 3);
  EXPECT_TRUE(Messages().Contains("Too few or many points for a CShape(1): 6100"));

  // A half circle adds its points by coordinates: a full list refuses the
  // first of them with that refusal's text, once.
  big.AddSemicircle(CVec(1, 0, 0), CVec(-1, 0, 0), 9, true);
  EXPECT_EQ(big.GetNumPoints(), 6000u);
  EXPECT_EQ(log.Count("too many points"), 4);
  // One each from the first list, the constructor and the half circle, so the list constructor
  // also adds its points by coordinates.
  EXPECT_EQ(log.Count("CVertList::AddPoint(x,y) too many points (max =6000)"), 3);
}

namespace {

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match an identical NaN; == on doubles
// does neither.
std::uint64_t BitsOf(double d) {
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Every bit of every point and of the running values the list answers with.
std::string ListBits(const CVertList& list) {
  std::string s;
  const auto add = [&s](const CVec& v) {
    for (double d : {v.x, v.y, v.z, v.w}) s += StrPrintf(" %016llx", static_cast<unsigned long long>(BitsOf(d)));
  };
  for (const CVec& p : list.GetPoints()) add(p);
  s += " |";
  // The getters log a complaint on an empty list, so they are asked only when there are points.
  if (list.GetNumPoints() != 0) {
    add(list.GetSize());
    add(list.GetCenterOfExtents());
    add(list.GetPcog());
  }
  return s;
}

}  // namespace

// Points given all at once come out as AddPoint of each in turn makes them,
// to the bit, whatever list they join, a full one included.
TEST_F(VertList, AddPointsIsAddPointOneByOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  CVec deep(1, 2, 3);
  deep.w = 4;
  // Signed zeros, NaN in either coordinate, infinities, sums near overflow, a denormal and a point
  // with z and w set: values where a different order of additions or comparisons would show in the
  // bits.
  const std::vector<CVec> awkward = {CVec(-0.0, 0, 0),     CVec(0, -0.0, -0.0),  CVec(nan, 1, 0),   CVec(2, nan, 0),
                                     CVec(inf, -inf, 0),   CVec(1e308, -1e308, 0), CVec(2e23, -3e23, 0),
                                     CVec(4.9e-324, -1, 7), deep,                CVec(0.1, 0.7, 0)};
  // What the list held before: nothing; points of its own; points cleared
  // away after they left the centre not a number; all but five of the points
  // a list takes.
  const auto empty = [](CShape&) {};
  const auto some = [](CShape& s) {
    s.AddPoint(3, 4);
    s.AddPoint(-5, 6);
  };
  const auto clearedNan = [&](CShape& s) {
    s.AddPoint(CVec(nan, nan, 0));
    s.Clear();
  };
  const auto nearlyFull = [](CShape& s) {
    for (unsigned i = 0; i + 5 < CVertList::kMaxPoints; ++i) s.AddPoint(i * 1e-3, -(i * 1e-3));
  };
  const std::function<void(CShape&)> befores[] = {empty, some, clearedNan, nearlyFull};
  for (std::size_t b = 0; b < std::size(befores); ++b) {
    // Runs each prefix of the awkward points, from none to all ten, so that every one of them is
    // the last point added once.
    for (std::size_t n = 0; n <= awkward.size(); ++n) {
      SCOPED_TRACE(StrPrintf("before %zu, %zu points", b, n));
      CShape one;
      befores[b](one);
      // The log keeps growing over all the cases, so refusals are counted as differences: first
      // for the one-by-one list, then for the list filled at once.
      const int refusedBefore = log.Count("CVertList::AddPoint(Point) too many points (max=6000)");
      for (std::size_t i = 0; i < n; ++i) one.AddPoint(awkward[i]);
      const int refusedOne = log.Count("CVertList::AddPoint(Point) too many points (max=6000)") - refusedBefore;
      CShape all;
      befores[b](all);
      all.AddPoints(awkward.data(), n);
      const int refusedAll =
          log.Count("CVertList::AddPoint(Point) too many points (max=6000)") - refusedBefore - refusedOne;
      EXPECT_EQ(ListBits(all), ListBits(one));
      EXPECT_EQ(refusedAll, refusedOne);
      // Only the nearly full start, with 5995 points, can refuse any. With n = 10, five fit and
      // five are refused, and AddPoints logs each of those five.
      if (b == 3) {
        EXPECT_EQ(refusedOne, n > 5 ? static_cast<int>(n - 5) : 0);
      }
    }
  }
  // The point of each item, as the reader of drawings gives them.
  struct Item {
    // Sits ahead of the point so that the items cannot be read as a plain array of CVec; AddPoints
    // has to step by whole items and use the function it is given.
    double before;
    CVec point;
  };
  std::vector<Item> items;
  for (const CVec& p : awkward) items.push_back({1.5, p});
  CShape one;
  for (const Item& item : items) one.AddPoint(item.point);
  CShape all;
  all.AddPoints(items.data(), items.size(), [](const Item& item) -> const CVec& { return item.point; });
  EXPECT_EQ(ListBits(all), ListBits(one));
}

TEST_F(VertList, EmptyListsAnswerWithFallbacks) {
  CShape s;
  double w = 0, h = 0;
  s.GetSize(w, h);
  // The fallback width is small but not zero, and the maximum radius below falls back to 1.
  EXPECT_EQ(w, 0.01);
  EXPECT_EQ(s.GetPcog(), CVec());
  EXPECT_EQ(s.GetPcogMaxRadius(), 1.0);
  EXPECT_EQ(s.GetCenterOfExtents(), CVec());
  // Start away from zero so that the test can see GetExtents write the origin into both.
  CVec min(1, 1, 1), max(1, 1, 1);
  s.GetExtents(min, max);
  EXPECT_EQ(min, CVec());
  EXPECT_EQ(max, CVec());
  EXPECT_EQ(s.GetPointAtIndex(3), CVec());
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_TRUE(s.IsAntiClockwise());
  EXPECT_FALSE(s.IsPointInside(CVec(), 0));
  for (const char* m : {"GetSize on empty CVertList", "GetPcog on empty CVertList",
                        "GetPcogMaxRadius on empty CVertList", "GetCenterOfExtents on empty CVertList",
                        "GetExtents on empty CVertList", "GetPointAtIndex (3) failed, there are 0 points"}) {
    EXPECT_TRUE(log.Has(m)) << m;
  }
  // The complaints go to the log only; none is shown as a message.
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(VertList, WalkAlongAClosedSquare) {
  CShape s = Square();
  EXPECT_EQ(s.GetLength(), 4);
  struct Case {
    double t, x, y, segAngle;
  };
  // Position t is a fraction of the length 4. For t = 0.6 the distance is 2.4: the bottom and
  // right edges use 2, and 0.4 along the top from (0.5, 0.5) leads to (0.1, 0.5). Positions below
  // 0 or above 1 stop at the ends, and the end reports the last edge's angle, -pi/2, though its
  // point equals the start.
  const Case cases[] = {
      {0, -0.5, -0.5, 0},        {0.25, 0.5, -0.5, M_PI / 2},  // a vertex belongs to the following segment
      {0.125, 0, -0.5, 0},       {0.6, 0.1, 0.5, M_PI},
      {1, -0.5, -0.5, -M_PI / 2}, {-3, -0.5, -0.5, 0},
      {7, -0.5, -0.5, -M_PI / 2},
  };
  for (const Case& c : cases) {
    SegPoint sp = Walk(s, c.t);
    EXPECT_VEC_NEAR(sp.GetPoint(), c.x, c.y, 1e-12) << c.t;
    EXPECT_NEAR(sp.m_SegmentAngle, c.segAngle, 1e-12) << c.t;
  }
  // The radial angle is the segment's angle plus a quarter turn: the bottom edge runs at 0, so it
  // is pi/2.
  EXPECT_NEAR(Walk(s, 0.125).m_RadialAngle, M_PI / 2, 1e-12);
  EXPECT_VEC_NEAR(s.GetPointAtTee(0.125, nullptr), 0, -0.5, 1e-12);
  EXPECT_NEAR(s.GetRadialAngleAtTee(0.125), M_PI / 2, 1e-12);
  EXPECT_TRUE(log.Text().find("GetPointAtTee") == std::string::npos);
}

TEST_F(VertList, WalkAlongAnOpenPolyline) {
  CGPline p = SquarePline();
  EXPECT_EQ(p.GetLength(), 3);
  EXPECT_EQ(p.GetTotalLength(), 3);
  SegPoint end = Walk(p, 1);
  EXPECT_EQ(end.GetPoint(), CVec(-0.5, 0.5, 0));
  EXPECT_NEAR(end.m_SegmentAngle, M_PI, 1e-12);
  // Half of the length 3 is 1.5: the whole bottom edge and half of the right one.
  EXPECT_VEC_NEAR(p.GetPointAtTee(0.5, "x"), 0.5, 0, 1e-12);
}

TEST_F(VertList, WalksThatCannotBeMade) {
  CGPline two = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 0, 0)});
  SegPoint sp;
  // Filled in beforehand to show that a refused walk leaves the caller's point alone, whereas
  // GetPointAtTee, which has to return something, gives the origin.
  sp.SetPoint(CVec(7, 7, 0));
  two.GetSegPointAtTee(sp, 0.5, "Two");
  EXPECT_EQ(sp.GetPoint(), CVec(7, 7, 0));
  EXPECT_TRUE(log.Has("CVertList::GetPointAtTee SegPoint iNumLines=1, caller =Two"));
  EXPECT_EQ(two.GetPointAtTee(0.5, nullptr), CVec());
  EXPECT_TRUE(log.Has("caller =Unknown"));

  CShape s = Square();
  s.GetSegPointAtTee(sp, kNaN, nullptr);
  EXPECT_TRUE(log.Has("CVertList::GetPointAtTee SegPoint t=nan, caller=Unknown"));
  // With a NaN position this form falls back to the first point, not to the origin it gives for
  // too few lines.
  EXPECT_EQ(s.GetPointAtTee(kNaN, "Nan"), CVec(-0.5, -0.5, 0));
  EXPECT_TRUE(log.Has("CVertList::GetPointAtTee kTee=nan, caller=Nan"));
  EXPECT_EQ(s.GetRadialAngleAtTee(kNaN), 0);
  EXPECT_FALSE(g_bAbort);
}

TEST_F(VertList, ZeroLengthOutlines) {
  // When all points are equal, the walk answers with that point and default angles, and neither
  // logs nor aborts.
  CShape same = CShape::CShapeFromPoints(std::vector<CVec>(4, CVec(0.2, 0.3, 0)).data(), 4);
  SegPoint sp = Walk(same, 0.5);
  EXPECT_EQ(sp.GetPoint(), CVec(0.2, 0.3, 0));
  EXPECT_EQ(sp.m_SegmentAngle, 0);
  EXPECT_EQ(sp.m_RadialAngle, g_HalfPi);
  EXPECT_FALSE(g_bAbort);
  EXPECT_FALSE(log.Has("GetPointAtTee"));

  // Equal in x and y, apart in z: a zero length with distinct points.
  CVec pts[4] = {CVec(0.2, 0.3, 0), CVec(0.2, 0.3, 1), CVec(0.2, 0.3, 0), CVec(0.2, 0.3, 0)};
  // Needs CShapeFromPoints, which keeps z. Length ignores z and comes to 0, but the points are not
  // all equal, so the walk gives the origin, sets g_bAbort and dumps the list.
  CShape z = CShape::CShapeFromPoints(pts, 4);
  sp = Walk(z, 0.5);
  EXPECT_EQ(sp.GetPoint(), CVec());
  EXPECT_EQ(sp.m_RadialAngle, g_HalfPi);
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CVertList::GetPointAtTee  SegPoint with length = 0.000, 4 points, type=4, caller=test"));
  EXPECT_TRUE(log.Has("Vertex list dump, 4 points"));
  EXPECT_TRUE(log.Has("  1 =  0.200  0.300"));
}

TEST_F(VertList, NonNumberSegmentEndsTheWalk) {
  // The first segment already has a NaN length, so the walk stops at i=0 and leaves the caller's
  // point unchanged. CheckVertices then names the bad value as point 1, coordinate 0, which is x.
  CVec pts[3] = {CVec(0, 0, 0), CVec(kNaN, 0, 0), CVec(1, 1, 0)};
  CShape s = CShape::CShapeFromPoints(pts, 3);
  SegPoint sp;
  sp.SetPoint(CVec(3, 3, 0));
  s.GetSegPointAtTee(sp, 0.5, "Nan walk");
  EXPECT_EQ(sp.GetPoint(), CVec(3, 3, 0));
  EXPECT_TRUE(log.Has("CVertList::GetPointAtTee ThisLength=nan, caller=Nan walk\nLine= i=0("));
  s.CheckVertices("checker");
  EXPECT_EQ(log.Count("CheckVertices(checker) found nan at i=1 c=0"), 1);
}

TEST_F(VertList, PointInsideWithMargins) {
  CShape s = Square();
  struct Case {
    CVec p;
    double margin;
    bool inside;
  };
  // A point counts as inside only if it also keeps the margin from the outline. (0.45, 0) is 0.05
  // from the right edge, so it fails with 0.1 and passes with 0.04; the centre, 0.5 from each
  // edge, fails with 0.6.
  const Case cases[] = {
      {CVec(0, 0, 0), 0, true},     {CVec(0, 0, 0), 0.6, false}, {CVec(0.45, 0, 0), 0.1, false},
      {CVec(0.45, 0, 0), 0.04, true}, {CVec(1, 0, 0), 0, false},   {CVec(0, 0.3, 0), 0.1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(s.IsPointInside(c.p, c.margin), c.inside) << c.p.x << " " << c.margin;
}

TEST_F(VertList, WindingAndInwardAngle) {
  CShape ccw = Square();
  const double cw[4][2] = {{-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}};
  CShape clockwise = CShape::CShapeFromVex(cw, 4, nullptr);
  EXPECT_TRUE(ccw.IsAntiClockwise());
  EXPECT_FALSE(clockwise.IsAntiClockwise());
  // The turn from a segment's direction towards the interior: the bottom edge of the
  // counter-clockwise square runs at 0, and +pi/2 points up into it. Clockwise winding reverses
  // the sign.
  EXPECT_EQ(ccw.GetInwardAngle(), g_HalfPi);
  EXPECT_EQ(clockwise.GetInwardAngle(), -g_HalfPi);
  CShape one;
  one.AddPoint(1, 1);
  EXPECT_EQ(one.GetInwardAngle(), g_HalfPi);  // too few points: logged, not read past the end
  EXPECT_TRUE(log.Has("GetInwardAngle"));
}

TEST_F(VertList, SegmentAnglesAndLengths) {
  CShape s = Square();
  CGPline p = SquarePline();
  // Segment 3 of the closed square wraps from the last point to the first and so points down. The
  // open line has no such segment: it answers 0 and reports the missing end.
  EXPECT_NEAR(s.GetSegmentAngle(3), -M_PI / 2, 1e-15);
  EXPECT_NEAR(p.GetSegmentAngle(1), M_PI / 2, 1e-15);
  EXPECT_EQ(p.GetSegmentAngle(3), 0);
  EXPECT_EQ(s.GetSegmentAngle(4), 0);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"CVertList::GetSegmentAngle (3), gpLine, iEnd(4) out of range",
                                      "CVertList::GetSegmentAngle (  4), iStart out of range"}));
  EXPECT_EQ(s.GetLengthOfFirstSegments(2), 2);
  EXPECT_EQ(s.GetLengthOfFirstSegments(3), 4);  // k + 1 = count: the whole outline
  EXPECT_EQ(p.GetLengthOfFirstSegments(3), 3);
  EXPECT_EQ(p.GetLengthOfFirstSegments(99), 3);
  EXPECT_EQ(s.GetNumLines(), 4u);
  EXPECT_EQ(p.GetNumLines(), 3u);
}

TEST_F(VertList, InPlaceEditsLeaveTheRunningValues) {
  CShape s = Square();
  s.ScalePoints(2);
  // Scaling doubles the points but not the stored size, which still reads 1 x 1. GetExtents gives
  // the true box because it goes through the points again.
  EXPECT_EQ(s.GetSize(), CVec(1, 1, 0));
  CVec min, max;
  s.GetExtents(min, max);
  EXPECT_EQ(min, CVec(-1, -1, 0));
  EXPECT_EQ(max, CVec(1, 1, 0));

  s.TranslatePoints(CVec(1, 0, 0));
  EXPECT_EQ(s.GetPointAtIndex(0), CVec(0, -1, 0));
  s.RotatePointsAbout(g_Pi, CVec(1, 0, 0));
  EXPECT_VEC_NEAR(s.GetPointAtIndex(0), 2, 1, 1e-9);
  // The corner (2, 1) is halved towards the stale centre (0, 0) and lands on (1, 0.5). About the
  // true centre (1, 0) it would have been (1.5, 0.5).
  s.ScaleAboutPcog(0.5);  // the centre of gravity is still the origin
  EXPECT_VEC_NEAR(s.GetPointAtIndex(0), 1, 0.5, 1e-9);

  // A transform re-adds the points, so the running values are exact again.
  s.Transform(CMatrix());
  EXPECT_VEC_NEAR(s.GetSize(), 1, 1, 1e-9);
  EXPECT_VEC_NEAR(s.GetPcog(), 0.5, 0, 1e-9);
}

TEST_F(VertList, FlipsNegateAndRecomputeTheirAxis) {
  const double tri[3][2] = {{0, 0}, {2, 1}, {1, 3}};
  CShape s = CShape::CShapeFromVex(tri, 3, nullptr);
  s.FlipY();
  EXPECT_EQ(s.GetPointAtIndex(2), CVec(1, -3, 0));
  // The size stays positive after a flip, while the centre of extents and the centre of gravity
  // change sign on the flipped axis only.
  EXPECT_EQ(s.GetSize(), CVec(2, 3, 0));
  EXPECT_VEC_NEAR(s.GetCenterOfExtents(), 1, -1.5, 0);
  EXPECT_VEC_NEAR(s.GetPcog(), 1, -4.0 / 3, 1e-15);
  s.FlipX();
  EXPECT_VEC_NEAR(s.GetCenterOfExtents(), -1, -1.5, 0);
  EXPECT_VEC_NEAR(s.GetPcog(), -1, -4.0 / 3, 1e-15);
}

TEST_F(VertList, ScalingToUnitSizeAndBox) {
  const double rect[4][2] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}};
  CShape s = CShape::CShapeFromVex(rect, 4, nullptr);
  // One scale serves both axes, taken from the longer side: the 4 x 2 box about (3, 2) is divided
  // by 4, so (1, 1) becomes (-0.5, -0.25).
  s.ScaleToUnitSize();
  EXPECT_EQ(s.GetPointAtIndex(0), CVec(-0.5, -0.25, 0));
  EXPECT_EQ(s.GetPointAtIndex(2), CVec(0.5, 0.25, 0));
  CShape b = CShape::CShapeFromVex(rect, 4, nullptr);
  // Here each axis has its own scale, 1/4 in x and 1/2 in y, so the box becomes a full unit
  // square.
  b.ScaleToUnitBox();
  EXPECT_EQ(b.GetPointAtIndex(0), CVec(-0.5, -0.5, 0));
  EXPECT_EQ(b.GetPointAtIndex(2), CVec(0.5, 0.5, 0));

  // A flat list is not blown up to infinities: the zero side keeps scale 1.
  const double flat[3][2] = {{1, 2}, {3, 2}, {5, 2}};
  CShape f = CShape::CShapeFromVex(flat, 3, nullptr);
  f.ScaleToUnitBox();
  EXPECT_EQ(f.GetPointAtIndex(0), CVec(-0.5, 0, 0));
  EXPECT_EQ(f.GetPointAtIndex(2), CVec(0.5, 0, 0));
  CShape dot = CShape::CShapeFromPoints(std::vector<CVec>(3, CVec(1, 2, 0)).data(), 3);
  dot.ScaleToUnitSize();
  EXPECT_EQ(dot.GetPointAtIndex(1), CVec(0, 0, 0));
  EXPECT_TRUE(log.Has("ScaleToUnitBox with a height of 0, not scaled in y"));
  EXPECT_TRUE(log.Has("ScaleToUnitSize with a size of 0, not scaled"));
}

TEST_F(VertList, LineCoordinatesAndYRange) {
  CGPline p = CGPline::CGPlineFromVecList({CVec(-0.5, 0, 0), CVec(0, 0.25, 0), CVec(0.5, 0, 0)});
  // The span from x = -0.5 to 0.5 is laid along the line, and y points to its left, scaled by its
  // length 2. So (0, 0.25) lands 0.5 to the left of the midpoint (1, 2), at (0.5, 2).
  p.TransformToLineCoords(CGLine::CGLineFromCoords(1, 1, 1, 3));
  EXPECT_VEC_NEAR(p.GetPointAtIndex(0), 1, 1, 1e-9);
  EXPECT_VEC_NEAR(p.GetPointAtIndex(1), 0.5, 2, 1e-9);
  EXPECT_VEC_NEAR(p.GetPointAtIndex(2), 1, 3, 1e-9);

  CGPline z = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 1, 0)});
  z.TransformToLineCoords(CGLine::CGLineFromCoords(2, 2, 2, 2));
  EXPECT_TRUE(log.Has("Line with length  0.000 in call to TransformToLineCoords"));

  CGPline m = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 2, 0), CVec(2, 4, 0)});
  // The y values 0 to 4 map linearly onto -1 to 1, so 2 becomes 0. The stored height stays 4, as
  // checked below.
  m.MapYIntoRange(-1, 1);
  EXPECT_EQ(m.GetPointAtIndex(0), CVec(0, -1, 0));
  EXPECT_EQ(m.GetPointAtIndex(1), CVec(1, 0, 0));
  EXPECT_EQ(m.GetPointAtIndex(2), CVec(2, 1, 0));
  EXPECT_EQ(m.GetSize(), CVec(2, 4, 0));  // running values untouched
}

TEST_F(VertList, WobbleDrawsFourNumbersInOrder) {
  CShape s = Square();
  // With no wobble asked for, no random numbers are used up, so later draws are not shifted.
  EXPECT_EQ(DrawsOf([&] { s.Wobble(0, 0, 0); }), 0u);
  EXPECT_EQ(s.GetPointAtIndex(0), CVec(-0.5, -0.5, 0));
  // dx = +0.1, dy = -0.1, size x 1.1, no turn.
  RandomTestHooks::QueueRawDraws({32767, 0, 32767, 16383});
  // The turn is zero here, but its draw is still made, which keeps the count at four.
  EXPECT_EQ(DrawsOf([&] { s.Wobble(20, 0, 20); }), 4u);
  // The corner is first enlarged about the centre, -0.5 x 1.1 = -0.55, and then moved by 0.1 and
  // -0.1.
  EXPECT_VEC_NEAR(s.GetPointAtIndex(0), -0.55 + 0.1, -0.55 - 0.1, 1e-12);
  EXPECT_VEC_NEAR(s.GetPcog(), 0.1, -0.1, 1e-12);
}

TEST_F(VertList, SemicircleAndMirroring) {
  CShape s;
  s.AddSemicircle(CVec(1, 0, 0), CVec(-1, 0, 0), 3, true);
  ASSERT_EQ(s.GetNumPoints(), 3u);
  EXPECT_VEC_NEAR(s.GetPointAtIndex(0), 1, 0, 1e-9);
  EXPECT_VEC_NEAR(s.GetPointAtIndex(1), 0, -1, 1e-9);
  EXPECT_VEC_NEAR(s.GetPointAtIndex(2), -1, 0, 1e-9);
  // With false, asking for 5 adds only three points, two fewer than the count given.
  s.AddSemicircle(CVec(1, 0, 0), CVec(-1, 0, 0), 5, false);
  EXPECT_EQ(s.GetNumPoints(), 6u);
  // Equal ends define no half circle and a single point cannot span one: both calls add nothing.
  s.AddSemicircle(CVec(1, 0, 0), CVec(1, 0, 0), 5, true);
  s.AddSemicircle(CVec(1, 0, 0), CVec(-1, 0, 0), 1, true);
  EXPECT_EQ(s.GetNumPoints(), 6u);
  EXPECT_TRUE(log.Has("AddSemicircle"));

  CShape q;
  q.AddPoint(1, 0);
  q.AddPoint(0.5, 0.5);
  q.AddPoint(0, 1);
  // The list doubles twice, each time adding the existing points in reverse order, first with y
  // negated and then with x negated. Three points thus become six, then twelve, and index 3 is the
  // mirror of index 2.
  q.MirrorToFourQuadrants();
  ASSERT_EQ(q.GetNumPoints(), 12u);
  const double expected[12][2] = {{1, 0},   {0.5, 0.5},   {0, 1},   {0, -1},  {0.5, -0.5}, {1, 0},
                                  {-1, 0}, {-0.5, -0.5}, {-0, -1}, {-0, 1}, {-0.5, 0.5}, {-1, 0}};
  for (unsigned i = 0; i < 12; ++i) EXPECT_VEC_NEAR(q.GetPointAtIndex(i), expected[i][0], expected[i][1], 0) << i;
  EXPECT_VEC_NEAR(q.GetPcog(), 0, 0, 1e-12);
}

TEST_F(VertList, AspectPointsAndChecks) {
  CShape s = Square();
  // Begins with an unrelated point to show that the output is replaced, not appended to.
  VecList_t out{CVec(9, 9, 9)};
  s.GetAspectScaledPoints(out, CAspect::CAspectFromRatio(1, 2), 1, 0);
  ASSERT_EQ(out.size(), 4u);
  // A ratio of 1 to 2 halves x, and the offset as well: -0.5 becomes -0.25 and the offset 1
  // becomes 0.5.
  EXPECT_EQ(out[0], CVec(-0.25 + 0.5, -0.5, 0));

  VecList_t bad{CVec(0, 0, 0), CVec(0, 2e10, 0), CVec(2e10, 0, 0), CVec(3e10, 0, 0)};
  // Two points have an x out of range, but one report is made, and it hides the bad y of point 1.
  // Once both are removed, the y error is reported.
  CheckVertList(bad, "Caller");
  EXPECT_EQ(log.Count("CheckVertList X error from Caller, 4 points."), 1);
  EXPECT_EQ(log.Count("CheckVertList Y error"), 0);
  bad.pop_back();
  bad.pop_back();
  CheckVertList(bad, "Caller");
  EXPECT_EQ(log.Count("CheckVertList Y error from Caller.2 pionts"), 1);
  s.CheckVertices("fine");
  s.DumpToTrace("title");
  EXPECT_FALSE(log.Has("CheckVertices"));
}

TEST_F(VertList, MeasuresOfATriangle) {
  const double tri[3][2] = {{0, 0}, {3, 0}, {0, 4}};
  CShape s = CShape::CShapeFromVex(tri, 3, nullptr);
  EXPECT_EQ(s.GetLength(), 12);
  EXPECT_EQ(s.GetOrientationAngle(), g_QuarterPi);
  EXPECT_EQ(s.GetWidth(), 3);
  EXPECT_EQ(s.GetHeight(), 4);
  // The centre of gravity is (1, 4/3), and (0, 4) is the corner farthest from it, about 2.85 away
  // against 2.40 for (3, 0).
  EXPECT_DOUBLE_EQ(s.GetPcogMaxRadius(), CVec(1, 4.0 / 3, 0).Dist2D(CVec(0, 4, 0)));
  EXPECT_DOUBLE_EQ(s.GetPcogMaxDiameter(), 2 * s.GetPcogMaxRadius());
  EXPECT_NEAR(s.GetRadialAngleAt(CVec(1, 0, 0)), M_PI / 2, 1e-12);
  CVec v;
  s.GetSizeIntoVec(v);
  EXPECT_EQ(v, CVec(3, 4, 0));
}
