/*
 * Places four-coloured diamonds on points, lines, outlines and ellipses. The callbacks work out
 * centres and a form direction, GetAngle turns that direction into the diamond's angle according
 * to the orientation setting, and CAsDiamondIntDrawDiamond draws the four triangles. Outlines pass
 * through the liner edge by edge, and a line too short for a row passes its midpoint to the
 * pointer. The loops test g_bAbort after each step, so a long row or ring can be stopped.
 */
#include "generators/interps/DiamondInt.h"

#include <cmath>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsDiamondInt::CAsDiamondInt() {
  // The names follow the order of the colour part enum, which counts from 1; keep the two in step.
  m_NamedCols.AddPartNames(
      {"Outline", "Top Left", "Bottom Left", "Bottom Right", "Top Right", "Line Bottom", "Line Top"});
}

void CAsDiamondInt::Randomize() {
  NextRandom();
  m_DiaSize = GenRandDouble(0.02, 0.08);
  m_BarWidth = GenRandDouble(0, 0.1);
  // Turns a hairline bar into none at all, as the liner skips the bar at exactly 0: a draw of
  // 0.0007 becomes 0.
  if (m_BarWidth < 0.001) m_BarWidth = 0;
  // The second flip happens only if the first fails, and the fixed angle is drawn only for
  // AO_FIXED; otherwise it keeps its former value.
  bool follows = GenCoinFlip();
  if (follows) {
    m_eAngType = AO_FOLLOWS_FORM;
    return;
  }
  bool fixed = GenCoinFlip();
  if (fixed) {
    m_eAngType = AO_FIXED;
    m_FixedAngle = GenRandDouble(-g_Pi, g_Pi);
  } else {
    m_eAngType = AO_RANDOM;
  }
}

namespace {

// A length over the diamond size as a count of diamonds: truncated, 0 for a
// quotient that is not a number or below 1, and never above the cap.
unsigned DiamondCount(double quotient) { return BoundedCount(quotient, 1, 0, CAsDiamondInt::kMaxDiamondsPerPrimitive); }

// The angle of a diamond at a place of direction formAngle; a random angle
// is one draw, taken before the diamond's colours.
void DiamondAt(CGrafDest* dest, const CVec& centre, double formAngle, const CAsDiamondInt& gen,
               CTolvanePalette& palette, const CMatrix& matrix) {
  double angle = GetAngle(gen.GetAngType(), formAngle, gen.GetFixedAngle());
  CAsDiamondIntDrawDiamond(dest, centre, angle, gen, palette, matrix);
}

}  // namespace

void CAsDiamondIntDrawDiamond(CGrafDest* dest, const CVec& centre, double angle, const CAsDiamondInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix) {
  // Colour requests draw random numbers, so their order, from the last triangle part down to the
  // outline, is part of the result: reordering them gives other colours from the same random
  // sequence.
  CColor c5 = palette.GetIndexedColor(CAsDiamondInt::kTopRightCol);
  CColor c4 = palette.GetIndexedColor(CAsDiamondInt::kBottomRightCol);
  CColor c3 = palette.GetIndexedColor(CAsDiamondInt::kBottomLeftCol);
  CColor c2 = palette.GetIndexedColor(CAsDiamondInt::kTopLeftCol);
  CColor c1 = palette.GetIndexedColor(CAsDiamondInt::kOutlineCol);
  // The size is the diagonal from corner to corner, not the side: 0.04 puts each corner 0.02 from
  // the centre.
  const double h = gen.GetDiaSize() / 2;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const CVec front = centre + CVec(h * c, h * s, 0);
  const CVec back = centre - CVec(h * c, h * s, 0);
  // This is the front offset turned a quarter turn to the left. The part names top, bottom, left
  // and right hold at angle 0, where front points right and upper points up; at g_HalfPi the "Top
  // Right" triangle lies at the top left.
  const CVec upper = centre + CVec(-h * s, h * c, 0);
  const CVec lower = centre - CVec(-h * s, h * c, 0);
  const double w = CAsDiamondInt::kTriangleOutlineWidth;
  GO_FillAndOutlinePolygon(dest, {centre, upper, front}, c5, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, lower, front}, c4, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, lower, back}, c3, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, upper, back}, c2, c1, w, matrix);
}

