/*
 * Checks the plane-geometry functions against small figures whose answers can be worked out by
 * hand, from triangle area up to triangle overlap. The expected numbers compare with EXPECT_EQ and
 * no tolerance, so a change in the order of the arithmetic can fail a test even when the geometry
 * is right. Two outlines of the unit square, one per winding, are shared by the polygon tests. The
 * last test feeds NaN and infinities, where the functions must return and raise no message.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"

namespace {
CVec P(double x, double y) { return CVec(x, y, 0); }

// With y pointing up this runs up, right, then down. The first corner is not repeated at the end,
// so the closing edge from (1,0) to (0,0) is implied by the count.
const CVec kSquareCw[4] = {P(0, 0), P(0, 1), P(1, 1), P(1, 0)};
const CVec kSquareCcw[4] = {P(0, 0), P(1, 0), P(1, 1), P(0, 1)};
}  // namespace

TEST(Geometry, TriangleAreaAndOrientation) {
  const CVec t[3] = {P(0, 0), P(1, 0), P(0, 1)};
  // The same corners with the last two swapped: the signed area would be -0.5, so expecting 0.5
  // pins an area without sign.
  const CVec r[3] = {P(0, 0), P(0, 1), P(1, 0)};
  EXPECT_EQ(TriangleArea(t), 0.5);
  EXPECT_EQ(TriangleArea(r), 0.5);
  // z and w play no part.
  const CVec tz[3] = {CVec(0, 0, 5), CVec(1, 0, -3), CVec(0, 1, 9)};
  EXPECT_EQ(TriangleArea(tz), 0.5);

  // The cross product of (1,0) and (0,1) is +1, a left turn, hence 1; swapping the points makes it
  // -1.
  EXPECT_EQ(Orientation(P(0, 0), P(1, 0), P(0, 1)), 1);
  EXPECT_EQ(Orientation(P(0, 0), P(0, 1), P(1, 0)), -1);
  // The cross product is 1*2 - 1*2 = 0, and zero falls on the -1 side, so a caller cannot tell
  // collinear points from a clockwise turn.
  EXPECT_EQ(Orientation(P(0, 0), P(1, 1), P(2, 2)), -1);  // collinear
  EXPECT_EQ(Orientation(P(3, 3), P(3, 3), P(3, 3)), -1);
}

TEST(Geometry, SegmentsIntersect) {
  struct Case {
    CVec a, b, c, d;
    bool expected;
    const char* what;
  };
  // Each row holds segment a-b, then c-d. Touching counts because c = (1,0) lies on a-b, yet an
  // overlap along one line does not. In the last row the line through a and b meets c-d at (2,0),
  // beyond b.
  const Case cases[] = {
      {P(0, 0), P(2, 0), P(1, -1), P(1, 1), true, "crossing"},
      {P(0, 0), P(1, 0), P(0, 1), P(1, 1), false, "parallel apart"},
      {P(0, 0), P(2, 0), P(1, 0), P(3, 0), false, "collinear overlapping"},
      {P(0, 0), P(2, 0), P(1, 0), P(1, 1), true, "touching at a point"},
      {P(0, 0), P(1, 1), P(2, 0), P(3, -1), false, "c and d on one side"},
      {P(0, 0), P(1, 0), P(2, -1), P(2, 1), false, "line crosses, segment short"},
  };
  for (const auto& c : cases) EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.expected) << c.what;
}

TEST(Geometry, PointSegmentDistance) {
  double d = -1, t = -1;
  // The foot of the perpendicular is (1,0), half way along a segment of length 2.
  PointSegmentDistance(d, t, P(0, 0), P(2, 0), P(1, 3));
  EXPECT_EQ(d, 3.0);
  EXPECT_EQ(t, 0.5);
  // Beyond the end: t outside [0, 1] and the distance to the infinite line.
  PointSegmentDistance(d, t, P(0, 0), P(2, 0), P(4, -1));
  // The point projects to (4,0), so t = 4/2 = 2, and the distance is 1 to the line, not the 2.24
  // to the nearer end.
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(t, 2.0);
  // A zero-length segment.
  PointSegmentDistance(d, t, P(5, 5), P(5, 5), P(0, 0));
  // The distance here is a fixed 1, not the true 7.07, so a caller that may meet coinciding ends
  // has to handle them itself.
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(t, 0.0);
  // z does not enter the parameter or the distance.
  PointSegmentDistance(d, t, CVec(0, 0, 7), CVec(2, 0, -7), CVec(1, 3, 100));
  EXPECT_EQ(d, 3.0);
  EXPECT_EQ(t, 0.5);
}

TEST(Geometry, MinDistanceToPolygon) {
  EXPECT_EQ(MinDistanceToPolygon(nullptr, 0, P(0, 0)), 1e100);
  EXPECT_EQ(MinDistanceToPolygon(kSquareCw, 4, P(0.5, 3)), 2.0);  // to an edge
  EXPECT_EQ(MinDistanceToPolygon(kSquareCw, 4, P(4, 5)), 5.0);    // to a corner
  // The point is inside, and the distance is still that to the nearest edge, not zero.
  EXPECT_EQ(MinDistanceToPolygon(kSquareCw, 4, P(0.5, 0.25)), 0.25);
  // A single vertex, or a repeated one, is a point, not an edge at distance 1.
  const CVec one[1] = {P(3, 4)};
  EXPECT_EQ(MinDistanceToPolygon(one, 1, P(0, 0)), 5.0);
  // The repeated (1,1) makes a zero-length edge. Taken through PointSegmentDistance it would
  // answer 1, which would beat the true minimum of 2.
  const CVec repeated[5] = {P(0, 0), P(0, 1), P(1, 1), P(1, 1), P(1, 0)};
  EXPECT_EQ(MinDistanceToPolygon(repeated, 5, P(0.5, 3)), 2.0);
}

TEST(Geometry, PolygonOrientation) {
  EXPECT_TRUE(IsPolygonClockwise(kSquareCw, 4));
  EXPECT_FALSE(IsPolygonClockwise(kSquareCcw, 4));
  EXPECT_FALSE(IsPolygonClockwise(kSquareCw, 2));
  EXPECT_FALSE(IsPolygonClockwise(nullptr, 0));
  const CVec flat[3] = {P(0, 0), P(1, 0), P(2, 0)};
  EXPECT_TRUE(IsPolygonClockwise(flat, 3));  // degenerate counts as clockwise

  // An L-shaped outline, counter-clockwise, given from every starting vertex
  // (the first is its reflex corner), and the same reversed.
  const std::vector<CVec> l = {P(1, 1), P(1, 2), P(0, 2), P(0, 0), P(2, 0), P(2, 1)};
  for (size_t start = 0; start < l.size(); ++start) {
    std::vector<CVec> ccw, cw;
    // The index wraps round: start 4 gives corners 4, 5, 0, 1, 2, 3, the same outline begun
    // elsewhere.
    for (size_t i = 0; i < l.size(); ++i) ccw.push_back(l[(start + i) % l.size()]);
    for (size_t i = 0; i < l.size(); ++i) cw.push_back(ccw[l.size() - 1 - i]);
    EXPECT_FALSE(IsPolygonClockwise(ccw.data(), 6)) << start;
    EXPECT_TRUE(IsPolygonClockwise(cw.data(), 6)) << start;
  }
}

TEST(Geometry, PointInPolygon) {
  EXPECT_TRUE(IsPointInPolygon(kSquareCw, 4, P(0.5, 0.5)));
  EXPECT_TRUE(IsPointInPolygon(kSquareCcw, 4, P(0.5, 0.5)));
  EXPECT_FALSE(IsPointInPolygon(kSquareCw, 4, P(1.5, 0.5)));
  EXPECT_FALSE(IsPointInPolygon(kSquareCw, 4, P(-0.5, 0.5)));
  EXPECT_FALSE(IsPointInPolygon(kSquareCw, 4, P(0.5, 1.5)));
  const CVec l[6] = {P(1, 1), P(1, 2), P(0, 2), P(0, 0), P(2, 0), P(2, 1)};
  EXPECT_TRUE(IsPointInPolygon(l, 6, P(0.5, 1.5)));
  EXPECT_FALSE(IsPointInPolygon(l, 6, P(1.5, 1.5)));  // in the notch
  EXPECT_FALSE(IsPointInPolygon(kSquareCw, 0, P(0.5, 0.5)));
  EXPECT_FALSE(IsPointInPolygon(kSquareCw, -3, P(0.5, 0.5)));
}

TEST(Geometry, TrianglesOverlap) {
  const CVec big[3] = {P(0, 0), P(10, 0), P(0, 10)};
  const CVec inside[3] = {P(1, 1), P(2, 1), P(1, 2)};
  const CVec crossing[3] = {P(-1, 1), P(3, 1), P(1, -2)};
  const CVec apart[3] = {P(20, 20), P(21, 20), P(20, 21)};
  EXPECT_TRUE(TrianglesOverlap(big, inside));  // no edges cross: the corner test finds it
  EXPECT_TRUE(TrianglesOverlap(inside, big));
  EXPECT_TRUE(TrianglesOverlap(big, crossing));
  EXPECT_FALSE(TrianglesOverlap(big, apart));
  EXPECT_FALSE(TrianglesOverlap(apart, inside));
}

TEST(Geometry, DegreesUseTheProgramsPi) {
  for (double deg : {180.0, 45.0, -90.0, 1e6}) EXPECT_EQ(GeomDegToRad(deg), DegToRad(deg)) << deg;
  // This constant differs from the full double value of pi by about 2e-13, so swapping in a
  // library constant would fail the exact comparison.
  EXPECT_EQ(GeomDegToRad(180), 180 * 3.14159265359 / 180);
  EXPECT_EQ(GeomDegToRad(0), 0.0);
}

TEST(Geometry, NonFiniteInputNeverCrashes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const CVec odd[4] = {P(nan, 0), P(inf, 1), P(-inf, nan), P(0, 0)};
  double d = 0, t = 0;
  PointSegmentDistance(d, t, P(nan, nan), P(nan, nan), P(0, 0));
  EXPECT_EQ(d, 1.0);  // no usable length: answered like a zero-length segment
  EXPECT_EQ(t, 0.0);
  EXPECT_TRUE(std::isfinite(MinDistanceToPolygon(odd, 4, P(0, 0))));
  // The results of these three calls are dropped on purpose: no answer is pinned for such corners,
  // just that the calls return.
  IsPolygonClockwise(odd, 4);
  IsPointInPolygon(odd, 4, P(0, 0));
  // Two windows of three corners on the one array, 0 to 2 and 1 to 3, so the read stays within its
  // four elements.
  TrianglesOverlap(odd, odd + 1);
  EXPECT_TRUE(Messages().Texts().empty());
}
