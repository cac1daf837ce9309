#include "generators/interps/FlamesInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/DrawData.h"
#include "model/DrawingNotices.h"
#include "model/ShapeCatalog.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

// The catalogue shape a flame is drawn as. Without flame shapes the
// catalogue's first entry stands in, without a draw, and the drawing notes
// it in the log once rather than once per flame.
const CShape* ChooseFlame() {
  if (g_ShapeCatalog.GetNumShapesInCategory(CAsFlamesInt::kFlamesCategory) > 0) {
    return g_ShapeCatalog.GetRandomShapeInCategory(CAsFlamesInt::kFlamesCategory);
  }
  if (g_ShapeCatalog.GetNumShapes() == 0) return nullptr;
  LogOncePerDrawing(2, StrPrintf("The shape category <%s>\nis empty: flames are drawn as %s\n",
                                 CAsFlamesInt::kFlamesCategory, g_ShapeCatalog.GetShapeNameFromIndex(0)));
  return g_ShapeCatalog.GetEntry(0).GetShape();
}

// Paints the record with a gradient, or about one time in eleven a solid
// colour with an outline.
void PaintFlame(CGrafDest* dest, CRxsData& record, CGradientRect& gradient, CTolvanePalette& palette,
                const CMatrix& device) {
  if (g_bAbort) return;
  const int r = GenRandIntAlt(0, 100);
  CSolidBrush solid;
  if (r < CAsFlamesInt::kSolidFrom) {
    gradient.m_OutlineColor = palette.GetIndexedColor(CAsFlamesInt::kOutlineCol);
    gradient.m_Color1 = palette.GetIndexedColor(CAsFlamesInt::kInnerColA);
    gradient.m_Color2 = palette.GetIndexedColor(CAsFlamesInt::kInnerColB);
    record.m_pBrush = &gradient;
  } else {
    solid.m_iStyle = 1;
    solid.m_OutlineWidth = gradient.m_OutlineWidth;
    solid.m_OutlineColor = palette.GetIndexedColor(CAsFlamesInt::kOutlineCol);
    const bool first = GenCoinFlip();
    solid.m_Color1 = palette.GetIndexedColor(first ? CAsFlamesInt::kInnerColA : CAsFlamesInt::kInnerColB);
    record.m_pBrush = &solid;
  }
  DrawRxsData(dest, record, device, 0);
  record.m_pBrush = &gradient;
}

// The angle of a flame on an outline whose edge runs at d; inward is the
// angle that turns a flame from the edge's left into the outline.
double OutlineFlameAngle(Sidedness side, double d, double inward) {
  switch (side) {
    case SD_INNER: return d + inward;
    case SD_BOTH: return d;
    case SD_RANDOMLY: {
      const bool turn = GenCoinFlip();
      return turn ? d + g_Pi : d;
    }
    default: return d + inward + g_Pi;
  }
}

}  // namespace

CAsFlamesInt::CAsFlamesInt() { m_NamedCols.AddPartNames({"Outline", "Inner Color A", "Inner Color B"}); }

void CAsFlamesInt::Randomize() {
  NextRandom();
  // From the lower limit to the middle of the density's range.
  m_iFlameDensity = static_cast<unsigned>(GenRandInt(10, 55));
  m_FlameHeight = GenRandDouble(0.01, 0.15);
  m_FlameWidth = GenRandDouble(0.02, 0.15);
  m_OutlineWidth = GenRandDouble(0, 0.005);
  m_FlameSizeVar = GenRandDouble(0, 0.5);
  static const Sidedness kSides[] = {SD_INNER, SD_OUTER, SD_BOTH, SD_RANDOMLY};
  m_eSidedness = kSides[GenRandInt(1, 4) - 1];
}

unsigned CAsFlamesInt::GetNumFlames(double length) const {
  const double n = std::trunc(length / m_FlameWidth * 5 * m_iFlameDensity / 100);
  // Far more flames than any path of a picture holds are not made either.
  if (!(n >= 2)) return 2;
  return n > 1e6 ? 1000000u : static_cast<unsigned>(n);
}