ZX_DRAW_CALLBACK(CAsDiamondIntPointer, CAsDiamondInt, CGPoint, "Bad pointer in CAsDiamondIntPointer()") {
  DiamondAt(a.dest, a.prim.GetPos(), 0, a.gen, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CAsDiamondIntLiner, CAsDiamondInt, CGLine, "Bad pointer in CAsDiamondIntLiner()") {
  // The bar goes first so that the diamonds cover it. Without a bar its two colours are not
  // requested either.
  if (a.gen.GetBarWidth() > 0) {
    CColor top = a.palette.GetIndexedColor(CAsDiamondInt::kLineTopCol);
    CColor bottom = a.palette.GetIndexedColor(CAsDiamondInt::kLineBottomCol);
    DrawGradientLine(a.dest, a.prim, a.gen.GetBarWidth(), top, bottom, a.matrix);
  }

  const double size = a.gen.GetDiaSize();
  const double length = a.prim.GetLength();
  unsigned n = DiamondCount(length / size);
  // Fewer than three diamonds' lengths give a single one in the middle: length 0.14 at size 0.05
  // counts 2. A zero length lands here too, so the divisions by length below are never reached
  // with it. The point carries no direction, so the form angle is then 0.
  if (n < 3) {
    CGPoint mid(a.prim.GetMidpoint());
    CAsDiamondIntPointerChecked(a.With(mid));
    return;
  }
  n = n - 1;
  // The first centre sits at half the length that n diamonds leave free, as a tee, and the others
  // follow in steps of 1 / n. Length 0.27 at size 0.05 counts 5, so n is 4, t0 about 0.13, and the
  // centres lie near 0.13, 0.38, 0.63 and 0.88.
  const double t0 = (length - n * size) / 2 / length;
  const double f = a.prim.GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    // Asked anew for each diamond, so that a random orientation differs along the row.
    double angle = GetAngle(a.gen.GetAngType(), f, a.gen.GetFixedAngle());
    double t = static_cast<double>(i) / n + t0;
    CVec at = a.prim.GetPointAtTee(t, "Diamon, DiaCen");
    CAsDiamondIntDrawDiamond(a.dest, at, angle, a.gen, a.palette, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsDiamondIntOutliner, CAsDiamondInt, CVertList, "Bad pointer in CAsDiamondIntOutliner()") {
  const std::vector<CVec>& points = a.prim.GetPoints();
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The remainder joins the last corner back to the first.
    CGLine edge(points[i], points[(i + 1) % count]);
    CAsDiamondIntLinerChecked(a.With(edge));
    // An abort inside the liner ends only that edge's row; this test stops the remaining edges.
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsDiamondIntFiller, CAsDiamondInt, CVertList, "Bad pointer in CAsDiamondIntFiller()") {
  // The area itself is not filled; it gets this one diamond.
  DiamondAt(a.dest, a.prim.GetPcog(), 0, a.gen, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CAsDiamondIntEllipser, CAsDiamondInt, CGEllipse, "Bad pointer in CAsDiamondIntEllipser()") {
  const CVec m = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  const double size = a.gen.GetDiaSize();
  const double h = size / 2;

  // Both radii must be small, so a long thin ellipse still gets a ring. At size 0.04 a circle of
  // radius 0.015 gets one diamond, one of 0.05 gets five, and one of 0.1 gets the ring.
  if (h > rx && h > ry) {
    DiamondAt(a.dest, m, 0, a.gen, a.palette, a.matrix);
    return;
  }
  if (4 * h > rx && 4 * h > ry) {
    // Top, bottom, left, right, then the centre.
    DiamondAt(a.dest, CVec(m.x, m.y + ry, 0), -g_HalfPi, a.gen, a.palette, a.matrix);
    DiamondAt(a.dest, CVec(m.x, m.y - ry, 0), g_Pi, a.gen, a.palette, a.matrix);
    DiamondAt(a.dest, CVec(m.x - rx, m.y, 0), g_HalfPi, a.gen, a.palette, a.matrix);
    DiamondAt(a.dest, CVec(m.x + rx, m.y, 0), 0, a.gen, a.palette, a.matrix);
    DiamondAt(a.dest, m, 0, a.gen, a.palette, a.matrix);
    return;
  }
  // Half the sum of the radii stands in for the radius in the circumference, which is exact for a
  // circle: radius 0.1 at size 0.04 gives 15.7, so 15 diamonds.
  const unsigned n = DiamondCount(g_Pi * (rx + ry) / size);
  for (unsigned i = 0; i < n; ++i) {
    // Steps are equal in the ellipse's parameter, not in distance, so spacing varies on a
    // flattened ellipse. The same angle serves as form direction, which on a circle points
    // straight outward.
    double angle = g_TwoPi * i / n;
    CVec at(m.x + rx * std::cos(angle), m.y + ry * std::sin(angle), 0);
    DiamondAt(a.dest, at, angle, a.gen, a.palette, a.matrix);
    if (g_bAbort) break;
  }
}

const DrawCallbacks CAsDiamondInt::kCallbacks{
    .outliner = CAsDiamondIntOutliner, .filler = CAsDiamondIntFiller, .liner = CAsDiamondIntLiner,
    .pointer = CAsDiamondIntPointer, .ellipser = CAsDiamondIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsDiamondInt)
