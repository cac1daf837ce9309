/*
 * Checks the points, lines, ellipses, arcs and polylines of the drawing code against hand-computed
 * coordinates, and pins how each reacts to bad input. The fixture lowers the global abort flag
 * before and after each test and sends the log to a temporary file, so a test that raises the flag
 * on purpose must lower it again before checking the next call. Refused input shows up in one of
 * two places: as a message read through Messages(), or as log text found with log.Has. Random
 * movement is made exact by queuing raw draws, where 32767 gives the top of a range and 0 the
 * bottom, and by counting the draws an operation uses.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "render/Aspect.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/GrafPrim.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"

namespace {

using Primitives = PrimTest;

}  // namespace

// ---------------------------------------------------------------------------
// Points

TEST_F(Primitives, PointSizeExtentsAndTransform) {
  CGPoint p = CGPoint::CGPointFromCoords(0.25, -0.1);
  EXPECT_EQ(p.GetType(), 0);
  EXPECT_STREQ(p.GetTypeName(), "Point");
  EXPECT_EQ(p.GetSize(), CVec());
  CVec min, max;
  p.GetExtents(min, max);
  EXPECT_EQ(min, CVec(0.25, -0.1, 0));
  EXPECT_EQ(max, CVec(0.25, -0.1, 0));
  // The offsets 3 and 4 give 5; the 9 in z must not count, or the distance would be about 10.3.
  EXPECT_DOUBLE_EQ(p.GetClosestDistTo(CVec(0.25 + 3, -0.1 + 4, 9)), 5);

  CGPoint high(CVec(1, 2, 5));
  EXPECT_EQ(high.GetPos().z, 5);
  // Transforming flattens the point: z goes from 5 to 0 even under a default matrix.
  high.Transform(CMatrix());
  EXPECT_EQ(high.GetPos(), CVec(1, 2, 0));
}

// A point has no size or angle, so the first two amounts are ignored and use no draws.
TEST_F(Primitives, PointWobbleMovesOnlyByPosition) {
  CGPoint p = CGPoint::CGPointFromCoords(0, 0);
  EXPECT_EQ(DrawsOf([&] { p.Wobble(100, 100, 0); }), 0u);
  EXPECT_EQ(p.GetPos(), CVec());
  // An amount of 20 is a spread of 0.2, half to each side. The first draw goes to x (+0.1) and the
  // second to y (-0.1).
  RandomTestHooks::QueueRawDraws({32767, 0});
  EXPECT_EQ(DrawsOf([&] { p.Wobble(0, 0, 20); }), 2u);
  EXPECT_EQ(p.GetPos(), CVec(0.1, -0.1, 0));
}

TEST_F(Primitives, AspectScaledCopiesMoveByWholeTiles) {
  CGPoint p = CGPoint::CGPointFromCoords(0.2, 0.3);
  CAspect square;
  auto t00 = p.CreateAspectScaledCopy(square, 0, 0);
  auto t10 = p.CreateAspectScaledCopy(square, 1, 0);
  CVec a, b, unused;
  t00->GetExtents(a, unused);
  t10->GetExtents(b, unused);
  // Subtracting the copy for tile (0, 0) leaves just the step between tiles, one unit in x.
  EXPECT_EQ(b - a, CVec(1, 0, 0));

  // 2:1: the image box is 1 x 0.5 and tile (0, 1) lies 0.5 up.
  CAspect wide = CAspect::CAspectFromRatio(2, 1);
  CGLine line = CGLine::CGLineFromCoords(-0.5, -0.5, 0.5, 0.5);
  auto copy = line.CreateAspectScaledCopy(wide, 0, 1);
  // This must stop the test on a wrong type, because the downcast on the next line is unchecked.
  ASSERT_EQ(copy->GetType(), 1);
  const auto& l = static_cast<const CGLine&>(*copy);
  EXPECT_EQ(l.GetStart(), CVec(-0.5, -0.25 + 0.5, 0));
  EXPECT_EQ(l.GetEnd(), CVec(0.5, 0.25 + 0.5, 0));

  CGEllipse e(CVec(0.1, 0.2, 0), 0.2, 0.4);
  auto ec = e.CreateAspectScaledCopy(wide, 0, 0);
  const auto& ee = static_cast<const CGEllipse&>(*ec);
  // The 2:1 aspect halves only y: the centre goes from 0.2 to 0.1 and the y radius from 0.4 to
  // 0.2, while x values stay as they were.
  EXPECT_EQ(ee.GetCentre(), CVec(0.1, 0.1, 0));
  EXPECT_EQ(ee.GetXRadius(), 0.2);
  EXPECT_EQ(ee.GetYRadius(), 0.2);
}

// ---------------------------------------------------------------------------
// Lines

TEST_F(Primitives, LinePointAtTeeExtrapolatesAndRefusesNonNumbers) {
  CGLine line = CGLine::CGLineFromCoords(1, 1, 2, 3);
  // The parameter is not clamped to 0..1: from (1, 1) with step (1, 2), 2 gives (3, 5) and -1
  // gives (0, -1).
  EXPECT_EQ(line.GetPointAtTee(2, "t"), CVec(3, 5, 0));
  EXPECT_EQ(line.GetPointAtTee(-1, "t"), CVec(0, -1, 0));
  EXPECT_EQ(line.GetPointAtTee(0.5, nullptr), CVec(1.5, 2, 0));
  EXPECT_FALSE(g_bAbort);

  // A parameter that is not finite yields the start point, so the caller still gets usable
  // coordinates, but the raised flag stops the drawing. The log names the caller if one was
  // passed.
  EXPECT_EQ(line.GetPointAtTee(kNaN, "MyOutliner"), CVec(1, 1, 0));
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CGLine::GetPointAtTee kTee=nan, called by:\n<MyOutliner>"));
  // Lowered again so that the next check proves the infinite parameter raises the flag by itself.
  g_bAbort = false;
  EXPECT_EQ(line.GetPointAtTee(kInf, nullptr), CVec(1, 1, 0));
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CGLine::GetPointAtTee kTee=nan, caller unspecified"));
}

TEST_F(Primitives, LineMeasuresAndMoves) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 3, -4);
  EXPECT_EQ(line.GetType(), 1);
  EXPECT_STREQ(line.GetTypeName(), "Line");
  EXPECT_EQ(line.GetLength(), 5);
  EXPECT_EQ(line.GetMidpoint(), CVec(1.5, -2, 0));
  EXPECT_EQ(line.GetAngle(), std::atan2(-4.0, 3.0));
  // The size is taken without sign, (3, 4), although the line runs down and its angle is negative.
  EXPECT_EQ(line.GetSize(), CVec(3, 4, 0));
  CVec min(0, 0, 7), max(0, 0, 8);
  line.GetExtents(min, max);
  EXPECT_EQ(min, CVec(0, -4, 7));  // z left as it was
  EXPECT_EQ(max, CVec(3, 0, 8));

  // Each end moves to twice its distance from the midpoint (1.5, -2): the start offset (-1.5, 2)
  // becomes (-3, 4), which puts the start at (-1.5, 2).
  line.ScaleAboutMidpoint(2);
  EXPECT_EQ(line.GetStart(), CVec(-1.5, 2, 0));
  EXPECT_EQ(line.GetEnd(), CVec(4.5, -6, 0));

  CGLine h = CGLine::CGLineFromCoords(0, 0, 1, 0);
  CVec s, e;
  h.GetOffsetEnds(s, e, 1, g_Pi / 2);
  EXPECT_VEC_NEAR(s, 0, 1, 1e-12);
  EXPECT_VEC_NEAR(e, 1, 1, 1e-12);
  // A positive angle turns counter-clockwise about (0.5, 0), so the left end swings to the bottom.
  h.RotateAboutMidpoint(g_Pi / 2);
  EXPECT_VEC_NEAR(h.GetStart(), 0.5, -0.5, 1e-12);
  EXPECT_VEC_NEAR(h.GetEnd(), 0.5, 0.5, 1e-12);

  CGLine t(CVec(1, 1, 3), CVec(2, 2, 3));
  CMatrix move;
  move.SetTranslation(CVec(1, 0, 0));
  t.Transform(move);
  EXPECT_EQ(t.GetStart(), CVec(2, 1, 0));
  EXPECT_EQ(t.GetEnd(), CVec(3, 2, 0));
}

TEST_F(Primitives, LineClosestDistance) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 1, 0);
  struct Case {
    CVec p;
    double d;
  };
  // The distance is to the segment, not to the endless line through it: (2, 0) lies on that line
  // yet is 1 away from the end, and (-1, 1) is measured to the start.
  const Case cases[] = {{CVec(0.5, 1, 0), 1}, {CVec(2, 0, 0), 1}, {CVec(-1, 1, 0), std::sqrt(2.0)}, {CVec(1, -2, 0), 2}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(line.GetClosestDistTo(c.p), c.d) << c.p.x << "," << c.p.y;
}

TEST_F(Primitives, LineOutlines) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 1, 0);
  CShape out;
  // A stale point that the outline must discard. If it stayed in the running bounds, the height
  // below would be 9.1 instead of 0.2.
  out.AddPoint(9, 9);
  line.MakeThickLineShape(out, 0.2);
  ASSERT_EQ(out.GetNumPoints(), 4u);
  // Half the width lies on each side. The corners go along the left side from start to end and
  // back along the right, which gives a closed outline that does not cross itself.
  const double thick[4][2] = {{0, 0.1}, {1, 0.1}, {1, -0.1}, {0, -0.1}};
  for (unsigned i = 0; i < 4; ++i) EXPECT_VEC_NEAR(out.GetPointAtIndex(i), thick[i][0], thick[i][1], 1e-15);
  EXPECT_DOUBLE_EQ(out.GetHeight(), 0.2);  // running values were reset

  line.MakeTaperedLineShape(out, 0.2, 0.4);
  // The first width belongs to the start and the second to the end, so the half widths are 0.1 and
  // 0.2.
  const double taper[4][2] = {{0, 0.1}, {1, 0.2}, {1, -0.2}, {0, -0.1}};
  ASSERT_EQ(out.GetNumPoints(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_VEC_NEAR(out.GetPointAtIndex(i), taper[i][0], taper[i][1], 1e-15);
}

TEST_F(Primitives, LineWobbleDraws) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 1, 0);
  // With all amounts zero the line returns early: it uses no draws and is not reversed, unlike in
  // the next step.
  EXPECT_EQ(DrawsOf([&] { line.Wobble(0, 0, 0); }), 0u);
  EXPECT_EQ(line.GetStart(), CVec(0, 0, 0));
  EXPECT_EQ(line.GetEnd(), CVec(1, 0, 0));

  // Zero amounts still draw once each; the line is reversed, its length kept.
  EXPECT_EQ(DrawsOf([&] { line.Wobble(0, 0, 1); }), 4u);
  EXPECT_NEAR(line.GetLength(), 1, 1e-12);
  EXPECT_GT(line.GetStart().x, line.GetEnd().x);
  EXPECT_NEAR(line.GetStart().x - line.GetEnd().x, 1, 1e-12);
  // A position amount of 1 moves the midpoint by at most 1/100/2 = 0.005 on each axis.
  EXPECT_NEAR(line.GetMidpoint().x, 0.5, 0.005);

  // size +10%, turn -pi/2, then dy = +0.1 and dx = -0.1.
  CGLine w = CGLine::CGLineFromCoords(0, 0, 1, 0);
  RandomTestHooks::QueueRawDraws({32767, 0, 32767, 0});
  // The 20 makes the length 1.1 and the 50 allows half a turn in all, so its lowest draw is -pi/2.
  // Together with the reversal that is +pi/2, which puts the start at (0.5, -0.55) before the
  // shift by (-0.1, 0.1) brings it to (0.4, -0.45).
  w.Wobble(20, 50, 20);
  EXPECT_VEC_NEAR(w.GetStart(), 0.4, -0.45, 1e-12);
  EXPECT_VEC_NEAR(w.GetEnd(), 0.4, 0.65, 1e-12);
}

// ---------------------------------------------------------------------------
// Ellipses

TEST_F(Primitives, EllipseConstructorsRefuseBadRadii) {
  // Zero and negative radii are each replaced by 0.01 and reported separately, so the ellipse
  // stays drawable.
  CGEllipse e(CVec(1, 1, 0), -1, 0);
  EXPECT_EQ(e.GetXRadius(), 0.01);
  EXPECT_EQ(e.GetYRadius(), 0.01);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Ellipse constructor with bad xRadius:-1.000\n",
                                                          "Ellipse constructor with bad yRadius: 0.000\n"}));
  Messages().Clear();
  CGEllipse c = CGEllipse::CGEllipseCircle(CVec(), 0);
  EXPECT_EQ(c.GetXRadius(), 0.01);
  // NaN is refused like a bad number, and the valid y radius is kept.
  CGEllipse n(CVec(), kNaN, 0.5);
  EXPECT_EQ(n.GetXRadius(), 0.01);
  EXPECT_EQ(n.GetYRadius(), 0.5);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Ellipse constructor with bad radius: 0.000\n",
                                                          "Ellipse constructor with bad xRadius:   nan\n"}));
  CGEllipse d = CGEllipse::CGEllipseDefault();
  EXPECT_EQ(d.GetCentre(), CVec());
  EXPECT_EQ(d.GetYRadius(), 0.01);
}

TEST_F(Primitives, EllipseInsideAndMeasures) {
  CGEllipse e(CVec(1, 2, 0), 2, 1);
  EXPECT_EQ(e.GetType(), 2);
  EXPECT_STREQ(e.GetTypeName(), "Ellipse");
  EXPECT_TRUE(e.IsInside(1, 2));
  EXPECT_FALSE(e.IsInside(3, 2));              // exactly on the outline
  // Relative to the centre, (1.9/2)^2 + 0.9^2 is about 1.71, above 1, so the point is outside; the
  // next one gives 0.5625 + 0.09 = 0.6525 and is inside.
  EXPECT_FALSE(e.IsInside(CVec(2.9, 2.9, 0)));  // in the box, outside the ellipse
  EXPECT_TRUE(e.IsInside(CVec(2.5, 2.3, 0)));
  EXPECT_FALSE(e.IsInside(-5, 2));
  // Circumference and area come from a circle with the mean radius (2 + 1)/2 = 1.5. The area is
  // therefore 2.25 pi, not the 2 pi of the exact ellipse formula.
  EXPECT_EQ(e.GetCircumference(), 3 * g_TwoPi / 2);
  EXPECT_EQ(e.GetArea(), g_Pi * 2.25);
  EXPECT_EQ(e.GetSize(), CVec(4, 2, 0));
  CVec min, max;
  e.GetExtents(min, max);
  EXPECT_EQ(min, CVec(-1, 1, 0));
  EXPECT_EQ(max, CVec(3, 3, 0));
  EXPECT_VEC_NEAR(e.GetPointAtTee(0.25), 1, 3, 1e-9);
  EXPECT_DOUBLE_EQ(CGEllipse::CGEllipseCircle(CVec(), 1).GetClosestDistTo(CVec(0, 3, 0)), 2);
  // The distance is to the outline and has no sign, so a point inside gives a positive value too.
  EXPECT_DOUBLE_EQ(CGEllipse::CGEllipseCircle(CVec(), 1).GetClosestDistTo(CVec(0.5, 0, 0)), 0.5);
  EXPECT_FALSE(g_bAbort);

  // The fallback is the point at parameter 0, on the +x side: 1 + 2 = 3.
  EXPECT_EQ(e.GetPointAtTee(kNaN), CVec(3, 2, 0));
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CGEllipse::GetPointAtTee kTee=nan"));
}

TEST_F(Primitives, EllipseTransformKeepsItAxisAligned) {
  CGEllipse e(CVec(1, 1, 0), 1, 0.5);
  CMatrix scale;
  scale.SetScale(2, 3, 1);
  e.Transform(scale);
  EXPECT_EQ(e.GetCentre(), CVec(2, 3, 0));
  EXPECT_EQ(e.GetXRadius(), 2);
  EXPECT_EQ(e.GetYRadius(), 1.5);

  CMatrix turn;
  turn.SetRotation(g_Pi / 2, 2);
  // A quarter turn does not swap the radii 2 and 1.5; both come out near zero, within a tolerance
  // for rounding.
  e.Transform(turn);
  EXPECT_NEAR(e.GetXRadius(), 0, 1e-9);
  EXPECT_NEAR(e.GetYRadius(), 0, 1e-9);
}

TEST_F(Primitives, EllipseWobbleAlwaysDrawsTheSizeFactor) {
  CGEllipse e(CVec(), 0.3, 0.2);
  // One draw is used even with zero amounts, so skipping the call would shift the random sequence
  // for whatever is drawn next.
  EXPECT_EQ(DrawsOf([&] { e.Wobble(0, 0, 0); }), 1u);
  EXPECT_EQ(e.GetXRadius(), 0.3);
  EXPECT_EQ(e.GetYRadius(), 0.2);

  RandomTestHooks::QueueRawDraws({32767, 0, 32767});
  // The angle amount uses no draw. The middle draw moves y by -0.2; the other two, both at the
  // top, give x +0.2 and a size factor of 1.1.
  EXPECT_EQ(DrawsOf([&] { e.Wobble(20, 100, 40); }), 3u);
  EXPECT_DOUBLE_EQ(e.GetCentre().x, 0.2);
  EXPECT_DOUBLE_EQ(e.GetCentre().y, -0.2);
  EXPECT_DOUBLE_EQ(e.GetXRadius(), 0.3 * 1.1);
}

// ---------------------------------------------------------------------------
// Arcs

TEST_F(Primitives, ArcHalfCirclesTurnCounterClockwiseForPositiveBulge) {
  // The bulge is the tangent of a quarter of the swept angle, so 1 is a half circle. It runs from
  // angle pi to 2 pi and so passes below the chord.
  CGArc up(CVec(0, 0, 0), CVec(1, 0, 0), 1);
  EXPECT_EQ(up.GetType(), 5);
  EXPECT_STREQ(up.GetTypeName(), "Arc");
  EXPECT_VEC_NEAR(up.GetCentre(), 0.5, 0, 1e-15);
  EXPECT_DOUBLE_EQ(up.GetRadius(), 0.5);
  EXPECT_DOUBLE_EQ(up.GetStartAngle(), M_PI);
  EXPECT_DOUBLE_EQ(up.GetEndAngle(), 2 * M_PI);
  EXPECT_VEC_NEAR(up.GetPointAtTee(0.5), 0.5, -0.5, 1e-12);
  EXPECT_VEC_NEAR(up.GetPointAtTee(0), 0, 0, 1e-12);
  EXPECT_VEC_NEAR(up.GetPointAtTee(1), 1, 0, 1e-12);

  // A negative bulge reverses the sweep, from pi down to 0, and the arc passes above the chord.
  CGArc down(CVec(0, 0, 0), CVec(1, 0, 0), -1);
  EXPECT_DOUBLE_EQ(down.GetEndAngle(), 0);
  EXPECT_VEC_NEAR(down.GetPointAtTee(0.5), 0.5, 0.5, 1e-12);

  // A quarter circle from (1, 0) to (0, 1) about the origin.
  CGArc quarter(CVec(1, 0, 0), CVec(0, 1, 0), std::tan(M_PI / 8));
  EXPECT_VEC_NEAR(quarter.GetCentre(), 0, 0, 1e-12);
  EXPECT_NEAR(quarter.GetRadius(), 1, 1e-12);
  EXPECT_VEC_NEAR(quarter.GetPointAtTee(0.5), std::sqrt(0.5), std::sqrt(0.5), 1e-12);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_FALSE(g_bAbort);
}

TEST_F(Primitives, ArcBulgesItCannotDraw) {
  // A bulge of 2 is reported but still gets a finite radius, and the drawing is not stopped.
  CGArc big(CVec(0, 0, 0), CVec(1, 0, 0), 2);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CGArc with bulge=  2.000 not yet supported"}));
  EXPECT_TRUE(std::isfinite(big.GetRadius()));
  EXPECT_FALSE(g_bAbort);

  // Bulge 0, or one too small for a finite centre, is the straight arc: it
  // is sampled along the line between its ends and the drawing goes on.
  for (double bulge : {0.0, -0.0, 1e-200}) {
    SCOPED_TRACE(bulge);
    CGArc flat(CVec(0, 1, 0), CVec(1, 3, 0), bulge);
    EXPECT_TRUE(flat.IsStraight());
    EXPECT_FALSE(g_bAbort);
    EXPECT_VEC_NEAR(flat.GetPointAtTee(0), 0, 1, 0);
    EXPECT_VEC_NEAR(flat.GetPointAtTee(0.25), 0.25, 1.5, 1e-15);
    EXPECT_VEC_NEAR(flat.GetPointAtTee(1), 1, 3, 0);
    EXPECT_VEC_NEAR(flat.GetCentre(), 0.5, 2, 0);
  }
  // Coinciding ends are a valid straight arc too; every sample is that one point.
  CGArc point(CVec(0.2, 0.2, 0), CVec(0.2, 0.2, 0), 0);
  EXPECT_TRUE(point.IsStraight());
  EXPECT_VEC_NEAR(point.GetPointAtTee(0.5), 0.2, 0.2, 0);
  EXPECT_FALSE(g_bAbort);
  EXPECT_FALSE(log.Has("no finite centre"));
  EXPECT_FALSE(big.IsStraight());

  // A bulge that is not a number has no arc at all: the drawing stops and
  // the arc stays finite.
  CGArc lost(CVec(0, 0, 0), CVec(1, 0, 0), kNaN);
  EXPECT_FALSE(lost.IsStraight());
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CGArc with bulge=    nan has no finite centre"));
  CVec p = lost.GetPointAtTee(0.5);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  g_bAbort = false;
  // The fallback is the point at angle 0 on the circle, not the start of the arc, which lies left
  // of the centre here.
  EXPECT_VEC_NEAR(big.GetPointAtTee(kNaN), big.GetCentre().x + big.GetRadius(), big.GetCentre().y, 0);
  EXPECT_TRUE(g_bAbort);
  EXPECT_TRUE(log.Has("CGArc::GetPointAtTee kTee=nan"));
}

TEST_F(Primitives, ArcPlaceholdersReportThemselves) {
  CGArc arc(CVec(0, 0, 0), CVec(1, 0, 0), 0.5);
  // Both copying methods return null for an arc, so code that copies primitives of mixed kinds
  // must check the result before using it.
  EXPECT_EQ(arc.Clone(), nullptr);
  EXPECT_EQ(arc.CreateAspectScaledCopy(CAspect(), 0, 0), nullptr);
  CVec min(1, 2, 3), max;
  arc.GetExtents(min, max);
  EXPECT_EQ(min, CVec(1, 2, 3));
  EXPECT_EQ(arc.GetSize(), CVec());
  double radius = arc.GetRadius();
  arc.Transform(CMatrix());
  EXPECT_EQ(DrawsOf([&] { arc.Wobble(10, 10, 10); }), 0u);
  EXPECT_EQ(arc.GetRadius(), radius);
  EXPECT_EQ(arc.GetClosestDistTo(CVec()), 0);
  // The exact list shows that each call reports once, in call order; the aspect copy uses the same
  // text as Clone.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Cloning CGArc", "Cloning CGArc", "CGArc::GetExtents", "CGArc::GetSize",
                                      "CGArc::Transform", "CGArc::Wobble", "CGArc::GetClosestDistTo"}));
  EXPECT_EQ(Messages().Requests()[0].caption, "KMB");
}

TEST_F(Primitives, ChordCentreDistance) {
  // Both results fit a half chord h and a rise s in (h*h - s*s) / (2s): equal values put the
  // centre on the chord, and (4 - 1) / 2 = 1.5.
  EXPECT_EQ(GetChordCentreDistance(1, 1), 0);
  EXPECT_EQ(GetChordCentreDistance(2, 1), 1.5);
}

// ---------------------------------------------------------------------------
// Polylines

TEST_F(Primitives, JaggedPolylineDrawsYThenXForEachInnerPoint) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 1, 0);
  CGPline pline;
  RandomTestHooks::QueueRawDraws({32767, 0});
  // Four segments have three inner points with two draws each, six in all; the end points are
  // copied from the line unmoved.
  EXPECT_EQ(DrawsOf([&] { EXPECT_TRUE(pline.CreateJaggedPline(line, 4, 0.1)); }), 6u);
  ASSERT_EQ(pline.GetNumPoints(), 5u);
  EXPECT_EQ(pline.GetNumLines(), 4u);
  EXPECT_EQ(pline.GetFirstPoint(), CVec(0, 0, 0));
  EXPECT_EQ(pline.GetLastPoint(), CVec(1, 0, 0));
  EXPECT_DOUBLE_EQ(pline.GetPointAtIndex(1).y, 0.1);
  EXPECT_DOUBLE_EQ(pline.GetPointAtIndex(1).x, 0.25 - 0.1);
  for (unsigned i = 2; i < 4; ++i) EXPECT_NEAR(pline.GetPointAtIndex(i).x, i * 0.25, 0.1);

  // The running values are those of the empty list; GetExtents recomputes.
  double w = 0, h = 0;
  pline.GetSize(w, h);
  // A negative size means the running bounds were not updated while the points were filled in, so
  // real bounds must come from GetExtents.
  EXPECT_EQ(w, -2e23);
  EXPECT_EQ(h, -2e23);
  CVec min, max;
  pline.GetExtents(min, max);
  EXPECT_EQ(min.x, 0);
  EXPECT_EQ(max.x, 1);

  // Three segments is the smallest count accepted. The new points replace the old ones, so there
  // are 4 and not 9.
  EXPECT_TRUE(pline.CreateJaggedPline(line, 3, 1));
  EXPECT_EQ(pline.GetNumPoints(), 4u);
}

TEST_F(Primitives, JaggedPolylineRefusals) {
  CGLine line = CGLine::CGLineFromCoords(0, 0, 1, 0);
  // Two known points, so that the end of the test can show that refused calls left the list alone.
  CGPline pline = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 1, 0)});
  struct Case {
    unsigned n;
    double jag;
    const char* message;
  };
  const Case cases[] = {
      {2, 0.5, "Bad segment count in \nin CreateJaggedPline (2)"},
      {6000, 0.5, "Bad segment count in \nin CreateJaggedPline (6000)"},
      {4, 0, "Extreme Jaggedness factor\nin CreateJaggedPline ( 0.000)"},
      {4, 1.5, "Extreme Jaggedness factor\nin CreateJaggedPline ( 1.500)"},
      {4, kNaN, "Extreme Jaggedness factor\nin CreateJaggedPline (   nan)"},
  };
  for (const Case& c : cases) {
    // Refusal comes before any draw, so a bad call does not disturb the random sequence.
    EXPECT_EQ(DrawsOf([&] { EXPECT_FALSE(pline.CreateJaggedPline(line, c.n, c.jag)); }), 0u) << c.message;
    EXPECT_TRUE(log.Has(c.message)) << c.message;
  }
  // With the flag up even good arguments are refused, again without draws.
  g_bAbort = true;
  EXPECT_EQ(DrawsOf([&] { EXPECT_FALSE(pline.CreateJaggedPline(line, 5, 0.5)); }), 0u);
  EXPECT_EQ(pline.GetNumPoints(), 2u);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(Primitives, JaggedPolylineFromAFixedSeedIsPinned) {
  CGLine line = CGLine::CGLineFromCoords(-0.4, -0.3, 0.4, 0.2);
  CGPline pline;
  SeedRandom(3);
  ASSERT_TRUE(pline.CreateJaggedPline(line, 10, 0.2));
  // The hash covers the exact bits of x and y, so a change in the order of draws, their number or
  // the rounding breaks it.
  EXPECT_EQ(HashXY(pline.GetPoints()), 7894386261829093870u);
}

TEST_F(Primitives, PolylineConstructorsCheckTheirCounts) {
  CVec one[1] = {CVec(1, 2, 3)};
  // A count that is too small is reported, yet the point is still stored.
  CGPline a = CGPline::CGPlineFromPoints(one, 1);
  EXPECT_EQ(a.GetNumPoints(), 1u);
  EXPECT_EQ(a.GetNumLines(), 0u);
  // With no segment to measure, the result is a huge distance, so any real primitive wins a search
  // for the nearest.
  EXPECT_EQ(a.GetClosestDistTo(CVec()), 1e100);
  CGPline b = CGPline::CGPlineFromVecList({CVec(1, 2, 3), CVec(4, 5, 6), CVec(7, 8, 9)});
  EXPECT_EQ(b.GetPointAtIndex(0), CVec(1, 2, 0));  // z dropped
  CGPline c = CGPline::CGPlineFromVecList({});
  EXPECT_EQ(c.GetFirstPoint(), CVec());
  EXPECT_EQ(c.GetLastPoint(), CVec());
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Too few or many points for a CGPline: 1\n(Vertices constructor)\n",
                                      "Too few or many points for a CGPline: 0\n(VecList constructor)\n"}));

  CGPline d = CGPline::CGPlineFromVertList(b);
  EXPECT_EQ(d.GetPoints(), b.GetPoints());
  EXPECT_EQ(d.GetType(), 3);
  EXPECT_STREQ(d.GetTypeName(), "Pline");
  auto clone = d.Clone();
  EXPECT_EQ(static_cast<const CGPline&>(*clone).GetPoints(), b.GetPoints());
  auto scaled = d.CreateAspectScaledCopy(CAspect(), 1, 0);
  EXPECT_EQ(static_cast<const CGPline&>(*scaled).GetPointAtIndex(2), CVec(8, 8, 0));
}

TEST_F(Primitives, PolylineDistanceHasNoClosingSegment) {
  CGPline u = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 0, 0), CVec(1, 1, 0)});
  // A closing segment from (1, 1) to (0, 0) would pass about 0.35 from this point; the bottom
  // segment is 0.5 away.
  EXPECT_DOUBLE_EQ(u.GetClosestDistTo(CVec(0, 0.5, 0)), 0.5);
  EXPECT_DOUBLE_EQ(u.GetClosestDistTo(CVec(0.5, -0.25, 0)), 0.25);
  EXPECT_DOUBLE_EQ(u.GetClosestDistTo(CVec(1.5, 0.5, 0)), 0.5);
}
