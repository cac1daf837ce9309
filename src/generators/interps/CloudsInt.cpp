#include "generators/interps/CloudsInt.h"

#include <cmath>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/Shape.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/TolvanePalette.h"

CCloudsInt::CCloudsInt() {
  m_NamedCols.AddPartNames({"Main Fill Color 1", "Main Fill Color2", "Main Outline Color", "Secondary Fill Color 1",
                            "Secondary Fill Color2", "Secondary Outline Color"});
}

void CCloudsInt::Randomize() {
  NextRandom();
  m_IntHeight = GenRandDouble(0.01, 0.2);
  m_Bubbliness = GenRandDouble(0, 1);
  m_IntBaseLen = GenRandDouble(0.05, 0.25);
  m_OutlineWidth = GenRandDouble(0, 0.02 / 4);
  m_2ndrySize = GenRandDouble(0, 1.0 / 4);
  m_eInnerShapePresence = static_cast<InnerShapePresence>(GenRandInt(0, 4));
}

void CCloudsInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CCloudsIntOutliner, nullptr);
  interp->SetLiner(CCloudsIntLiner);
  interp->SetPointer(CCloudsIntPointer);
  interp->SetEllipser(CCloudsIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CCloudsInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                            const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* clouds = dynamic_cast<const CCloudsInt*>(gen);
  if (clouds == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return clouds;
}

}  // namespace

void CCloudsIntDrawSeedShape(CGrafDest* dest, const CVec& p, const CVec& q, double h, double r, double w,
                             const CColor& a, const CColor& b, const CColor& o, const CMatrix& matrix) {
  CShape seed;
  AddWavyArchToVertList(seed, CCloudsInt::kArchPoints, h, r);
  // The second arch is made only for its draws: the lower half of the seed is
  // the upper half turned through 180 degrees.
  CShape unused;
  AddWavyArchToVertList(unused, CCloudsInt::kArchPoints, h, r);
  const unsigned archEnd =
      seed.GetNumPoints() < CCloudsInt::kArchPoints ? seed.GetNumPoints() : CCloudsInt::kArchPoints;
  for (unsigned i = 1; i + 1 < archEnd; ++i) {
    CVec upper = seed.GetPointAtIndex(i);
    seed.AddPoint(-upper.x, -upper.y);
  }

  CGradientRect brush;
  brush.m_bHorizontal = 0;
  if (w > 0) {
    brush.m_iStyle = 1;
    brush.m_OutlineWidth = w;
  } else {
    brush.m_iStyle = 0;
  }
  brush.m_Color1 = a;
  brush.m_Color2 = b;
  brush.m_OutlineColor = o;

  double length = p.Dist2D(q);
  double angle = std::atan2(q.y - p.y, q.x - p.x);
  CVec middle = (p + q) / 2;
  DSSAT(dest, &seed, g_ZeroVec, CVec(length, length, 0.0), angle, middle, &brush, matrix);
}

void CCloudsIntDrawSeeds(CGrafDest* dest, const CVec& p, const CVec& q, const CTolvanePalette& palette,
                         const CMatrix& matrix, const CCloudsInt& gen) {
  CColor outline = palette.GetIndexedColor(CCloudsInt::kMainOutlineCol);
  CColor fill2 = palette.GetIndexedColor(CCloudsInt::kMainFillCol2);
  CColor fill1 = palette.GetIndexedColor(CCloudsInt::kMainFillCol1);
  CCloudsIntDrawSeedShape(dest, p, q, gen.GetIntHeight(), gen.GetBubbliness(), gen.GetOutlineWidth(), fill1, fill2,
                          outline, matrix);

  double s = gen.Get2ndrySize();
  if (!(s > 0)) return;
  double angle = std::atan2(q.y - p.y, q.x - p.x);
  bool horizontal = std::fabs(angle) <= g_QuarterPi || std::fabs(angle) >= 3 * g_Pi / 4;
  bool inner = true;
  switch (gen.GetInnerShapePresence()) {
    case ISP_NO:
      inner = false;
      break;
    case ISP_ALWAYS:
      inner = true;
      break;
    case ISP_RANDOM:
      inner = GenCoinFlip();
      break;
    case ISP_HORIZONTAL:
      inner = horizontal;
      break;
    case ISP_VERTICAL:
      inner = !horizontal;
      break;
    default:
      inner = true;
      break;
  }
  if (!inner) return;
  CColor outline2 = palette.GetIndexedColor(CCloudsInt::kSecOutlineCol);
  CColor fill22 = palette.GetIndexedColor(CCloudsInt::kSecFillCol2);
  CColor fill21 = palette.GetIndexedColor(CCloudsInt::kSecFillCol1);
  CCloudsIntDrawSeedShape(dest, p, q, gen.GetIntHeight() * s, gen.GetBubbliness() * s, gen.GetOutlineWidth() * s,
                          fill21, fill22, outline2, matrix);
}

void CCloudsIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                     const CAsIntGen* gen) {
  const CCloudsInt* clouds = CheckArgs("CCloudsIntLiner", prim, palette, matrix, gen);
  if (clouds == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  CCloudsIntDrawSeeds(dest, line->GetStart(), line->GetEnd(), *palette, *matrix, *clouds);
}

void CCloudsIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  const CCloudsInt* clouds = CheckArgs("CCloudsIntOutliner", prim, palette, matrix, gen);
  if (clouds == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  unsigned n = GetNumSegmentsAlongVertList(*outline, clouds->GetIntBaseLen());
  if (n < 3) n = 3;
  const double last = static_cast<double>(n - 1);
  for (unsigned i = 0; i + 1 < n; ++i) {
    CVec p = outline->GetPointAtTee(i / last, "CloudsIntOutliner1");
    CVec q = outline->GetPointAtTee((i + 1) / last, "CloudsIntOutliner1");
    CCloudsIntDrawSeeds(dest, p, q, *palette, *matrix, *clouds);
  }
}

void CCloudsIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen) {
  if (CheckArgs("CCloudsIntPointer", prim, palette, matrix, gen) == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  CShape ring = CShape::CShapeRegularPolygon(point->GetPos(), 0.05, 12, 0);
  CCloudsIntOutliner(dest, &ring, palette, matrix, gen);
}

void CCloudsIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen) {
  if (CheckArgs("CCloudsIntEllipser", prim, palette, matrix, gen) == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  CShape ring = CShape::CShapeFromEllipse(*ellipse, 36);
  CCloudsIntOutliner(dest, &ring, palette, matrix, gen);
}

ZX_DEFINE_INTERP_MAKER(CCloudsInt)
