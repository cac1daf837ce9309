/*
 * Draws tufts of two arcs along lines, outlines and ellipses, and a single tuft at a point. Those
 * three callbacks share DrawTuftRun, which settles the count, fetches the colours and steps t, and
 * each supplies a function that turns t into a place, a direction and a colour. DrawMultiArcsTuft
 * does all the arc geometry and reads the radius, span, width and variability from the generator.
 */
#include "generators/interps/MultiArcsInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAsMultiArcsInt::CAsMultiArcsInt() {
  m_NamedCols.AddPartNames(
      {"LineCol1", "LineCol2", "ShapeCol1", "ShapeCol2", "DotCol", "EllipseCol1", "EllipseCol2"});
}

void CAsMultiArcsInt::Randomize() {
  NextRandom();
  m_ThicknessPcent = GenRandDouble(0.1, 2);
  // The three kinds trade sweep against radius: wide arcs are kept small and large ones short, so
  // no tuft pairs the widest sweep with the largest radius.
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
  // The density is used undivided, as tufts per unit of length: a length of 0.5 at density 50
  // gives 25. The floor of 2 keeps the n - 1 in DrawTuftRun above zero.
  return BoundedCount(length * m_IntArcDensityPcent, kMinTufts, kMinTufts, kMaxTufts);
}

void DrawMultiArcsTuft(CGrafDest* dest, const CMatrix& matrix, const CVec& p, double direction, const CColor& colour,
                       const CAsMultiArcsInt& gen) {
  const double r = gen.GetIntArcRadiusPcent() / 100;
  const double width = gen.GetThicknessPcent() / 100;
  const double span = GenDegToRad(gen.GetIntArcSizeDegs());
  for (int k = 0; k < 2; ++k) {
    // Only the distance to the arc's centre varies, while the radius stays r. With r = 0.1 and d =
    // 0.105 the blade's root stands 0.005 to the side of p.
    const double d = DoRandomVarition(r, gen.GetIntVariability());
    CVec offset(d, 0, 0);
    offset.Rotate(direction + g_HalfPi);
    if (k == 0) {
      // The first centre lies a quarter turn to the left of the direction, so the arc's starting
      // angle points back at p and the blade leaves p along the direction. With direction 90
      // degrees, r = 0.1 and a span of 90, it runs from p to a tip 0.1 left and 0.1 up.
      const double start = direction - g_HalfPi;
      GO_Arc(dest, p + offset, r, start, start + span, colour, width, matrix);
    } else {
      // The mirror image has its root at the end angle, so the span is taken off the start. In the
      // same example this tip lies 0.1 right and 0.1 up.
      GO_Arc(dest, p - offset, r, direction + g_HalfPi - span, direction + g_HalfPi, colour, width, matrix);
    }
  }
}

namespace {

// Where one tuft of a run stands, the way it faces and its colour.
struct TuftPlace {
  CVec point;
  double direction;
  CColor colour;
};

// A run of tufts along a line, an outline or an ellipse of the given length:
// the two colours fetched once, in that order, then place(t, first, second)
// for t from 0 to 1 says where each tuft goes, until an abort.
template <class Args, class Place>
void DrawTuftRun(const Args& a, double length, unsigned firstCol, unsigned secondCol, Place&& place) {
  const unsigned n = a.gen.TuftCount(length);
  const CColor first = a.palette.GetIndexedColor(firstCol);
  const CColor second = a.palette.GetIndexedColor(secondCol);
  for (unsigned i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the first tuft at t = 0 and the last at exactly t = 1.
    const double t = static_cast<double>(i) / (n - 1);
    const TuftPlace tuft = place(t, first, second);
    DrawMultiArcsTuft(a.dest, a.matrix, tuft.point, tuft.direction, tuft.colour, a.gen);
    // Tested after the drawing, so a run always draws its first tuft even when an abort is already
    // pending.
    if (g_bAbort) break;
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CAsMultiArcsIntLiner, CAsMultiArcsInt, CGLine, "Bad pointer in CAsMultiArcsIntLiner()") {
  const double direction = a.prim.GetAngle();
  DrawTuftRun(a, a.prim.GetLength(), CAsMultiArcsInt::kLineCol1, CAsMultiArcsInt::kLineCol2,
              [&](double t, const CColor& first, const CColor& second) {
                return TuftPlace{a.prim.GetPointAtTee(t, "MultiArcs Point"), direction, BlendColors(first, second, t)};
              });
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntOutliner, CAsMultiArcsInt, CVertList, "Bad pointer in CAsMultiArcsIntOutliner()") {
  DrawTuftRun(a, a.prim.GetTotalLength(), CAsMultiArcsInt::kShapeCol1, CAsMultiArcsInt::kShapeCol2,
              [&](double t, const CColor& first, const CColor& second) {
                SegPoint place;
                // One look-up gives both the point and the angle of the segment it lies on, so
                // tufts on the same straight side face the same way.
                a.prim.GetSegPointAtTee(place, t, "MultiArcsIntOutliner");
                // The two ends of a closed outline meet, and a one-way blend like the liner's
                // would show a jump of colour there.
                return TuftPlace{place.m_Point, place.m_SegmentAngle, BlendColorsThereAndBack(t, first, second)};
              });
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntPointer, CAsMultiArcsInt, CGPoint, "Bad pointer in CAsMultiArcsIntPointer()") {
  const CColor colour = a.palette.GetIndexedColor(CAsMultiArcsInt::kDotCol);
  // A point gives no direction, so the tuft faces a fixed quarter turn, along positive y before
  // the matrix is applied.
  DrawMultiArcsTuft(a.dest, a.matrix, a.prim.GetPos(), g_HalfPi, colour, a.gen);
}

ZX_DRAW_CALLBACK(CAsMultiArcsIntEllipser, CAsMultiArcsInt, CGEllipse, "Bad pointer in CAsMultiArcsIntEllipser()") {
  DrawTuftRun(a, a.prim.GetCircumference(), CAsMultiArcsInt::kEllipseCol1, CAsMultiArcsInt::kEllipseCol2,
              [&](double t, const CColor& first, const CColor& second) {
                const double u = t * g_TwoPi;
                // The direction comes from u alone, whatever the ellipse's proportions; on a
                // circle it is the tangent. At t = 0.25, u is a quarter turn and the tuft faces a
                // half turn.
                return TuftPlace{a.prim.GetPointAtAngle(u), u + g_HalfPi, BlendColorsThereAndBack(t, first, second)};
              });
}

const DrawCallbacks CAsMultiArcsInt::kCallbacks{.outliner = CAsMultiArcsIntOutliner, .liner = CAsMultiArcsIntLiner,
                                                .pointer = CAsMultiArcsIntPointer, .ellipser = CAsMultiArcsIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsMultiArcsInt)
