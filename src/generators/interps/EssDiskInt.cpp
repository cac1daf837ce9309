#include "generators/interps/EssDiskInt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "model/VertList.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsEssDiskInt::CAsEssDiskInt() { m_NamedCols.AddPartNames({"Outline", "Disk Color 1", "Disk Color 2"}); }

void CAsEssDiskInt::Randomize() {
  NextRandom();
  m_iEssUint = static_cast<unsigned>(GenRandInt(1, 10));
  m_EssLength = GenRandDouble(0.02, 0.2);
  double width = GenRandDouble(m_EssLength / 40, m_EssLength / 8);
  m_OutlineWidth = GenKeepWithinRange(width, kOutlineWidthRange.min, kOutlineWidthRange.max);
  bool linear = GenCoinFlip();
  m_VBrush = linear ? 1 : 0;
}

void CAsEssDiskInt::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  SavePresetMembers(*this, file);
}

void CAsEssDiskInt::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
}

void CAsEssDiskInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CAsEssDiskIntOutliner, CAsEssDiskIntFiller);
  interp->SetLiner(CAsEssDiskIntLiner);
  interp->SetPointer(CAsEssDiskIntPointer);
  interp->SetEllipser(CAsEssDiskIntCircler);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CAsEssDiskInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                               const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* ess = dynamic_cast<const CAsEssDiskInt*>(gen);
  if (ess == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return ess;
}

// A motif of this length centred at centre, turned to angle.
void DrawEssDiskAt(CGrafDest* dest, const CVec& centre, double length, double angle, bool fill,
                   const CAsEssDiskInt& gen, CTolvanePalette& palette, const CMatrix& matrix) {
  const double h = length / 2;
  const CVec v(h * std::cos(angle), h * std::sin(angle), 0);
  CAsEssDiskIntDrawEssDisk(dest, centre - v, centre + v, fill, gen, palette, matrix);
}

// A line's length over the motif length, truncated, as a count of motifs:
// at least 1, and never above the cap.
unsigned MotifCount(double quotient) {
  if (!(quotient >= 1)) return 1;
  if (quotient >= CAsEssDiskInt::kMaxMotifsPerLine) return CAsEssDiskInt::kMaxMotifsPerLine;
  return static_cast<unsigned>(quotient);
}

}  // namespace

void CAsEssDiskIntDrawEssDisk(CGrafDest* dest, const CVec& a, const CVec& b, bool fill, const CAsEssDiskInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix) {
  const double d = a.Dist2D(b);
  if (!(d > 0)) return;
  const double r = d / 6;
  const CVec m = (a + b) / 2;
  const double angle = a.AngleTo(b);
  const CColor outline = palette.GetIndexedColor(CAsEssDiskInt::kOutlineCol);
  if (fill) {
    const CVec scale(2 * r, 2 * r, 0);
    const CGEllipse disk = CGEllipse::CGEllipseCircle(m, r);
    std::unique_ptr<CVirtBrush> brush;
    if (gen.GetVBrush() == 0) {
      brush = std::make_unique<CGradientDisk>();
      brush->m_Color1 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol1);
      brush->m_Color2 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol2);
      brush->SetBrushXformNoOrigin(scale, 0, m);
    } else {
      brush = std::make_unique<CGradientRect>();
      brush->m_Color1 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol1);
      brush->m_Color2 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol2);
      brush->SetBrushXformNoOrigin(scale, angle, m);
    }
    brush->m_iStyle = 0;
    brush->PaintWithMe(dest, disk, matrix);
  }
  const double width = gen.GetOutlineWidth();
  GO_OutlineCircle(dest, m, r, outline, width, matrix);
  const CVec step = (b - a) / 6;
  GO_Arc(dest, a + step, r, angle + g_Pi, angle, outline, width, matrix);
  GO_Arc(dest, a + step * 5, r, angle, angle + g_Pi, outline, width, matrix);
}

void CAsEssDiskIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CAsEssDiskInt* ess = CheckArgs("CAsEssDiskIntLiner", prim, palette, matrix, gen);
  if (ess == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  const double length = line->GetLength();
  if (!(length > 0)) return;
  const unsigned n = MotifCount(length / ess->GetEssLength());
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    CVec a = line->GetPointAtTee(static_cast<double>(i) / n, "EssDisk Start");
    CVec b = line->GetPointAtTee(static_cast<double>(i + 1) / n, "EssDisk End");
    CAsEssDiskIntDrawEssDisk(dest, a, b, true, *ess, *palette, *matrix);
  }
}

void CAsEssDiskIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen) {
  const CAsEssDiskInt* ess = CheckArgs("CAsEssDiskIntOutliner", prim, palette, matrix, gen);
  if (ess == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const unsigned n = GetNumSegmentsAlongVertList(*outline, ess->GetEssLength());
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    CVec a = outline->GetPointAtTee(static_cast<double>(i) / n, "EssDisk Outliner");
    CVec b = outline->GetPointAtTee(static_cast<double>((i + 1) % n) / n, "EssDisk Outliner");
    CAsEssDiskIntDrawEssDisk(dest, a, b, true, *ess, *palette, *matrix);
  }
}

void CAsEssDiskIntFiller(CGrafDest*, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen) {
  CheckArgs("CAsEssDiskIntFiller", prim, palette, matrix, gen);
}

void CAsEssDiskIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen) {
  const CAsEssDiskInt* ess = CheckArgs("CAsEssDiskIntPointer", prim, palette, matrix, gen);
  if (ess == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  double angle = GenRandDouble(-g_Pi, g_Pi);
  DrawEssDiskAt(dest, point->GetPos(), ess->GetEssLength(), angle, true, *ess, *palette, *matrix);
}

void CAsEssDiskIntCircler(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen) {
  const CAsEssDiskInt* ess = CheckArgs("CAsEssDiskIntCircler", prim, palette, matrix, gen);
  if (ess == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  const double r = std::min(ellipse->GetXRadius(), ellipse->GetYRadius());
  // Four motifs crossing at the centre; only the first fills the disk they
  // share, all four outline it.
  for (int b = 0; b < 4; ++b) {
    DrawEssDiskAt(dest, ellipse->GetCentre(), 2 * r, b * g_HalfPi, b == 0, *ess, *palette, *matrix);
  }
}

ZX_DEFINE_INTERP_MAKER(CAsEssDiskInt)
