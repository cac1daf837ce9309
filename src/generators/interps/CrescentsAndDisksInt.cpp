#include "generators/interps/CrescentsAndDisksInt.h"

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/Shape.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsCrescentsAndDisksInt::CAsCrescentsAndDisksInt() {
  m_NamedCols.AddPartNames(
      {"Curve Outer", "Curve Inner", "Point Outer", "Point Inner", "Ellipse Outer", "Ellipse Inner"});
}

void CAsCrescentsAndDisksInt::Randomize() {
  NextRandom();
  m_iNumDisks = static_cast<unsigned>(GenRandInt(1, 60));
  m_iNumCrescents = static_cast<unsigned>(GenRandInt(1, 10));
  m_DiskRadius = GenRandDouble(0, 0.05);
  m_TopCurvePcent = GenRandDouble(2.5, 40);
  m_BottomCurvePcent = GenRandDouble(1, 40);
  m_OutlineWidth = GenRandDouble(0, 0.035);
}

namespace {

// Step i of a nest of n: 0 at the outside, 1 at the inside, 0.5 for a nest
// of one.
double NestTee(unsigned i, unsigned n) { return n == 1 ? 0.5 : static_cast<double>(i) / (n - 1); }

// The size of step i of a nest of n, the outermost 1.
double NestScale(unsigned i, unsigned n) { return static_cast<double>(n - i) / n; }

}  // namespace

void DrawLensSide(CGrafDest* dest, const CVec& p, const CVec& q, double pcent, const CColor& colour, double width,
                  const CMatrix& matrix) {
  const double h = p.Dist2D(q) / 2;
  const double s = pcent * h / 100;
  if (s == 0) {
    // A lens of no height: its sides are the straight line, on both targets.
    if (h > 0) GO_Line(dest, p, q, colour, width, matrix);
    return;
  }
  // The radius is the distance from the chord to the centre of the circle
  // through the ends and the top of the bulge, not that circle's radius, so
  // each side is a little flatter than its percentage says.
  const double radius = GetChordCentreDistance(h, s);
  if (!(radius > 0)) return;
  GO_ArcBetweenPoints(dest, p, q, radius, colour, width, matrix);
}

void CAsCrescentsAndDisksIntFiller(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*,
                                   const CAsIntGen*) {}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntLiner, CAsCrescentsAndDisksInt, CGLine,
                 "Bad pointer in CAsCrescentsAndDisksIntLiner()") {
  const CColor outer = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kCurveOuterCol);
  const CColor inner = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kCurveInnerCol);
  const unsigned n = a.gen.GetNumDisks();
  const double width = a.gen.GetOutlineWidth();
  for (unsigned i = 0; i < n; ++i) {
    const CColor colour = BlendColors(outer, inner, NestTee(i, n));
    CGLine lens = a.prim;
    lens.ScaleAboutMidpoint(NestScale(i, n));
    // The first side bulges to the right of start -> end, the second, drawn
    // back from the end, to the left.
    DrawLensSide(a.dest, lens.GetStart(), lens.GetEnd(), a.gen.GetBottomCurvePcent(), colour, width, a.matrix);
    DrawLensSide(a.dest, lens.GetEnd(), lens.GetStart(), a.gen.GetTopCurvePcent(), colour, width, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntOutliner, CAsCrescentsAndDisksInt, CVertList,
                 "Bad pointer in CAsCrescentsAndDisksIntOutliner()") {
  const unsigned count = a.prim.GetNumPoints();
  for (unsigned i = 0; i < count; ++i) {
    const CGLine edge(a.prim.GetPointAtIndex(i), a.prim.GetPointAtIndex((i + 1) % count));
    CAsCrescentsAndDisksIntLinerChecked(a.With<CGLine>(edge));
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntPointer, CAsCrescentsAndDisksInt, CGPoint,
                 "Bad pointer in CAsCrescentsAndDisksIntPointer()") {
  const CColor c3 = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kPointOuterCol);
  const CColor c4 = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kPointInnerCol);
  const unsigned n = a.gen.GetNumDisks();
  const double radius = a.gen.GetDiskRadius();
  const double width = a.gen.GetOutlineWidth();
  // The outermost circle takes the "inner" part, the innermost the "outer".
  for (unsigned i = 0; i < n; ++i) {
    const CColor colour = BlendColors(c3, c4, 1 - NestTee(i, n));
    GO_OutlineCircle(a.dest, a.prim.GetPos(), radius * NestScale(i, n), colour, width, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntEllipser, CAsCrescentsAndDisksInt, CGEllipse,
                 "Bad pointer in CAsCrescentsAndDisksIntEllipser()") {
  const CColor outer = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kEllipseOuterCol);
  const CColor inner = a.palette.GetIndexedColor(CAsCrescentsAndDisksInt::kEllipseInnerCol);
  const unsigned n = a.gen.GetNumDisks();
  const double width = a.gen.GetOutlineWidth();
  for (unsigned i = 0; i < n; ++i) {
    const double k = NestScale(i, n);
    GO_OutlineEllipse(a.dest, a.prim.GetCentre(), a.prim.GetXRadius() * k, a.prim.GetYRadius() * k,
                      BlendColors(outer, inner, NestTee(i, n)), width, a.matrix);
    if (g_bAbort) break;
  }
}

const DrawCallbacks CAsCrescentsAndDisksInt::kCallbacks{.outliner = CAsCrescentsAndDisksIntOutliner,
                                                        .filler = CAsCrescentsAndDisksIntFiller,
                                                        .liner = CAsCrescentsAndDisksIntLiner,
                                                        .pointer = CAsCrescentsAndDisksIntPointer,
                                                        .ellipser = CAsCrescentsAndDisksIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsCrescentsAndDisksInt)
