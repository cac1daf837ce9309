#include "generators/interps/RoughArtInt.h"

#include <algorithm>
#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/ShapeUtils.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Grid.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

// The polygon of n sides of diameter 1 about the origin that PaintPolygon
// scales, turns and places: made once for each number of sides on each
// drawing thread, not once for each of the thousands of polygons a filler
// paints. A number of sides a shape refuses is made (and logged) every time.
const CShape& UnitPolygon(unsigned n) {
  thread_local unsigned sides = 0;
  thread_local CShape polygon;
  if (n != sides || n < 3 || n > CVertList::kMaxPoints) {
    polygon = CShape::CShapeRegularPolygon(g_ZeroVec, 0.5, n, 0);
    sides = n;
  }
  return polygon;
}

// One polygon of n sides and size s (its diameter) at p, painted with the
// gradient of the two parts. The colours are requested first, then the angle
// rule makes its draw.
void PaintPolygon(CGrafDest* dest, CTolvanePalette& palette, const CMatrix& device, double s, unsigned n,
                  unsigned topPart, unsigned bottomPart, AngOrient orient, double formAngle, double degrees,
                  const CVec& p) {
  CGradientRect brush;
  brush.m_bHorizontal = 0;
  brush.m_iStyle = 0;
  brush.m_Color1 = palette.GetIndexedColor(topPart);
  brush.m_Color2 = palette.GetIndexedColor(bottomPart);
  const double angle = GetAngle(orient, formAngle, GenDegToRad(degrees));
  const CShape& polygon = UnitPolygon(n);
  DSSAT(dest, &polygon, g_ZeroVec, CVec(s, s, 0), angle, p, &brush, device);
}

// One polygon of the line parts at p, of the line width, turned by the line's
// angle rule against formAngle.
template <class Args>
void PaintLinePolygon(const Args& a, double formAngle, const CVec& p) {
  const CRoughArtInt& g = a.gen;
  PaintPolygon(a.dest, a.palette, a.matrix, g.GetLineWidth(), g.GetLineNumSides(), CRoughArtInt::kTopLineCol,
               CRoughArtInt::kBottomLineCol, g.GetLineAngOrient(), formAngle, g.GetLineAngDegs(), p);
}

}  // namespace

CRoughArtInt::CRoughArtInt() {
  m_NamedCols.AddPartNames({"Top Fill Color", "Bottom Fill Color", "Top Line Color", "Bottom Line Color",
                            "Top Dot Color", "Bottom Dot Color"});
}

void CRoughArtInt::Randomize() {
  NextRandom();
  m_LineWidth = GenRandDouble(kSizeRange);
  m_FillRadius = GenRandDouble(kSizeRange);
  m_DotSize = GenRandDouble(kSizeRange);
  m_FillAngDegs = GenRandDouble(kAngDegsRange);
  m_LineAngDegs = GenRandDouble(kAngDegsRange);
  m_DotAngDegs = GenRandDouble(kAngDegsRange);
  m_eFillAngOrient = static_cast<AngOrient>(GenRandInt(0, 2));
  m_eLineAngOrient = static_cast<AngOrient>(GenRandInt(0, 2));
  m_eDotAngOrient = static_cast<AngOrient>(GenRandInt(0, 2));
  // Only 3 to 6 sides at random, although the dialog offers up to 24.
  m_iDotNumSides = static_cast<unsigned>(GenRandInt(3, 6));
  m_iFillNumSides = static_cast<unsigned>(GenRandInt(3, 6));
  m_iLineNumSides = static_cast<unsigned>(GenRandInt(3, 6));
}

ZX_DRAW_CALLBACK(CRoughArtIntLiner, CRoughArtInt, CGLine, "Bad pointer in CRoughArtIntLiner()") {
  const unsigned k = GetNumSegmentsAlongLine(a.prim, a.gen.GetLineWidth()) + 3;
  const double theta = a.prim.GetAngle();
  for (unsigned i = 0; i < k; ++i) {
    PaintLinePolygon(a, theta, a.prim.GetPointAtTee(static_cast<double>(i) / (k - 1), "RoughArt BlobPos"));
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CRoughArtIntOutliner, CRoughArtInt, CVertList, "Bad pointer in CRoughArtIntOutliner()") {
  const unsigned k = GetNumSegmentsAlongVertList(a.prim, a.gen.GetLineWidth()) + 2;
  // k - 1 polygons: the end of the walk is its start again.
  for (unsigned i = 0; i + 1 < k; ++i) {
    const double t = static_cast<double>(i) / (k - 1);
    PaintLinePolygon(a, a.prim.GetRadialAngleAtTee(t), a.prim.GetPointAtTee(t, nullptr));
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CRoughArtIntFiller, CRoughArtInt, CVertList, "Bad pointer in CRoughArtIntFiller()") {
  const CRoughArtInt& g = a.gen;
  const double pitch = g.GetFillRadius();
  double w = 0;
  double h = 0;
  a.prim.GetSize(w, h);
  CVec lo;
  CVec hi;
  a.prim.GetExtents(lo, hi);
  const CVec centre = a.prim.GetCenterOfExtents();
  // Three tiles per polygon size across the shape's box, in counts the grid
  // takes: a shape far wider than the layout square (a wide user form) gets
  // the grid's most tiles rather than tiles the grid does not have.
  auto count = [&](double extent) {
    const double n = 3 * (std::trunc(extent / pitch) + 1);
    if (!(n >= 1)) return 1u;
    return static_cast<unsigned>(std::min(n, static_cast<double>(CRectGrid::kMaxTiles)));
  };
  const CRectGrid grid(count(w), count(h), lo, hi);
  const unsigned nx = grid.GetNumXTiles();
  const unsigned ny = grid.GetNumYTiles();
  for (unsigned ix = 0; ix < nx; ++ix) {
    for (unsigned iy = 0; iy < ny; ++iy) {
      CVec p = grid.GetTileCentre(ix, iy);
      WobblePoint2DPcent(p, 4);
      if (!a.prim.IsPointInside(p, 0)) continue;
      PaintPolygon(a.dest, a.palette, a.matrix, pitch, g.GetFillNumSides(), CRoughArtInt::kTopFillCol,
                   CRoughArtInt::kBottomFillCol, g.GetFillAngOrient(), centre.AngleTo(p), g.GetFillAngDegs(), p);
      if (g_bAbort) return;
    }
  }
}

ZX_DRAW_CALLBACK(CRoughArtIntPointer, CRoughArtInt, CGPoint, "Bad pointer in CRoughArtIntPointer()") {
  const CRoughArtInt& g = a.gen;
  const CVec p = a.prim.GetPos();
  PaintPolygon(a.dest, a.palette, a.matrix, g.GetDotSize(), g.GetDotNumSides(), CRoughArtInt::kTopDotCol,
               CRoughArtInt::kBottomDotCol, g.GetDotAngOrient(), g_ZeroVec.AngleTo(p), g.GetDotAngDegs(), p);
}

ZX_DRAW_CALLBACK(CRoughArtIntEllipser, CRoughArtInt, CGEllipse, "Bad pointer in CRoughArtIntEllipser()") {
  DrawEllipseAsOutline(a, CRoughArtInt::kEllipsePoints, CRoughArtIntFillerChecked);
}

const DrawCallbacks CRoughArtInt::kCallbacks{
    .outliner = CRoughArtIntOutliner, .filler = CRoughArtIntFiller, .liner = CRoughArtIntLiner,
    .pointer = CRoughArtIntPointer, .ellipser = CRoughArtIntEllipser};

ZX_DEFINE_INTERP_MAKER(CRoughArtInt)
