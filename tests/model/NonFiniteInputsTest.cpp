// Values that are not numbers, and infinities, reach the value types through
// damaged presets and degenerate geometry. None of them may hang a loop,
// convert to an integer (the sanitizer build stops on that) or change the
// number of draws an operation makes.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Matrix.h"
#include "model/GenUtils.h"
#include "render/Color.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"

namespace {

using NonFiniteInputs = PrimTest;

// Builds a unit square around the origin whose third corner is the caller's: (0.5, 0.5, 0) gives
// the plain square, while a bad x there spoils one coordinate and leaves the other three corners
// ordinary.
CShape SquareWith(const CVec& corner) {
  CVec pts[4] = {CVec(-0.5, -0.5, 0), CVec(0.5, -0.5, 0), corner, CVec(-0.5, 0.5, 0)};
  return CShape::CShapeFromPoints(pts, 4);
}

}  // namespace

// Calls without an expectation still count: they pass by returning.
TEST_F(NonFiniteInputs, ColoursKeepTheirDraws) {
  for (double bad : {kNaN, kInf, -kInf}) {
    CColor c = CColor::CColorRGB(10, 20, 30);
    c.SetFromHsv(bad, bad, bad);
    // Only the first argument is bad here, so it is also tried beside ordinary values for the
    // other two.
    c.SetFromHsv(bad, 0.5, 0.5);
    // A draw count that depended on the value would shift every later result taken from the same
    // random sequence.
    EXPECT_EQ(DrawsOf([&] { c.Wobble(bad); }), 3u) << bad;
    BlendColors(c, g_ColorWhite, bad);
    BlendColorsThereAndBack(bad, c, g_ColorWhite);
    BlendThreeColors(bad, c, g_ColorWhite, g_ColorBlack);
    BlendThreeColorsCyclic(bad, c, g_ColorWhite, g_ColorBlack);
  }
}

TEST_F(NonFiniteInputs, GeneratorUtilitiesKeepTheirDraws) {
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    WrapAngle(bad);
    WrapToUnitInterval(bad);
    EXPECT_EQ(DrawsOf([&] { RandomAngleVariation(bad, 0.5); }), 1u);
    EXPECT_EQ(DrawsOf([&] { RandomAngleVariation(1, bad); }), 1u);
    DoRandomVarition(bad, 0.5);
    DoRandomVarition(1, bad);
    IsKeptAtRandom(bad);
    GetAngle(AO_FOLLOWS_FORM, bad, bad);
    CVec p(0.1, 0.2, 0);
    WobblePoint2DPcent(p, bad);
    unsigned count = 0;
    // The 2 by 2 grid has 4 points and uses two draws for each, so 8 in all, even when the jitter
    // is bad.
    EXPECT_EQ(DrawsOf([&] { MakeJitteredPointGrid(count, 1, 2, 2, bad); }), 8u);
    EXPECT_EQ(count, 4u);
    double out[8][2];
    MakeEllipsePoints(out, 8, CVec(bad, 0, 0), bad, 1, bad);
    CMatrix m;
    GetTotalTileXform(m, 1, 1, CVec(bad, bad, 0), CVec(bad, 1, 0), CMatrix());
  }
}

TEST_F(NonFiniteInputs, PrimitivesAndOutlines) {
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    CGLine line = CGLine::CGLineFromCoords(0, 0, bad, 1);
    EXPECT_EQ(DrawsOf([&] { line.Wobble(10, 10, 10); }), 4u);
    line.GetClosestDistTo(CVec(0.5, 0.5, 0));
    CShape thick;
    // The line itself is ordinary this time, and only the thickness is bad.
    CGLine::CGLineFromCoords(0, 0, 1, 0).MakeThickLineShape(thick, bad);
    CGPline jagged;
    jagged.CreateJaggedPline(line, 4, 0.5);

    CGEllipse e(CVec(bad, 0, 0), 0.2, 0.3);
    EXPECT_EQ(DrawsOf([&] { e.Wobble(10, 10, 10); }), 3u);
    e.GetClosestDistTo(CVec());
    e.IsInside(bad, 0);
    CMatrix scale;
    scale.SetScale(bad, 1, 1);
    e.Transform(scale);

    CGArc arc(CVec(0, 0, 0), CVec(1, 0, 0), bad);
    arc.GetPointAtTee(0.5);
    // The flag is global, so it is put back before the shapes below run, whatever the arc calls
    // did to it.
    g_bAbort = false;

    CShape polygon = CShape::CShapeRegularPolygon(CVec(), bad, 6, bad);
    CShape outline = CShape::CShapeFromEllipse(CGEllipse(CVec(), 0.5, 0.5), 8);
    outline.Transform(scale);

    CShape s = SquareWith(CVec(bad, 0.5, 0));
    SegPoint sp;
    s.GetSegPointAtTee(sp, 0.5, "test");
    s.GetPointAtTee(0.3, "test");
    // First an ordinary point is tested against the damaged outline, then a damaged point.
    s.IsPointInside(CVec(), 0.1);
    s.IsPointInside(CVec(bad, 0, 0), 0.1);
    s.GetInwardAngle();
    s.IsAntiClockwise();
    s.GetPcogMaxRadius();
    s.HasNonZeroExtents();
    EXPECT_EQ(DrawsOf([&] { s.Wobble(10, 10, 10); }), 4u);
    // Wobble and the scaling calls alter the shape they run on, so each scaling starts from a new
    // square with the bad corner intact.
    CShape u = SquareWith(CVec(bad, 0.5, 0));
    u.ScaleToUnitSize();
    CShape b = SquareWith(CVec(bad, 0.5, 0));
    b.ScaleToUnitBox();
    CShape y = SquareWith(CVec(0.5, 0.5, 0));
    // Here the square is sound and the target range is bad; the next step maps it onto the line
    // whose end was given a bad x.
    y.MapYIntoRange(bad, 1);
    y.TransformToLineCoords(line);
    auto detailed = CreateDetailedCopy(SquareWith(CVec(bad, 0.5, 0)), 8);
    // The requested 8 points must come back even though the sides meeting at the bad corner have
    // no finite length to divide.
    EXPECT_EQ(detailed->GetNumPoints(), 8u);
    // Reset again, because the flag outlives this round and the test itself.
    g_bAbort = false;
  }
}
