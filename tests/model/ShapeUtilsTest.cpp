/*
 * Checks the helpers that count pieces along a line, draw a wavy arch, smooth or roughen an
 * outline, and turn a line into a band with area. Simple shapes are compared with coordinates
 * worked out by hand, irregular ones through a hash of their points. The number of random draws is
 * checked beside the geometry, because a helper that draws more or fewer times shifts the random
 * stream for whatever is drawn next. Where a pinned shape depends on chance, the test seeds the
 * generator first.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "model/ShapeUtils.h"
#include "render/GEllipse.h"
#include "render/GPline.h"
#include "render/PrimTestSupport.h"

namespace {

using ShapeUtils = PrimTest;

CGPline Polyline(std::initializer_list<CVec> points) {
  CGPline line;
  for (const CVec& p : points) line.AddPoint(p);
  return line;
}

// Centred on the origin and starting at the corner (-h, -h). The perimeter is 4 * side, from which
// the sample counts in the tests below follow: side 0.5 has length 2.
CShape Square(double side) {
  const double h = side / 2;
  const double vex[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(vex, 4, "TEST\\SQUARE");
}

}  // namespace

TEST_F(ShapeUtils, PieceCountsAreTruncatedAndKeptWithin2To200) {
  struct Case {
    double length, piece;
    unsigned expected;
  };
  // The quotient is truncated first and limited afterwards: 0.35 / 0.1 gives 3, 0.001 / 0.1 gives
  // 0 and is raised to 2, 100 / 0.1 gives 1000 and is cut to 200. A NaN quotient, as from 0 / 0,
  // ends at the minimum.
  const Case cases[] = {
      {0.001, 0.1, 2}, {100, 0.1, 200}, {1, 0.1, 10},  {0.35, 0.1, 3},  {19.99, 0.1, 199},
      {0.3, 0.1, 2},   // 2.9999999999999996
      {1, 0, 200},     // no piece length: as many pieces as allowed
      {0, 0, 2},       {1, kNaN, 2}, {1, kInf, 2}, {kInf, 1, 200},
      // A negative quotient taken as unsigned: -10 is huge, -0.5 truncates to 0.
      {1, -0.1, 200},  {1, -1, 200},   {0.05, -0.1, 2}, {1, -kInf, 2},
  };
  for (const Case& c : cases) {
    // The same length goes in as a line and as a two-point list, so both counting functions must
    // treat the odd values alike.
    CGLine line(CVec(0, 0, 0), CVec(c.length, 0, 0));
    CGPline list = Polyline({CVec(0, 0, 0), CVec(c.length, 0, 0)});
    EXPECT_EQ(GetNumSegmentsAlongLine(line, c.piece), c.expected) << c.length << " / " << c.piece;
    EXPECT_EQ(GetNumSegmentsAlongVertList(list, c.piece), c.expected) << c.length << " / " << c.piece;
  }
  // A closed outline counts its closing segment.
  EXPECT_EQ(GetNumSegmentsAlongVertList(Square(1), 0.5), 8u);
}

TEST_F(ShapeUtils, WavyArchWithoutRippleIsAHalfSineAfterEightDraws) {
  CGPline arch;
  // Four waves take two draws each, even when a ripple of 0 makes them invisible, so the stream
  // advances equally for any ripple.
  EXPECT_EQ(DrawsOf([&] { AddWavyArchToVertList(arch, 5, 0.3, 0); }), 8u);
  ASSERT_EQ(arch.GetNumPoints(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(arch.GetPointAtIndex(i), CVec(i / 4.0 - 0.5, std::sin(i * g_Pi / 4) * 0.3, 0)) << i;
  }
}

TEST_F(ShapeUtils, WavyArchDrawsFrequencyThenAmplitudePerWave) {
  // Frequencies 2, 3, 4, 5 (lowest), amplitudes 0.04 (highest).
  RandomTestHooks::QueueRawDraws({0, 32767, 0, 32767, 0, 32767, 0, 32767});
  CGPline arch;
  AddWavyArchToVertList(arch, 3, 1, 1);
  ASSERT_EQ(arch.GetNumPoints(), 3u);
  // In the middle sin(t f) is 0, -1, 0, 1: the waves add 0.04 + 0 + 0.04 + 0.08.
  EXPECT_VEC_NEAR(arch.GetPointAtIndex(1), 0, 1.16, 1e-10);
  // The four waves alone would lift the ends by 4 * 0.04 = 0.16. An expected y of 0 means they
  // fade out there together with the half sine. The far end gets a wider tolerance because pi is
  // rounded.
  EXPECT_VEC_NEAR(arch.GetPointAtIndex(0), -0.5, 0, 1e-15);
  EXPECT_VEC_NEAR(arch.GetPointAtIndex(2), 0.5, 0, 1e-10);

  SeedRandom(11);
  CGPline pinned;
  AddWavyArchToVertList(pinned, 40, 0.2, 0.7);
  EXPECT_EQ(HashXY(pinned.GetPoints()), 7211623722360292933u);
}

TEST_F(ShapeUtils, WavyArchDegenerateCounts) {
  for (unsigned n : {0u, 1u}) {
    CGPline arch;
    // Points are spread over one gap fewer than their count, so a count of 1 has no spacing and
    // yields no point. The draws still take place.
    EXPECT_EQ(DrawsOf([&] { AddWavyArchToVertList(arch, n, 1, 1); }), 8u);
    EXPECT_EQ(arch.GetNumPoints(), 0u);
  }
  // A list that fills up refuses once and the arch stops there.
  CGPline nearlyFull;
  // Leaves room for three points. The fourth is refused and logged; an arch that went on would log
  // the same message for the rest of the million.
  for (unsigned i = 0; i < CVertList::kMaxPoints - 3; ++i) nearlyFull.AddPoint(CVec(i, 0, 0));
  AddWavyArchToVertList(nearlyFull, 1000000, 1, 1);
  EXPECT_EQ(nearlyFull.GetNumPoints(), CVertList::kMaxPoints);
  EXPECT_EQ(log.Count("too many points"), 1);
}

TEST_F(ShapeUtils, SmoothingRoundsAnOutlineWithoutDraws) {
  CShape square = Square(0.5);
  std::unique_ptr<CShape> smooth;
  EXPECT_EQ(DrawsOf([&] { smooth = CreateSmoothedShape(square, 0.1); }), 0u);
  // 100 samples per unit of length.
  ASSERT_EQ(smooth->GetNumPoints(), 200u);
  // Corners are pulled in, edge middles pushed out; every point stays between
  // the inscribed and the circumscribed circle, on its own sample's ray.
  for (const CVec& p : smooth->GetPoints()) {
    double r = p.Length2D();
    // The slack of 1e-12 allows for rounding, since the middle of an edge lies at 0.25 from the
    // centre and a corner at 0.25 * sqrt(2), about 0.354.
    EXPECT_GE(r, 0.25 - 1e-12);
    EXPECT_LE(r, 0.25 * std::sqrt(2.0) + 1e-12);
  }
  // Sample 0 starts at a corner, where the pull inwards must be plainly visible, not just within
  // rounding.
  EXPECT_LT(smooth->GetPointAtIndex(0).Length2D(), 0.25 * std::sqrt(2.0) - 0.01);
  EXPECT_EQ(HashXY(smooth->GetPoints()), 7848050453186060894u);

  // The centre lies off the origin, so this hash also covers an outline that isn't placed around
  // (0, 0).
  CShape ellipse = CShape::CShapeFromEllipse(CGEllipse(CVec(0.1, -0.05, 0), 0.3, 0.12), 60);
  EXPECT_EQ(HashXY(CreateSmoothedShape(ellipse, 0.25)->GetPoints()), 15421018541751187016u);
}

TEST_F(ShapeUtils, SmoothingThatCannotApplyGivesAnExactCopy) {
  CShape square = Square(0.5);
  CShape point = CShape::CShapeFromVex(nullptr, 0, nullptr);
  point.AddPoint(CVec(0.1, 0.1, 0));
  CShape two;
  two.AddPoint(CVec(0, 0, 0));
  two.AddPoint(CVec(1, 0, 0));
  // Enough points, but all in one place: the outline has no length to sample.
  CShape still;
  for (int i = 0; i < 3; ++i) still.AddPoint(CVec(0.2, 0.2, 0));
  CShape broken = Square(0.5);
  broken.AddPoint(CVec(kNaN, 0, 0));
  Messages().Clear();

  struct Case {
    const CShape* list;
    double smoothing;
  };
  // First a good square with four amounts that count as no smoothing, 0.009 among them, then four
  // lists that can't be smoothed with an amount that would otherwise work.
  for (const Case& c : {Case{&square, 0}, Case{&square, 0.009}, Case{&square, -1}, Case{&square, kNaN},
                        Case{&point, 0.5}, Case{&two, 0.5}, Case{&still, 0.5}, Case{&broken, 0.5}}) {
    std::unique_ptr<CShape> copy = CreateSmoothedShape(*c.list, c.smoothing);
    ASSERT_EQ(copy->GetNumPoints(), c.list->GetNumPoints());
    EXPECT_EQ(HashXY(copy->GetPoints()), HashXY(c.list->GetPoints()));
  }
  EXPECT_STREQ(CreateSmoothedShape(square, 0)->GetName(), "TEST\\SQUARE");
  // A message from GetPointAtTee would mean that a degenerate list was sampled instead of being
  // copied up front.
  EXPECT_FALSE(log.Has("GetPointAtTee"));

  // A window wider than the outline is the whole outline: every radius the mean.
  std::unique_ptr<CShape> round = CreateSmoothedShape(square, 1e12);
  ASSERT_EQ(round->GetNumPoints(), 200u);
  double r0 = round->GetPointAtIndex(0).Length2D();
  for (const CVec& p : round->GetPoints()) EXPECT_NEAR(p.Length2D(), r0, 1e-3);
}

TEST_F(ShapeUtils, ReplacingKeepsOwnershipRight) {
  std::unique_ptr<CVertList> list = std::make_unique<CShape>(Square(0.5));
  // Kept for its address alone: the replacement frees this object, so it must not be read through
  // afterwards.
  const CVertList* old = list.get();
  ReplaceWithSmoothedShape(list, 0.1);
  ASSERT_TRUE(list);
  EXPECT_NE(list.get(), old);
  EXPECT_EQ(list->GetNumPoints(), 200u);

  std::unique_ptr<CShape> none;
  ReplaceWithSmoothedShape(none, 0.1);
  std::unique_ptr<CVertList> noList;
  // A null list must be turned away before the first draw. The two null calls use different
  // pointer types and log one message each.
  EXPECT_EQ(DrawsOf([&] { RoughenShape(noList, 0.5); }), 0u);
  EXPECT_FALSE(none);
  EXPECT_FALSE(noList);
  EXPECT_EQ(log.Count("no vertex list"), 2);
}

TEST_F(ShapeUtils, RougheningSamplesTheOutlineAndDrawsOncePerSample) {
  struct Case {
    double side;
    unsigned samples;
  };
  // Length x 50: 4 becomes 6, 5 stays, 100, 1000 is cut to 500.
  for (const Case& c : {Case{0.02, 6}, Case{0.025, 5}, Case{0.5, 100}, Case{5, 500}}) {
    std::unique_ptr<CShape> shape = std::make_unique<CShape>(Square(c.side));
    EXPECT_EQ(DrawsOf([&] { RoughenShape(shape, 0.4); }), c.samples) << c.side;
    EXPECT_EQ(shape->GetNumPoints(), c.samples) << c.side;
  }

  // Roughness 0: the samples themselves, walked from the first point.
  std::unique_ptr<CShape> shape = std::make_unique<CShape>(Square(0.5));
  // Copied beforehand because RoughenShape puts a new outline into the pointer.
  CShape original = *shape;
  RoughenShape(shape, 0);
  ASSERT_EQ(shape->GetNumPoints(), 100u);
  for (unsigned j = 0; j < 100; ++j) {
    // The parameter is a fraction of the whole outline, so sample j of 100 lies at j / 100 of the
    // perimeter.
    CVec expected = original.GetPointAtTee(j / 100.0, "test");
    EXPECT_VEC_NEAR(shape->GetPointAtIndex(j), expected.x, expected.y, 1e-12) << j;
  }
  EXPECT_FALSE(log.Has("nan"));
}

TEST_F(ShapeUtils, RougheningADegenerateOutlineKeepsItButKeepsTheDraws) {
  CShape point;
  point.AddPoint(CVec(0.1, 0.1, 0));
  CShape two;
  two.AddPoint(CVec(0, 0, 0));
  two.AddPoint(CVec(0.5, 0, 0));
  CShape still;
  for (int i = 0; i < 4; ++i) still.AddPoint(CVec(0.2, 0.2, 0));
  struct Case {
    const CShape* list;
    unsigned draws;
  };
  // The draws follow the same length rule as for good outlines. The two-point list is closed, so
  // it runs 0.5 out and 0.5 back: 1 * 50 = 50. A length of 0 gives the small count of 6.
  for (const Case& c : {Case{&point, 6}, Case{&two, 50}, Case{&still, 6}}) {
    std::unique_ptr<CShape> shape = std::make_unique<CShape>(*c.list);
    const CShape* before = shape.get();
    EXPECT_EQ(DrawsOf([&] { RoughenShape(shape, 0.5); }), c.draws);
    // The same address shows that the object was left in place, not exchanged for an equal copy.
    EXPECT_EQ(shape.get(), before);
    EXPECT_EQ(HashXY(shape->GetPoints()), HashXY(c.list->GetPoints()));
  }
  EXPECT_FALSE(log.Has("GetPointAtTee"));
}

TEST_F(ShapeUtils, RoughenedShapesArePinned) {
  SeedRandom(21);
  std::unique_ptr<CShape> circle =
      std::make_unique<CShape>(CShape::CShapeRegularPolygon(CVec(0.1, 0.05, 0), 0.3, 24, 0.2));
  RoughenShape(circle, 0.6);
  // A 24-sided polygon with radius 0.3 has a perimeter of about 1.8796; times 50 that is 93.98,
  // truncated to 93.
  EXPECT_EQ(circle->GetNumPoints(), 93u);
  EXPECT_EQ(HashXY(circle->GetPoints()), 1388892811348669358u);

  SeedRandom(22);
  std::unique_ptr<CVertList> square = std::make_unique<CShape>(Square(0.8));
  RoughenShape(square, 1);
  EXPECT_EQ(HashXY(square->GetPoints()), 13945224332273582498u);
}

TEST_F(ShapeUtils, ShortPolylineBecomesACircleOfTheWholeWidth) {
  CGPline line = Polyline({CVec(0.1, 0.2, 0), CVec(0.4, 0.2, 0)});
  std::unique_ptr<CShape> circle = MakeShapeAlongPolyline(line, 0.05);
  ASSERT_TRUE(circle);
  ASSERT_EQ(circle->GetNumPoints(), 10u);
  // The circle is centred on the first point of the line and starts on its +x side: 0.1 + 0.05 =
  // 0.15. The radius is the full width, whereas a band reaches half the width to each side.
  EXPECT_VEC_NEAR(circle->GetPointAtIndex(0), 0.15, 0.2, 1e-15);
  for (const CVec& p : circle->GetPoints()) EXPECT_NEAR(p.Dist2D(CVec(0.1, 0.2, 0)), 0.05, 1e-12);

  // Three points still count as short, even with a bend in the line.
  CGPline one = Polyline({CVec(0.1, 0.2, 0), CVec(0.4, 0.2, 0), CVec(0.4, 0.5, 0)});
  EXPECT_EQ(MakeShapeAlongPolyline(one, 0.05)->GetNumPoints(), 10u);
}

TEST_F(ShapeUtils, BandAroundAStraightPolyline) {
  CGPline line = Polyline({CVec(0, 0, 0), CVec(0.25, 0, 0), CVec(0.5, 0, 0), CVec(0.75, 0, 0), CVec(1, 0, 0)});
  std::unique_ptr<CShape> band;
  EXPECT_EQ(DrawsOf([&] { band = MakeShapeAlongPolyline(line, 0.2); }), 0u);
  ASSERT_TRUE(band);
  // Each cap has 8 points and each side has the 3 inner points of the line, so 8 + 3 + 8 + 3 = 22.
  // The caps take indices 0 to 7 and 11 to 18, and the sides lie 0.1 from the line, half of the
  // width.
  ASSERT_EQ(band->GetNumPoints(), 22u);
  // Start cap from the left side round the back to the right side.
  EXPECT_VEC_NEAR(band->GetPointAtIndex(0), 0, 0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(7), 0, -0.1, 1e-12);
  // The points between the two ends of the cap must bulge out behind the start, so x is strictly
  // negative.
  for (unsigned i = 1; i < 7; ++i) EXPECT_LT(band->GetPointAtIndex(i).x, 0);
  // Right side, end cap, left side back.
  EXPECT_VEC_NEAR(band->GetPointAtIndex(8), 0.25, -0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(10), 0.75, -0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(11), 1, -0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(18), 1, 0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(19), 0.75, 0.1, 1e-12);
  EXPECT_VEC_NEAR(band->GetPointAtIndex(21), 0.25, 0.1, 1e-12);
  EXPECT_TRUE(band->IsAntiClockwise());
}

TEST_F(ShapeUtils, BandReturnSideTurnsBySegmentsCountedFromTheStart) {
  // The return side at t = 3/4 stands on (2, 1); its offset is turned by the
  // angle of segment 1 (along +x), so it lies above that point.
  CGPline line = Polyline({CVec(0, 0, 0), CVec(1, 0, 0), CVec(2, 0, 0), CVec(2, 1, 0), CVec(2, 2, 0)});
  std::unique_ptr<CShape> band = MakeShapeAlongPolyline(line, 0.2);
  ASSERT_EQ(band->GetNumPoints(), 22u);
  // Index 19 is the first point after the end cap, where the way back begins, here beside the
  // fourth point of the line.
  EXPECT_VEC_NEAR(band->GetPointAtIndex(19), 2, 1.1, 1e-12);
  EXPECT_EQ(HashXY(band->GetPoints()), 9998791005623550532u);

  // The seed shapes just the arch; the band itself takes no draws, as the straight case shows.
  SeedRandom(31);
  CGPline wavy;
  AddWavyArchToVertList(wavy, 30, 0.3, 1);
  EXPECT_EQ(HashXY(MakeShapeAlongPolyline(wavy, 0.04)->GetPoints()), 17848051986498462178u);
}

TEST_F(ShapeUtils, BandRefusesBadInput) {
  CGPline empty;
  CGPline line = Polyline({CVec(0, 0, 0), CVec(1, 0, 0), CVec(1, 1, 0), CVec(0, 1, 0)});
  // One point passes the check on count and width and fails on length, so the length check has to
  // come before the circle made for short lines.
  CGPline single = Polyline({CVec(0.3, 0.3, 0)});
  CGPline still = Polyline({CVec(0.3, 0.3, 0), CVec(0.3, 0.3, 0), CVec(0.3, 0.3, 0), CVec(0.3, 0.3, 0)});
  // A single NaN coordinate makes the total length NaN, which must be refused as a bad length.
  CGPline broken = Polyline({CVec(0, 0, 0), CVec(kNaN, 0, 0), CVec(1, 1, 0), CVec(0, 1, 0)});
  EXPECT_FALSE(MakeShapeAlongPolyline(empty, 0.1));
  EXPECT_FALSE(MakeShapeAlongPolyline(line, 0));
  EXPECT_FALSE(MakeShapeAlongPolyline(line, -0.1));
  EXPECT_FALSE(MakeShapeAlongPolyline(line, kNaN));
  EXPECT_FALSE(MakeShapeAlongPolyline(single, 0.1));
  EXPECT_FALSE(MakeShapeAlongPolyline(still, 0.1));
  EXPECT_FALSE(MakeShapeAlongPolyline(broken, 0.1));
  EXPECT_TRUE(log.Has("MakeShapeAlongPolyline(0,0.100000) bad input params"));
  EXPECT_TRUE(log.Has("MakeShapeAlongPolyline(4,0.000000) bad input params"));
  EXPECT_TRUE(log.Has("MakeShapeAlongPolyline(4,-0.100000) bad input params"));
  EXPECT_TRUE(log.Has("MakeShapeAlongPolyline(1,0.100000) bad length"));
  // The empty list and the three bad widths fail the first check; the single point, the four equal
  // points and the NaN list fail the second.
  EXPECT_EQ(log.Count("bad input params"), 4);
  EXPECT_EQ(log.Count("bad length"), 3);

  // Both sides and the caps must fit in one shape.
  CGPline longLine;
  for (unsigned i = 0; i < 2995; ++i) longLine.AddPoint(CVec(i * 0.001, 0, 0));
  EXPECT_FALSE(MakeShapeAlongPolyline(longLine, 0.01));
  EXPECT_TRUE(log.Has("MakeShapeAlongPolyline(2995,0.010000) too many points"));
  CGPline fits;
  // A line of n points needs 2 * (n - 2) + 16 outline points: 2994 gives 6000 and just fits, 2995
  // gives 6002.
  for (unsigned i = 0; i < 2994; ++i) fits.AddPoint(CVec(i * 0.001, 0, 0));
  std::unique_ptr<CShape> full = MakeShapeAlongPolyline(fits, 0.01);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->GetNumPoints(), CVertList::kMaxPoints);
  // An exact fit must not have a single point refused on the way.
  EXPECT_FALSE(log.Has("AddPoint"));
}

TEST_F(ShapeUtils, ThickLineRectangle) {
  std::unique_ptr<CShape> r = CreateThickLineShape(CVec(0, 0, 0), CVec(1, 0, 0), 0.2);
  ASSERT_EQ(r->GetNumPoints(), 4u);
  // The corners go along the left side from start to end and return along the right side, each 0.1
  // from the line.
  EXPECT_VEC_NEAR(r->GetPointAtIndex(0), 0, 0.1, 1e-12);
  EXPECT_VEC_NEAR(r->GetPointAtIndex(1), 1, 0.1, 1e-12);
  EXPECT_VEC_NEAR(r->GetPointAtIndex(2), 1, -0.1, 1e-12);
  EXPECT_VEC_NEAR(r->GetPointAtIndex(3), 0, -0.1, 1e-12);

  // Exactly symmetric about the line, whatever its direction.
  std::unique_ptr<CShape> slanted = CreateThickLineShape(CVec(0.1, -0.2, 0), CVec(-0.3, 0.45, 0), 0.07);
  const VecList_t& p = slanted->GetPoints();
  // Corners 0 and 3 lie on either side of the start, so their midpoint must be the start itself.
  EXPECT_EQ((p[0] + p[3]) / 2, CVec(0.1, -0.2, 0));
  EXPECT_EQ(HashXY(p), 3827218430005339680u);

  // No width: the two sides coincide on the line.
  std::unique_ptr<CShape> flat = CreateThickLineShape(CVec(0, 0, 0), CVec(1, 1, 0), 0);
  // A width of 0 still gives four corners, which fall together in the pairs 0 and 3, 1 and 2.
  ASSERT_EQ(flat->GetNumPoints(), 4u);
  EXPECT_EQ(flat->GetPointAtIndex(0), flat->GetPointAtIndex(3));
  EXPECT_EQ(flat->GetPointAtIndex(1), flat->GetPointAtIndex(2));
}
