#include "generators/interps/BreakupInt.h"

#include <initializer_list>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/GenUtils.h"
#include "model/Shape.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CBreakupInt::CBreakupInt() { m_NamedCols.AddPartNames({"FragCol1", "FragCol2", "FragOutlineCol", "LineOutlineCol"}); }

void CBreakupInt::Randomize() {
  NextRandom();
  m_NumBreaks = static_cast<unsigned>(GenRandInt(4, 21));
  m_OutlineWidth = GenRandDouble(0, 0.005);
  m_Var = GenRandDouble(0, 0.5);
  m_LineWidth = GenRandDouble(0, 0.1);
  bool fromCenter = GenCoinFlip();
  m_eBreakupType = fromCenter ? BT_FROM_CENTER : BT_IN_STRIPES;
}

void CBreakupInt::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  SavePresetMembers(*this, file);
}

void CBreakupInt::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
}

void CBreakupInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(nullptr, CBreakupIntFiller);
  interp->SetLiner(CBreakupIntLiner);
  interp->SetPointer(CBreakupIntPointer);
  interp->SetEllipser(CBreakupIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CBreakupInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                             const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* breakup = dynamic_cast<const CBreakupInt*>(gen);
  if (breakup == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return breakup;
}

// Builds the fragment from its corners, roughens it and paints it: filled in
// fragment colour 1 and outlined in the outline colour, or, with no outline
// width, filled in the outline colour. False when the drawing is stopped.
bool PaintFragment(CGrafDest* dest, std::initializer_list<CVec> corners, const CBreakupInt& gen,
                   const CTolvanePalette& palette, const CMatrix& matrix) {
  auto fragment = std::make_unique<CShape>();
  for (const CVec& c : corners) fragment->AddPoint(c);
  RoughenShape(fragment, 0.75 * gen.GetVar());
  CColor fill = palette.GetIndexedColor(CBreakupInt::kFragCol1);
  CColor outline = palette.GetIndexedColor(CBreakupInt::kFragOutlineCol);
  double width = gen.GetOutlineWidth();
  if (width > 0) {
    GO_FillAndOutlineVertList(dest, *fragment, g_IdentityMatrix, fill, outline, width, matrix);
  } else {
    GO_FillVertList(dest, *fragment, g_IdentityMatrix, outline, matrix);
  }
  return !g_bAbort;
}

}  // namespace

void CBreakupIntCenterBreak(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                            const CAsIntGen* gen) {
  const CBreakupInt* breakup = CheckArgs("CBreakupIntFiller", prim, palette, matrix, gen);
  if (breakup == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const unsigned n = breakup->GetNumBreaks();
  double b = GenRandDouble(0, 0.5);
  CVec centre = outline->GetPcog();
  // n - 1 triangles; written so that a count of 0 cuts none.
  for (unsigned i = 0; i + 1 < n; ++i) {
    double tA = static_cast<double>(i) / (n - 1) + b;
    double tB = static_cast<double>(i + 1) / (n - 1) + b;
    if (tA > 1) tA -= 1;
    if (tB > 1) tB -= 1;
    CVec a = outline->GetPointAtTee(tA, "BreakupIntCenterBreak");
    CVec c = outline->GetPointAtTee(tB, "BreakupIntCenterBreak");
    if (!PaintFragment(dest, {centre, a, c}, *breakup, *palette, *matrix)) return;
  }
}

void CBreakupIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen) {
  const CBreakupInt* breakup = CheckArgs("CBreakupIntOutliner", prim, palette, matrix, gen);
  if (breakup == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const unsigned n = breakup->GetNumBreaks();
  double b = GenRandDouble(0, 0.5);
  if (n == 0) return;
  const double h = 1.0 / (2.0 * n);
  for (unsigned q = 0; q < n; ++q) {
    double tA = WrapToUnitInterval(b + q * h);
    double tB = WrapToUnitInterval(b + (q + 1) * h);
    double tC = WrapToUnitInterval(b - (q + 1) * h);
    double tD = WrapToUnitInterval(b - q * h);
    CVec pa = outline->GetPointAtTee(tA, "BreakupIntOutliner");
    CVec pb = outline->GetPointAtTee(tB, "BreakupIntOutliner");
    CVec pc = outline->GetPointAtTee(tC, "BreakupIntOutliner");
    CVec pd = outline->GetPointAtTee(tD, "BreakupIntOutliner");
    if (!PaintFragment(dest, {pa, pb, pc, pd}, *breakup, *palette, *matrix)) return;
  }
}

void CBreakupIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen) {
  const CBreakupInt* breakup = CheckArgs("CBreakupIntFiller", prim, palette, matrix, gen);
  if (breakup == nullptr) return;
  if (breakup->GetBreakupType() != BT_FROM_CENTER) {
    CBreakupIntOutliner(dest, prim, palette, matrix, gen);
  } else {
    CBreakupIntCenterBreak(dest, prim, palette, matrix, gen);
  }
}

void CBreakupIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                      const CAsIntGen* gen) {
  const CBreakupInt* breakup = CheckArgs("CBreakupIntLiner", prim, palette, matrix, gen);
  if (breakup == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  double width = breakup->GetLineWidth();
  if (!(width > 0)) return;
  std::unique_ptr<CShape> bar = CreateThickLineShape(line->GetStart(), line->GetEnd(), width);
  if (bar) CBreakupIntFiller(dest, bar.get(), palette, matrix, gen);
}

void CBreakupIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CBreakupInt* breakup = CheckArgs("CBreakupIntPointer", prim, palette, matrix, gen);
  if (breakup == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  CVec half(breakup->GetLineWidth() / 2, 0.0, 0.0);
  CGLine line(point->GetPos() - half, point->GetPos() + half);
  CBreakupIntLiner(dest, &line, palette, matrix, gen);
}

void CBreakupIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen) {
  if (CheckArgs("CBreakupIntEllipser", prim, palette, matrix, gen) == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  CShape shape = CShape::CShapeFromEllipse(*ellipse, 10);
  CBreakupIntFiller(dest, &shape, palette, matrix, gen);
}

ZX_DEFINE_INTERP_MAKER(CBreakupInt)
