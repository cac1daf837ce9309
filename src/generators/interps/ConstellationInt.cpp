/*
 * Turns points, lines, closed outlines and ellipses into stars and thin connecting lines. An
 * ellipse becomes an outline, an outline hands its edges to the liner and then puts stars on its
 * corners, and the liner draws one shortened line with a row of stars over it. Points, lines and
 * corners all end in DrawStar, which takes the shape from the star type, while the callers fetch
 * the colours and vary the radius first.
 */
#include "generators/interps/ConstellationInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

namespace {


}  // namespace

CConstellationInt::CConstellationInt() {
  // The names stand in the order of the colour part enum, which counts from 1, so a new part
  // belongs at the same place in both.
  m_NamedCols.AddPartNames({"Connecting Lines", "Star Outline", "Star Fill"});
}

void CConstellationInt::Randomize() {
  NextRandom();
  m_iLineStarDensity = static_cast<unsigned>(GenRandInt(0, 25));
  m_eStarType = static_cast<StarType>(GenRandInt(0, 6));
  // Needs the star type chosen just above. An empty star consists of its outline alone, so its
  // width starts at 0.0025 and not at 0, which would leave it invisible.
  if (IsEmptyStar()) {
    m_StarOutlineWidth = GenRandDouble(0.0025, 0.005);
  } else {
    m_StarOutlineWidth = GenRandDouble(0, 0.005);
  }
  if (m_eStarType == ST_SPHERICAL) {
    m_StarSize = GenRandDouble(0.005, 0.01);
  } else {
    m_StarSize = GenRandDouble(0.01, 0.04);
  }
  m_Variability = GenRandDouble(0, 0.5);
  // Must follow the star size, which bounds it: a size of 0.04 allows lines up to 0.01 wide, so a
  // line stays thinner than the stars it joins.
  m_ConnectingLineWidth = GenRandDouble(0, m_StarSize / 4);
  m_MarginSize = GenRandDouble(0, 0.15);
}

void CConstellationInt::DrawStar(CGrafDest* dest, const CVec& p, double r, const CColor& fill,
                                 const CColor& outline, const CMatrix& device) const {
  if (m_eStarType == ST_SPHERICAL) {
    GO_GradientFillCircle(dest, p, r, fill, outline, device);
    return;
  }
  // The starting values also serve the empty 4-pointed star, which has no case of its own.
  unsigned k = 4;
  bool filled = false;
  switch (m_eStarType) {
    case ST_EMPTY_5: k = 5; break;
    case ST_EMPTY_6: k = 6; break;
    case ST_FILLED_4: k = 4, filled = true; break;
    case ST_FILLED_5: k = 5, filled = true; break;
    case ST_FILLED_6: k = 6, filled = true; break;
    default: break;
  }
  // A quarter turn is enough to reach each distinct position of the star, as 4, 5 and 6 points
  // repeat after 90, 72 and 60 degrees.
  const double a0 = GenRandDouble(0, g_HalfPi);
  CShape star;
  // Tips at r alternate with notches at r / 2. Five points give 10 corners, 36 degrees apart, with
  // the tips at even i.
  for (unsigned i = 0; i < 2 * k; ++i) {
    const double angle = a0 + i * g_TwoPi / (2 * k);
    const double d = i % 2 == 0 ? r : r / 2;
    star.AddPoint(p.x + d * std::cos(angle), p.y + d * std::sin(angle));
  }
  if (filled) GO_FillVertList(dest, star, g_IdentityMatrix, fill, device);
  if (m_StarOutlineWidth > 0) GO_OutlineVertList(dest, star, g_IdentityMatrix, outline, m_StarOutlineWidth, device);
}

