#include "generators/interps/MultiArcsInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "model/VertList.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsMultiArcsInt::CAsMultiArcsInt() {
  m_NamedCols.AddPartNames(
      {"LineCol1", "LineCol2", "ShapeCol1", "ShapeCol2", "DotCol", "EllipseCol1", "EllipseCol2"});
}

void CAsMultiArcsInt::Randomize() {
  NextRandom();
  m_ThicknessPcent = GenRandDouble(0.1, 2);
  const int kind = GenRandInt(1, 3);
  if (kind == 1) {
    m_IntArcSizeDegs = GenRandDouble(90, 180);
    m_IntArcRadiusPcent = GenRandDouble(1, 5);
  } else if (kind == 2) {
    m_IntArcSizeDegs = GenRandDouble(20, 35);
    m_IntArcRadiusPcent = GenRandDouble(10, 20);
  } else {
    m_IntArcSizeDegs = GenRandDouble(50, 90);
    m_IntArcRadiusPcent = GenRandDouble(5, 15);
  }
  m_IntArcDensityPcent = GenRandDouble(33, 75);
  m_IntVariability = GenRandDouble(0, 0.1);
}

unsigned CAsMultiArcsInt::TuftCount(double length) const {
  const double q = length * m_IntArcDensityPcent;
  if (!(q >= kMinTufts)) return kMinTufts;
  if (q >= kMaxTufts) return kMaxTufts;
  return static_cast<unsigned>(q);
}

void DrawMultiArcsTuft(CGrafDest* dest, const CMatrix& matrix, const CVec& p, double direction, const CColor& colour,
                       const CAsMultiArcsInt& gen) {
  const double r = gen.GetIntArcRadiusPcent() / 100;
  const double width = gen.GetThicknessPcent() / 100;
  const double span = GenDegToRad(gen.GetIntArcSizeDegs());
  for (int k = 0; k < 2; ++k) {
    const double d = DoRandomVarition(r, gen.GetIntVariability());
    CVec offset(d, 0, 0);
    offset.Rotate(direction + g_HalfPi);
    if (k == 0) {
      const double start = direction - g_HalfPi;
      GO_Arc(dest, p + offset, r, start, start + span, colour, width, matrix);
    } else {
      GO_Arc(dest, p - offset, r, direction + g_HalfPi - span, direction + g_HalfPi, colour, width, matrix);
    }
  }
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntLiner, CAsMultiArcsInt, CGLine, "Bad pointer in CAsMultiArcsIntLiner()") {
  const unsigned n = a.gen.TuftCount(a.prim.GetLength());
  const CColor first = a.palette.GetIndexedColor(CAsMultiArcsInt::kLineCol1);
  const CColor second = a.palette.GetIndexedColor(CAsMultiArcsInt::kLineCol2);
  const double direction = a.prim.GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(t, "MultiArcs Point");
    DrawMultiArcsTuft(a.dest, a.matrix, p, direction, BlendColors(first, second, t), a.gen);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntOutliner, CAsMultiArcsInt, CVertList, "Bad pointer in CAsMultiArcsIntOutliner()") {
  const unsigned n = a.gen.TuftCount(a.prim.GetTotalLength());
  const CColor first = a.palette.GetIndexedColor(CAsMultiArcsInt::kShapeCol1);
  const CColor second = a.palette.GetIndexedColor(CAsMultiArcsInt::kShapeCol2);
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    SegPoint place;
    a.prim.GetSegPointAtTee(place, t, "MultiArcsIntOutliner");
    DrawMultiArcsTuft(a.dest, a.matrix, place.m_Point, place.m_SegmentAngle,
                      BlendColorsThereAndBack(t, first, second), a.gen);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntPointer, CAsMultiArcsInt, CGPoint, "Bad pointer in CAsMultiArcsIntPointer()") {
  const CColor colour = a.palette.GetIndexedColor(CAsMultiArcsInt::kDotCol);
  DrawMultiArcsTuft(a.dest, a.matrix, a.prim.GetPos(), g_HalfPi, colour, a.gen);
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntEllipser, CAsMultiArcsInt, CGEllipse, "Bad pointer in CAsMultiArcsIntEllipser()") {
  const unsigned n = a.gen.TuftCount(a.prim.GetCircumference());
  const CColor first = a.palette.GetIndexedColor(CAsMultiArcsInt::kEllipseCol1);
  const CColor second = a.palette.GetIndexedColor(CAsMultiArcsInt::kEllipseCol2);
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const double u = t * g_TwoPi;
    DrawMultiArcsTuft(a.dest, a.matrix, a.prim.GetPointAtAngle(u), u + g_HalfPi,
                      BlendColorsThereAndBack(t, first, second), a.gen);
    if (g_bAbort) break;
  }
}

const DrawCallbacks CAsMultiArcsInt::kCallbacks{.outliner = CAsMultiArcsIntOutliner,
                                                .liner = CAsMultiArcsIntLiner,
                                                .pointer = CAsMultiArcsIntPointer,
                                                .ellipser = CAsMultiArcsIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsMultiArcsInt)
