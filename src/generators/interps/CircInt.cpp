#include "generators/interps/CircInt.h"

#include <cmath>

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsCircInt::CAsCircInt() {
  m_NamedCols.AddPartNames({"Color 1", "Color 2", "Color 3", "Color 4", "Color 5", "Color 6"});
}

void CAsCircInt::Randomize() {
  m_LineWidth = GenRandDouble(0.00505, 0.01);
  m_Radius = GenRandDouble(0.005, 0.0275);
  m_iCircsPerCirc = static_cast<unsigned>(GenRandInt(1, 12));
  // Never "Outlined".
  const int r = GenRandInt(1, 3);
  m_OutFill = r == 2 ? OF_OUTLINED_AND_FILLED : r == 3 ? OF_RANDOM : OF_FILLED;
}

void CAsCircInt::SetOutFill(OutFill e) {
  if (e == OF_NONE) {
    g_Logger.Log(0, "CAsCircInt::SetOutFill error: %d", static_cast<int>(e));
    return;
  }
  m_OutFill = e;
}

void CAsCircInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CAsCircIntOutliner, nullptr);
  interp->SetLiner(CAsCircIntLiner);
  interp->SetPointer(CAsCircIntPointer);
  interp->SetEllipser(CAsCircIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CAsCircInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                            const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* circ = dynamic_cast<const CAsCircInt*>(gen);
  if (circ == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return circ;
}

// The number of circles one diameter apart along a length: the nearest whole
// number, halves up; 0 for a length that is not a number.
unsigned CirclesAlong(double length, double radius) {
  const double n = std::floor(length / (2 * radius) + 0.5);
  if (!(n >= 1)) return 0;
  if (n > CAsCircInt::kMaxCirclesPerChain) return CAsCircInt::kMaxCirclesPerChain;
  return static_cast<unsigned>(n);
}

}  // namespace

void DrawCircInterpCirc(CGrafDest* dest, const CVec& centre, double rx, double ry, CTolvanePalette& palette,
                        const CMatrix& matrix, const CAsCircInt& gen) {
  const int i1 = GenRandInt(CAsCircInt::kFirstCol, CAsCircInt::kLastCol);
  const int i2 = GenRandInt(CAsCircInt::kFirstCol, CAsCircInt::kLastCol);
  const CColor a = palette.GetIndexedColor(i1);
  const CColor b = palette.GetIndexedColor(i2);
  int mode = gen.GetOutFill();
  if (mode == OF_RANDOM) {
    // Outlined only with probability one half.
    const int d = GenRandInt(0, 3);
    mode = d == 1 ? OF_FILLED : d == 2 ? OF_OUTLINED_AND_FILLED : OF_OUTLINED;
  }
  switch (mode) {
    case OF_OUTLINED:
      GO_OutlineEllipse(dest, centre, rx, ry, a, gen.GetLineWidth(), matrix);
      break;
    case OF_FILLED:
      GO_FillEllipse(dest, centre, rx, ry, b, matrix);
      break;
    case OF_OUTLINED_AND_FILLED:
      GO_FillAndOutlineEllipse(dest, centre, rx, ry, b, a, gen.GetLineWidth(), matrix);
      break;
    default:
      g_Logger.Log(1, "OutFill=%d in DrawCircInterpCirc", mode);
      break;
  }
}

void CAsCircIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CAsCircInt* circ = CheckArgs("CAsCircIntOutliner", prim, palette, matrix, gen);
  if (circ == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const double r = circ->GetRadius();
  const unsigned n = CirclesAlong(outline->GetLength(), r);
  if (n == 0) return;
  if (n == 1) {
    DrawCircInterpCirc(dest, outline->GetCenterOfExtents(), r, r, *palette, *matrix, *circ);
    return;
  }
  // Evenly round the closed outline: t = 1 would be the first circle again.
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = outline->GetPointAtTee(static_cast<double>(i) / n, "CircInt");
    DrawCircInterpCirc(dest, p, r, r, *palette, *matrix, *circ);
    if (g_bAbort) break;
  }
}

void CAsCircIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                     const CAsIntGen* gen) {
  const CAsCircInt* circ = CheckArgs("CAsCircIntLiner", prim, palette, matrix, gen);
  if (circ == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  const double r = circ->GetRadius();
  const unsigned n = CirclesAlong(line->GetLength(), r);
  if (n == 0) return;
  if (n == 1) {
    DrawCircInterpCirc(dest, line->GetMidpoint(), r, r, *palette, *matrix, *circ);
    return;
  }
  // The first and last circles sit on the line's ends.
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = line->GetPointAtTee(static_cast<double>(i) / (n - 1), "CircInt");
    DrawCircInterpCirc(dest, p, r, r, *palette, *matrix, *circ);
    if (g_bAbort) break;
  }
}

void CAsCircIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen) {
  const CAsCircInt* circ = CheckArgs("CAsCircIntPointer", prim, palette, matrix, gen);
  if (circ == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  const double r = circ->GetRadius();
  DrawCircInterpCirc(dest, point->GetPos(), r, r, *palette, *matrix, *circ);
}

void CAsCircIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CAsCircInt* circ = CheckArgs("CAsCircIntEllipser", prim, palette, matrix, gen);
  if (circ == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  // True circles of the mean radius and smaller, the largest first so that
  // filled inner circles stay visible.
  const unsigned k = circ->GetCircsPerCirc();
  const double mean = (ellipse->GetXRadius() + ellipse->GetYRadius()) / 2;
  for (unsigned j = k; j >= 1; --j) {
    const double radius = j * mean / k;
    DrawCircInterpCirc(dest, ellipse->GetCentre(), radius, radius, *palette, *matrix, *circ);
  }
}

ZX_DEFINE_INTERP_MAKER(CAsCircInt)