ZX_DRAW_CALLBACK(CConstellationIntLiner, CConstellationInt, CGLine, "Bad pointer in CConstellationIntLiner()") {
  const double length = a.prim.GetLength();
  if (a.gen.GetConnectingLineWidth() > 0) {
    // The margin is the total taken off, half at each end: length 0.5 and margin 0.1 scale the
    // line by 0.8 and free 0.05 at either end. A line no longer than its margin gets no connecting
    // line, which also keeps a zero length out of the division.
    const double d = length - a.gen.GetMarginSize();
    if (d > 0) {
      CGLine shortened = a.prim;
      shortened.ScaleAboutMidpoint(d / length);
      const CColor colour = a.palette.GetIndexedColor(CConstellationInt::kConnectingLinesCol);
      GO_Line(a.dest, shortened.GetStart(), shortened.GetEnd(), colour, a.gen.GetConnectingLineWidth(), a.matrix);
    }
  }
  if (a.gen.GetLineStarDensity() == 0) return;
  // The density counts stars per unit of length: 6 on a line of 0.9 gives 5.4, so 5 stars at tees
  // 0, 0.25, 0.5, 0.75 and 1. The lower limit of 2 keeps the divisor n - 1 above zero.
  const double count = a.gen.GetLineStarDensity() * length;
  // A line runs at most across a few pictures; a count beyond that (not a
  // number) gets the two end stars.
  const unsigned n = count >= 2 && count < 1e6 ? static_cast<unsigned>(count) : 2;
  for (unsigned i = 0; i < n; ++i) {
    const CColor fill = a.palette.GetIndexedColor(CConstellationInt::kStarFillCol);
    const CColor outline = a.palette.GetIndexedColor(CConstellationInt::kStarOutlineCol);
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / (n - 1), "ConstellationIntLiner");
    const double r = DoRandomVarition(a.gen.GetStarSize(), a.gen.GetVariability());
    a.gen.DrawStar(a.dest, p, r, fill, outline, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CConstellationIntOutliner, CConstellationInt, CVertList,
                 "Bad pointer in CConstellationIntOutliner()") {
  const unsigned n = a.prim.GetNumPoints();
  // The liner also strews the stars along an edge, so a width of 0 drops those too and leaves just
  // the corner stars. The edges come first so that the corner stars lie on top.
  if (a.gen.GetConnectingLineWidth() > 0) {
    DrawOutlineEdges(a, CConstellationIntLinerChecked);
  }
  const unsigned stars = n <= CConstellationInt::kMaxCornerStars ? n : CConstellationInt::kMaxCornerStars;
  for (unsigned j = 0; j < stars; ++j) {
    const CColor fill = a.palette.GetIndexedColor(CConstellationInt::kStarFillCol);
    const CColor outline = a.palette.GetIndexedColor(CConstellationInt::kStarOutlineCol);
    const double r = DoRandomVarition(a.gen.GetStarSize(), a.gen.GetVariability());
    // Past the limit the stars are spread by tee instead of by corner. The division is by 12, not
    // 11, because the outline is closed and tee 1 would fall on the first star again.
    const CVec p = n <= CConstellationInt::kMaxCornerStars
                       ? a.prim.GetPointAtIndex(j)
                       : a.prim.GetPointAtTee(static_cast<double>(j) / CConstellationInt::kMaxCornerStars, nullptr);
    a.gen.DrawStar(a.dest, p, r, fill, outline, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CConstellationIntFiller, CConstellationInt, CVertList, "Bad pointer in CConstellationIntFiller()") {
  (void)a;
}

ZX_DRAW_CALLBACK(CConstellationIntPointer, CConstellationInt, CGPoint, "Bad pointer in CConstellationIntPointer()") {
  const CColor fill = a.palette.GetIndexedColor(CConstellationInt::kStarFillCol);
  const CColor outline = a.palette.GetIndexedColor(CConstellationInt::kStarOutlineCol);
  const double r = DoRandomVarition(a.gen.GetStarSize(), a.gen.GetVariability());
  a.gen.DrawStar(a.dest, a.prim.GetPos(), r, fill, outline, a.matrix);
}

ZX_DRAW_CALLBACK(CConstellationIntEllipser, CConstellationInt, CGEllipse,
                 "Bad pointer in CConstellationIntEllipser()") {
  // Ten corners stay within kMaxCornerStars, so each of them gets its own star.
  DrawEllipseAsOutline(a, 10, CConstellationIntOutlinerChecked);
}

const DrawCallbacks CConstellationInt::kCallbacks{
    .outliner = CConstellationIntOutliner, .filler = CConstellationIntFiller, .liner = CConstellationIntLiner,
    .pointer = CConstellationIntPointer, .ellipser = CConstellationIntEllipser};

ZX_DEFINE_INTERP_MAKER(CConstellationInt)
