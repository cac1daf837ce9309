#include "generators/interps/CrescentsAndDisksInt.h"

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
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

void CAsCrescentsAndDisksInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CAsCrescentsAndDisksIntOutliner, CAsCrescentsAndDisksIntFiller);
  interp->SetLiner(CAsCrescentsAndDisksIntLiner);
  interp->SetPointer(CAsCrescentsAndDisksIntPointer);
  interp->SetEllipser(CAsCrescentsAndDisksIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CAsCrescentsAndDisksInt* CheckArgs(const char* callback, const CGrafPrim* prim,
                                         const CTolvanePalette* palette, const CMatrix* matrix,
                                         const CAsIntGen* gen) {
  const auto* cad = dynamic_cast<const CAsCrescentsAndDisksInt*>(gen);
  if (cad == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return cad;
}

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
  // The distance from the chord to the centre of the circle through the ends
  // and the top of the bulge serves as the radius, so the arcs come out
  // flatter than the bulge: the lenses have always been drawn so.
  const double radius = GetChordCentreDistance(h, s);
  if (!(radius > 0)) return;
  GO_ArcBetweenPoints(dest, p, q, radius, colour, width, matrix);
}

void CAsCrescentsAndDisksIntFiller(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*,
                                   const CAsIntGen*) {}

void CAsCrescentsAndDisksIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                  const CMatrix* matrix, const CAsIntGen* gen) {
  const CAsCrescentsAndDisksInt* cad = CheckArgs("CAsCrescentsAndDisksIntLiner", prim, palette, matrix, gen);
  if (cad == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  const CColor outer = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kCurveOuterCol);
  const CColor inner = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kCurveInnerCol);
  const unsigned n = cad->GetNumDisks();
  const double width = cad->GetOutlineWidth();
  for (unsigned i = 0; i < n; ++i) {
    const CColor colour = BlendColors(outer, inner, NestTee(i, n));
    CGLine lens = *line;
    lens.ScaleAboutMidpoint(NestScale(i, n));
    // The first side bulges to the right of start -> end, the second, drawn
    // back from the end, to the left.
    DrawLensSide(dest, lens.GetStart(), lens.GetEnd(), cad->GetBottomCurvePcent(), colour, width, *matrix);
    DrawLensSide(dest, lens.GetEnd(), lens.GetStart(), cad->GetTopCurvePcent(), colour, width, *matrix);
    if (g_bAbort) break;
  }
}

void CAsCrescentsAndDisksIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                     const CMatrix* matrix, const CAsIntGen* gen) {
  if (CheckArgs("CAsCrescentsAndDisksIntOutliner", prim, palette, matrix, gen) == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const unsigned count = outline->GetNumPoints();
  for (unsigned i = 0; i < count; ++i) {
    const CGLine edge(outline->GetPointAtIndex(i), outline->GetPointAtIndex((i + 1) % count));
    CAsCrescentsAndDisksIntLiner(dest, &edge, palette, matrix, gen);
    if (g_bAbort) break;
  }
}

void CAsCrescentsAndDisksIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                    const CMatrix* matrix, const CAsIntGen* gen) {
  const CAsCrescentsAndDisksInt* cad = CheckArgs("CAsCrescentsAndDisksIntPointer", prim, palette, matrix, gen);
  if (cad == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  const CColor c3 = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kPointOuterCol);
  const CColor c4 = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kPointInnerCol);
  const unsigned n = cad->GetNumDisks();
  const double radius = cad->GetDiskRadius();
  const double width = cad->GetOutlineWidth();
  // The outermost circle takes the "inner" part, the innermost the "outer".
  for (unsigned i = 0; i < n; ++i) {
    const CColor colour = BlendColors(c3, c4, 1 - NestTee(i, n));
    GO_OutlineCircle(dest, point->GetPos(), radius * NestScale(i, n), colour, width, *matrix);
    if (g_bAbort) break;
  }
}

void CAsCrescentsAndDisksIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                     const CMatrix* matrix, const CAsIntGen* gen) {
  const CAsCrescentsAndDisksInt* cad = CheckArgs("CAsCrescentsAndDisksIntEllipser", prim, palette, matrix, gen);
  if (cad == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  const CColor outer = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kEllipseOuterCol);
  const CColor inner = palette->GetIndexedColor(CAsCrescentsAndDisksInt::kEllipseInnerCol);
  const unsigned n = cad->GetNumDisks();
  const double width = cad->GetOutlineWidth();
  for (unsigned i = 0; i < n; ++i) {
    const double k = NestScale(i, n);
    GO_OutlineEllipse(dest, ellipse->GetCentre(), ellipse->GetXRadius() * k, ellipse->GetYRadius() * k,
                      BlendColors(outer, inner, NestTee(i, n)), width, *matrix);
    if (g_bAbort) break;
  }
}

ZX_DEFINE_INTERP_MAKER(CAsCrescentsAndDisksInt)
