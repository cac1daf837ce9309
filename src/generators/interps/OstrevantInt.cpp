#include "generators/interps/OstrevantInt.h"

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

COstrevantInt::COstrevantInt() {
  m_NamedCols.AddPartNames(
      {"Outer Shape Color", "Inner Shape Color", "Line Color 1", "Line Color 2", "Shade Color 1", "Shade Color 2"});
}

void COstrevantInt::Randomize() {
  NextRandom();
  m_iNumRings = static_cast<unsigned>(GenRandInt(7, 12));
  m_ShapeLineWidth = GenRandDouble(0, 0.01);
  m_LineLineWidth = GenRandDouble(0, 0.01);
  int r = GenRandInt(1, 3);
  m_eGradShad = r == 2 ? GS_DISK : r == 3 ? GS_RECTANGULAR : GS_RANDOM;
}

void COstrevantInt::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  SavePresetMembers(*this, file);
}

void COstrevantInt::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
}

void COstrevantInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(nullptr, COstrevantIntFiller);
  interp->SetLiner(COstrevantIntLiner);
  interp->SetPointer(COstrevantIntPointer);
  interp->SetEllipser(COstrevantIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const COstrevantInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                               const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* ost = dynamic_cast<const COstrevantInt*>(gen);
  if (ost == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return ost;
}

}  // namespace

void COstrevantIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen) {
  const COstrevantInt* ost = CheckArgs("COstrevantIntFiller", prim, palette, matrix, gen);
  if (ost == nullptr) return;
  const auto* shape = dynamic_cast<const CVertList*>(prim);
  if (shape == nullptr) return;

  int shading = ost->GetGradShad();
  if (shading == GS_RANDOM) {
    bool rect = GenCoinFlip();
    shading = rect ? GS_RECTANGULAR : GS_DISK;
  }
  std::unique_ptr<CVirtBrush> brush;
  if (shading == GS_DISK) {
    brush = std::make_unique<CGradientDisk>();
  } else {
    brush = std::make_unique<CGradientRect>();
  }
  brush->m_iStyle = 0;
  CVec size = shape->GetSize();
  brush->m_Color1 = palette->GetIndexedColor(COstrevantInt::kShadeCol1);
  brush->m_Color2 = palette->GetIndexedColor(COstrevantInt::kShadeCol2);
  brush->SetBrushXform(g_ZeroVec, size, 0, shape->GetCenterOfExtents());
  brush->PaintWithMe(dest, *shape, g_IdentityMatrix, 0, *matrix);
  brush.reset();

  double width = ost->GetShapeLineWidth();
  if (!(width > 0)) return;
  unsigned n = ost->GetNumRings();
  CColor inner = palette->GetIndexedColor(COstrevantInt::kInnerShapeCol);
  CColor outer = palette->GetIndexedColor(COstrevantInt::kOuterShapeCol);
  for (unsigned i = 0; i < n; ++i) {
    CColor colour = BlendColors(inner, outer, static_cast<double>(i) / n);
    CShape ring = CShape::CShapeCopy(*shape);
    ring.ScaleAboutPcog(static_cast<double>(i + 1) / n);
    GO_OutlineVertList(dest, ring, g_IdentityMatrix, colour, width, *matrix);
    if (g_bAbort) break;
  }
}

void COstrevantIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const COstrevantInt* ost = CheckArgs("COstrevantIntLiner", prim, palette, matrix, gen);
  if (ost == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  double width = ost->GetLineLineWidth();
  if (width == 0) return;
  CColor c1 = palette->GetIndexedColor(COstrevantInt::kLineCol1);
  CColor c2 = palette->GetIndexedColor(COstrevantInt::kLineCol2);
  const unsigned n = COstrevantInt::kLinePieces;
  for (unsigned i = 0; i < n; ++i) {
    double t0 = static_cast<double>(i) / n;
    double t1 = static_cast<double>(i + 1) / n;
    CVec a = line->GetPointAtTee(t0, "OstrevantIntLiner, t0");
    CVec b = line->GetPointAtTee(t1, "OstrevantIntLiner, t1");
    CColor colour = BlendColors(c1, c2, (t0 + t1) / 2);
    GO_Line(dest, a, b, colour, width, *matrix);
    if (g_bAbort) break;
  }
}

void COstrevantIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen) {
  if (CheckArgs("COstrevantIntPointer", prim, palette, matrix, gen) == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  CGEllipse circle = CGEllipse::CGEllipseCircle(point->GetPos(), 0.01);
  CShape shape = CShape::CShapeFromEllipse(circle, 20);
  COstrevantIntFiller(dest, &shape, palette, matrix, gen);
}

void COstrevantIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen) {
  if (CheckArgs("COstrevantIntEllipser", prim, palette, matrix, gen) == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  CShape shape = CShape::CShapeFromEllipse(*ellipse, 100);
  COstrevantIntFiller(dest, &shape, palette, matrix, gen);
}

ZX_DEFINE_INTERP_MAKER(COstrevantInt)
