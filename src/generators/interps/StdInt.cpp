#include "generators/interps/StdInt.h"

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

namespace {

CColor NextColor(const CAsStdInt& gen, const CTolvanePalette* palette) {
  const unsigned index = gen.GetColIndex();
  return palette->GetIndexedColor(index);
}

void StdOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                 const CAsIntGen* gen) {
  if (gen == nullptr) {
    g_Logger.Log(1, "StdOutliner, called with no generator");
    return;
  }
  const auto& std = static_cast<const CAsStdInt&>(*gen);
  const CColor colour = NextColor(std, palette);
  GO_OutlineVertList(dest, static_cast<const CVertList&>(*prim), g_IdentityMatrix, colour, std.GetIntThickness(),
                     *matrix);
}

void StdFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
               const CAsIntGen* gen) {
  if (gen == nullptr) return;
  const auto& std = static_cast<const CAsStdInt&>(*gen);
  if (!std.m_bFilled) return;
  const CColor colour = NextColor(std, palette);
  GO_FillVertList(dest, static_cast<const CVertList&>(*prim), g_IdentityMatrix, colour, *matrix);
}

void StdLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
              const CAsIntGen* gen) {
  if (gen == nullptr) {
    g_Logger.Log(1, "StdLiner, called with no generator");
    return;
  }
  const auto& std = static_cast<const CAsStdInt&>(*gen);
  const auto& line = static_cast<const CGLine&>(*prim);
  const CColor colour = NextColor(std, palette);
  GO_Line(dest, line.GetStart(), line.GetEnd(), colour, std.GetIntThickness(), *matrix);
}

void StdPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                const CAsIntGen* gen) {
  if (gen == nullptr) {
    g_Logger.Log(1, "StdPointer, called with no generator");
    return;
  }
  const auto& std = static_cast<const CAsStdInt&>(*gen);
  const auto& point = static_cast<const CGPoint&>(*prim);
  const CColor colour = NextColor(std, palette);
  GO_FillCircle(dest, point.GetPos(), std.GetIntDotRadius(), colour, *matrix);
}

void StdCircler(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                const CAsIntGen* gen) {
  if (gen == nullptr) {
    g_Logger.Log(1, "StdCircler, called with no generator");
    return;
  }
  const auto& std = static_cast<const CAsStdInt&>(*gen);
  const auto& ellipse = static_cast<const CGEllipse&>(*prim);
  if (std.m_bFilled) {
    const CColor fill = NextColor(std, palette);
    GO_FillGEllipse(dest, ellipse, fill, *matrix);
  }
  const CColor outline = NextColor(std, palette);
  GO_OutlineGEllipse(dest, ellipse, outline, std.GetIntThickness(), *matrix);
}

}  // namespace

void CAsStdInt::Randomize() {
  m_bSameCol = GenCoinFlip();
  m_bFilled = GenCoinFlip();
  m_IntThickness = GenRandDouble(0.001, 0.02);
  m_IntDotRadius = GenRandDouble(0.005, 0.02);
  m_iForeCol = static_cast<unsigned>(GenRandInt(1, 99));
}

unsigned CAsStdInt::GetColIndex() const {
  if (m_bSameCol) return m_iForeCol;
  return static_cast<unsigned>(GenRandInt(1, 99));
}

void CAsStdInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(&StdOutliner, &StdFiller);
  interp->SetLiner(&StdLiner);
  interp->SetPointer(&StdPointer);
  interp->SetEllipser(&StdCircler);
  interp->SetOveraller(nullptr);
}

ZX_DEFINE_INTERP_MAKER(CAsStdInt)