void CAsFlamesIntDrawFlame(CGrafDest* dest, const CVec& p, double angle, CTolvanePalette& palette,
                           const CMatrix& device, const CAsFlamesInt& gen) {
  const CShape* shape = ChooseFlame();
  if (shape == nullptr) return;
  CRxsData record(shape, p);
  record.m_Origin = CVec(0, -0.5, 0);
  record.m_Scale = CVec(gen.GetFlameWidth(), gen.GetFlameHeight(), 0);
  record.m_ScaleVar = gen.GetFlameSizeVar();
  record.m_Angle = angle;
  record.m_AngleVar = 0;
  CGradientRect gradient;
  gradient.m_bHorizontal = 0;
  if (gen.GetOutlineWidth() > 0) {
    gradient.m_iStyle = 1;
    gradient.m_OutlineWidth = gen.GetOutlineWidth();
  } else {
    gradient.m_iStyle = 0;
  }
  record.m_pBrush = &gradient;
  PaintFlame(dest, record, gradient, palette, device);
}

ZX_DRAW_CALLBACK(CAsFlamesIntLiner, CAsFlamesInt, CGLine, "Bad pointer in CAsFlamesIntLiner()") {
  const CAsFlamesInt& g = a.gen;
  const unsigned n = g.GetNumFlames(a.prim.GetLength());
  const Sidedness side = g.GetSidedness();
  // Inner and outer flames alike point to the left of the line.
  double angle = a.prim.GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / (n - 1), "FlamePosition");
    if (side == SD_RANDOMLY) {
      // The turn stays for the flames that follow.
      const bool turn = GenCoinFlip();
      if (turn) angle += g_Pi;
    }
    CAsFlamesIntDrawFlame(a.dest, p, angle, a.palette, a.matrix, g);
    if (side == SD_BOTH) CAsFlamesIntDrawFlame(a.dest, p, angle + g_Pi, a.palette, a.matrix, g);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsFlamesIntOutliner, CAsFlamesInt, CVertList, "Bad pointer in CAsFlamesIntOutliner()") {
  const CAsFlamesInt& g = a.gen;
  const unsigned n = g.GetNumFlames(a.prim.GetLength());
  // 0 when the inside lies to the left of the outline's direction, else -pi.
  const double inward = a.prim.GetInwardAngle() - g_HalfPi;
  const Sidedness side = g.GetSidedness();
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    SegPoint sp;
    a.prim.GetSegPointAtTee(sp, static_cast<double>(i) / (n - 1), "FlamesIntOutliner");
    const double angle = OutlineFlameAngle(side, sp.m_SegmentAngle, inward);
    CAsFlamesIntDrawFlame(a.dest, sp.m_Point, angle, a.palette, a.matrix, g);
    if (side == SD_BOTH) CAsFlamesIntDrawFlame(a.dest, sp.m_Point, angle + g_Pi, a.palette, a.matrix, g);
  }
}

ZX_DRAW_CALLBACK(CAsFlamesIntEllipser, CAsFlamesInt, CGEllipse, "Bad pointer in CAsFlamesIntEllipser()") {
  const CAsFlamesInt& g = a.gen;
  const unsigned n = g.GetNumFlames(a.prim.GetCircumference());
  const Sidedness side = g.GetSidedness();
  for (unsigned i = 0; i < n; ++i) {
    const double e = g_TwoPi * i / n;
    const CVec p = a.prim.GetPointAtAngle(e);
    // Pointing outwards.
    double angle = e - g_HalfPi;
    if (side == SD_RANDOMLY) {
      const bool turn = GenCoinFlip();
      if (turn) angle += g_Pi;
    } else if (side == SD_INNER) {
      angle += g_Pi;
    }
    CAsFlamesIntDrawFlame(a.dest, p, angle, a.palette, a.matrix, g);
    if (side == SD_BOTH) CAsFlamesIntDrawFlame(a.dest, p, angle + g_Pi, a.palette, a.matrix, g);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsFlamesIntPointer, CAsFlamesInt, CGPoint, "Bad pointer in CAsFlamesIntPointer()") {
  const CAsFlamesInt& g = a.gen;
  unsigned k = g.GetFlameDensity() / 10;
  if (k < 1) k = 1;
  for (unsigned i = 0; i < k; ++i) {
    CAsFlamesIntDrawFlame(a.dest, a.prim.GetPos(), g_TwoPi * i / k, a.palette, a.matrix, g);
  }
}

const DrawCallbacks CAsFlamesInt::kCallbacks{.outliner = CAsFlamesIntOutliner, .liner = CAsFlamesIntLiner,
                                             .pointer = CAsFlamesIntPointer, .ellipser = CAsFlamesIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsFlamesInt)
