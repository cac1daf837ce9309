#include "generators/interps/DiamondInt.h"

#include <cmath>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AppServices.h"
#include "model/GenUtils.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsDiamondInt::CAsDiamondInt() {
  m_NamedCols.AddPartNames(
      {"Outline", "Top Left", "Bottom Left", "Bottom Right", "Top Right", "Line Bottom", "Line Top"});
}

void CAsDiamondInt::Randomize() {
  NextRandom();
  m_DiaSize = GenRandDouble(0.02, 0.08);
  m_BarWidth = GenRandDouble(0, 0.1);
  if (m_BarWidth < 0.001) m_BarWidth = 0;
  bool follows = GenCoinFlip();
  if (follows) {
    m_eAngType = AO_FOLLOWS_FORM;
    return;
  }
  bool fixed = GenCoinFlip();
  if (fixed) {
    m_eAngType = AO_FIXED;
    m_FixedAngle = GenRandDouble(-g_Pi, g_Pi);
  } else {
    m_eAngType = AO_RANDOM;
  }
}

void CAsDiamondInt::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  SavePresetMembers(*this, file);
}

void CAsDiamondInt::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
}

void CAsDiamondInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CAsDiamondIntOutliner, CAsDiamondIntFiller);
  interp->SetLiner(CAsDiamondIntLiner);
  interp->SetPointer(CAsDiamondIntPointer);
  interp->SetEllipser(CAsDiamondIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CAsDiamondInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                               const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* diamond = dynamic_cast<const CAsDiamondInt*>(gen);
  if (diamond == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return diamond;
}

// A length over the diamond size as a count of diamonds: truncated, 0 for a
// quotient that is not a number or below 1, and never above the cap.
unsigned DiamondCount(double quotient) {
  if (!(quotient >= 1)) return 0;
  if (quotient >= CAsDiamondInt::kMaxDiamondsPerPrimitive) return CAsDiamondInt::kMaxDiamondsPerPrimitive;
  return static_cast<unsigned>(quotient);
}

// The angle of a diamond at a place of direction formAngle; a random angle
// is one draw, taken before the diamond's colours.
void DiamondAt(CGrafDest* dest, const CVec& centre, double formAngle, const CAsDiamondInt& gen,
               CTolvanePalette& palette, const CMatrix& matrix) {
  double angle = GetAngle(gen.GetAngType(), formAngle, gen.GetFixedAngle());
  CAsDiamondIntDrawDiamond(dest, centre, angle, gen, palette, matrix);
}

}  // namespace

void CAsDiamondIntDrawDiamond(CGrafDest* dest, const CVec& centre, double angle, const CAsDiamondInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix) {
  CColor c5 = palette.GetIndexedColor(CAsDiamondInt::kTopRightCol);
  CColor c4 = palette.GetIndexedColor(CAsDiamondInt::kBottomRightCol);
  CColor c3 = palette.GetIndexedColor(CAsDiamondInt::kBottomLeftCol);
  CColor c2 = palette.GetIndexedColor(CAsDiamondInt::kTopLeftCol);
  CColor c1 = palette.GetIndexedColor(CAsDiamondInt::kOutlineCol);
  const double h = gen.GetDiaSize() / 2;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const CVec front = centre + CVec(h * c, h * s, 0);
  const CVec back = centre - CVec(h * c, h * s, 0);
  const CVec upper = centre + CVec(-h * s, h * c, 0);
  const CVec lower = centre - CVec(-h * s, h * c, 0);
  const double w = CAsDiamondInt::kTriangleOutlineWidth;
  GO_FillAndOutlinePolygon(dest, {centre, upper, front}, c5, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, lower, front}, c4, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, lower, back}, c3, c1, w, matrix);
  GO_FillAndOutlinePolygon(dest, {centre, upper, back}, c2, c1, w, matrix);
}

void CAsDiamondIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CAsDiamondInt* diamond = CheckArgs("CAsDiamondIntLiner", prim, palette, matrix, gen);
  if (diamond == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;

  if (diamond->GetBarWidth() > 0) {
    CColor top = palette->GetIndexedColor(CAsDiamondInt::kLineTopCol);
    CColor bottom = palette->GetIndexedColor(CAsDiamondInt::kLineBottomCol);
    DrawGradientLine(dest, *line, diamond->GetBarWidth(), top, bottom, *matrix);
  }

  const double size = diamond->GetDiaSize();
  const double length = line->GetLength();
  unsigned n = DiamondCount(length / size);
  if (n < 3) {
    CGPoint mid(line->GetMidpoint());
    CAsDiamondIntPointer(dest, &mid, palette, matrix, gen);
    return;
  }
  n = n - 1;
  const double t0 = (length - n * size) / 2 / length;
  const double f = line->GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    double angle = GetAngle(diamond->GetAngType(), f, diamond->GetFixedAngle());
    double t = static_cast<double>(i) / n + t0;
    CVec at = line->GetPointAtTee(t, "Diamon, DiaCen");
    CAsDiamondIntDrawDiamond(dest, at, angle, *diamond, *palette, *matrix);
    if (g_bAbort) break;
  }
}

void CAsDiamondIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen) {
  if (CheckArgs("CAsDiamondIntOutliner", prim, palette, matrix, gen) == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const std::vector<CVec>& points = outline->GetPoints();
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    CGLine edge(points[i], points[(i + 1) % count]);
    CAsDiamondIntLiner(dest, &edge, palette, matrix, gen);
    if (g_bAbort) break;
  }
}

void CAsDiamondIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen) {
  const CAsDiamondInt* diamond = CheckArgs("CAsDiamondIntFiller", prim, palette, matrix, gen);
  if (diamond == nullptr) return;
  const auto* shape = dynamic_cast<const CVertList*>(prim);
  if (shape == nullptr) return;
  DiamondAt(dest, shape->GetPcog(), 0, *diamond, *palette, *matrix);
}

void CAsDiamondIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen) {
  const CAsDiamondInt* diamond = CheckArgs("CAsDiamondIntPointer", prim, palette, matrix, gen);
  if (diamond == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  DiamondAt(dest, point->GetPos(), 0, *diamond, *palette, *matrix);
}

void CAsDiamondIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen) {
  const CAsDiamondInt* diamond = CheckArgs("CAsDiamondIntEllipser", prim, palette, matrix, gen);
  if (diamond == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  const CVec m = ellipse->GetCentre();
  const double rx = ellipse->GetXRadius();
  const double ry = ellipse->GetYRadius();
  const double size = diamond->GetDiaSize();
  const double h = size / 2;

  if (h > rx && h > ry) {
    DiamondAt(dest, m, 0, *diamond, *palette, *matrix);
    return;
  }
  if (4 * h > rx && 4 * h > ry) {
    // Top, bottom, left, right, then the centre.
    DiamondAt(dest, CVec(m.x, m.y + ry, 0), -g_HalfPi, *diamond, *palette, *matrix);
    DiamondAt(dest, CVec(m.x, m.y - ry, 0), g_Pi, *diamond, *palette, *matrix);
    DiamondAt(dest, CVec(m.x - rx, m.y, 0), g_HalfPi, *diamond, *palette, *matrix);
    DiamondAt(dest, CVec(m.x + rx, m.y, 0), 0, *diamond, *palette, *matrix);
    DiamondAt(dest, m, 0, *diamond, *palette, *matrix);
    return;
  }
  const unsigned n = DiamondCount(g_Pi * (rx + ry) / size);
  for (unsigned i = 0; i < n; ++i) {
    double a = g_TwoPi * i / n;
    CVec at(m.x + rx * std::cos(a), m.y + ry * std::sin(a), 0);
    DiamondAt(dest, at, a, *diamond, *palette, *matrix);
    if (g_bAbort) break;
  }
}

ZX_DEFINE_INTERP_MAKER(CAsDiamondInt)
