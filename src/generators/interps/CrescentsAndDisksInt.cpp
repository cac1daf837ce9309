#include "generators/interps/CrescentsAndDisksInt.h"

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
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

// Calls draw(scale, tee, outer, inner) for each step of a nest of n from the
// outside in, until an abort; outer and inner are the two colours, fetched
// once in that order.
template <class Draw>
void DrawNest(const CTolvanePalette& palette, unsigned outerCol, unsigned innerCol, unsigned n, Draw&& draw) {
  const CColor outer = palette.GetIndexedColor(outerCol);
  const CColor inner = palette.GetIndexedColor(innerCol);
  for (unsigned i = 0; i < n; ++i) {
    draw(NestScale(i, n), NestTee(i, n), outer, inner);
    if (g_bAbort) break;
  }
}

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
  const double width = a.gen.GetOutlineWidth();
  DrawNest(a.palette, CAsCrescentsAndDisksInt::kCurveOuterCol, CAsCrescentsAndDisksInt::kCurveInnerCol,
           a.gen.GetNumDisks(), [&](double scale, double tee, const CColor& outer, const CColor& inner) {
             const CColor colour = BlendColors(outer, inner, tee);
             CGLine lens = a.prim;
             lens.ScaleAboutMidpoint(scale);
             // The first side bulges to the right of start -> end, the
             // second, drawn back from the end, to the left.
             DrawLensSide(a.dest, lens.GetStart(), lens.GetEnd(), a.gen.GetBottomCurvePcent(), colour, width,
                          a.matrix);
             DrawLensSide(a.dest, lens.GetEnd(), lens.GetStart(), a.gen.GetTopCurvePcent(), colour, width,
                          a.matrix);
           });
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntOutliner, CAsCrescentsAndDisksInt, CVertList,
                 "Bad pointer in CAsCrescentsAndDisksIntOutliner()") {
  DrawOutlineEdges(a, CAsCrescentsAndDisksIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntPointer, CAsCrescentsAndDisksInt, CGPoint,
                 "Bad pointer in CAsCrescentsAndDisksIntPointer()") {
  const double radius = a.gen.GetDiskRadius();
  const double width = a.gen.GetOutlineWidth();
  // The outermost circle takes the "inner" part, the innermost the "outer".
  DrawNest(a.palette, CAsCrescentsAndDisksInt::kPointOuterCol, CAsCrescentsAndDisksInt::kPointInnerCol,
           a.gen.GetNumDisks(), [&](double scale, double tee, const CColor& outer, const CColor& inner) {
             GO_OutlineCircle(a.dest, a.prim.GetPos(), radius * scale, BlendColors(outer, inner, 1 - tee), width,
                              a.matrix);
           });
}

ZX_DRAW_CALLBACK(CAsCrescentsAndDisksIntEllipser, CAsCrescentsAndDisksInt, CGEllipse,
                 "Bad pointer in CAsCrescentsAndDisksIntEllipser()") {
  const double width = a.gen.GetOutlineWidth();
  DrawNest(a.palette, CAsCrescentsAndDisksInt::kEllipseOuterCol, CAsCrescentsAndDisksInt::kEllipseInnerCol,
           a.gen.GetNumDisks(), [&](double scale, double tee, const CColor& outer, const CColor& inner) {
             GO_OutlineEllipse(a.dest, a.prim.GetCentre(), a.prim.GetXRadius() * scale,
                               a.prim.GetYRadius() * scale, BlendColors(outer, inner, tee), width, a.matrix);
           });
}

const DrawCallbacks CAsCrescentsAndDisksInt::kCallbacks{
    .outliner = CAsCrescentsAndDisksIntOutliner, .filler = CAsCrescentsAndDisksIntFiller,
    .liner = CAsCrescentsAndDisksIntLiner, .pointer = CAsCrescentsAndDisksIntPointer,
    .ellipser = CAsCrescentsAndDisksIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsCrescentsAndDisksInt)
