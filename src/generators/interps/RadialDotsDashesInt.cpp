#include "generators/interps/RadialDotsDashesInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/RunVariation.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/OffBitmap.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CRadialDotsDashesInt::CRadialDotsDashesInt() {
  m_NamedCols.AddPartNames({"Dot Color", "Line Color", "Inner Fill Color", "Outer Fill Color"});
}

void CRadialDotsDashesInt::Randomize() {
  NextRandom();
  m_iDecorationFreq = static_cast<unsigned>(GenRandInt(50, 100));
  m_DotSize = GenRandDouble(0.0005, 0.005);
  if (m_DotSize == 0) {
    m_LineWidth = GenRandDouble(0, 0.02 / 6);
  } else {
    const int r = GenRandIntAlt(0, 100);
    m_LineWidth = r > 33 ? GenRandDouble(0, 0.02 / 6) : 0.0;
  }
  m_OffsetDelta = GenRandDouble(0, 0.1);
  m_TraceDistance = GenRandDouble(0, 0.2);
  m_Variability = GenRandDouble(0, 0.5);
  const int dotSide = GenRandInt(1, 4);
  m_eDotSidedness = static_cast<Sidedness>(dotSide - 1);
  const int lineSide = GenRandInt(1, 4);
  m_eLineSidedness = static_cast<Sidedness>(lineSide - 1);
  m_bHasFill = GenCoinFlip();
}

namespace {

// The number of elements along a run, L x frequency cut to a whole number:
// none for a value that is not a number, at most kMaxElements.
unsigned ElementCount(double length, unsigned frequency) {
  return BoundedCount(length * frequency, 1, 0, CRadialDotsDashesInt::kMaxElements);
}

// (x, y) turned by the angle.
CVec Turned(double x, double y, double angle) {
  CVec v(x, y, 0.0);
  v.Rotate(angle);
  return v;
}

// Draws the elements of one row, all dots or all dashes. Every element draws
// its dot radius first (also a dash), a dash then its width, then the colour.
class ElementPainter {
 public:
  ElementPainter(const DrawArgs<CRadialDotsDashesInt, CGrafPrim>& a, bool dashes)
      : m_Dest(a.dest),
        m_Palette(a.palette),
        m_Matrix(a.matrix),
        m_Gen(a.gen),
        m_bDashes(dashes),
        m_Variation(a.gen.GetVariability()) {}

  CRunVariation& Variation() { return m_Variation; }

  // One element standing at q off the point p of the primitive.
  void Draw(const CVec& p, const CVec& q) {
    const double r = m_Variation.Apply(m_Gen.GetDotSize());
    if (!m_bDashes) {
      const CColor colour = m_Palette.GetIndexedColor(CRadialDotsDashesInt::kDotCol);
      // A dot is a line of no length whose pen is the dot's diameter.
      if (GO_LineMissesBitmap(m_Dest, q, q, 2 * std::fabs(r), m_Matrix)) return;
      GO_FillCircle(m_Dest, q, r, colour, m_Matrix);
      return;
    }
    const double w = m_Variation.Apply(m_Gen.GetLineWidth());
    const CColor colour = m_Palette.GetIndexedColor(CRadialDotsDashesInt::kLineCol);
    if (GO_LineMissesBitmap(m_Dest, p, q, w, m_Matrix)) return;
    GO_Line(m_Dest, p, q, colour, w, m_Matrix);
  }

 private:
  CGrafDest* m_Dest;
  const CTolvanePalette& m_Palette;
  const CMatrix& m_Matrix;
  const CRadialDotsDashesInt& m_Gen;
  bool m_bDashes;
  CRunVariation m_Variation;
};

// The elements beside a line, never at its ends, standing off by the varied
// stand-off times sin(pi t): furthest at the middle. The positive side angle
// is turned to the negative one by Inner, or by a coin for Randomly; Both
// adds an element on the other side.
void DotsDashesBesideLine(const DrawArgs<CRadialDotsDashesInt, CGrafPrim>& a, const CGLine& line, bool dashes,
                          Sidedness sides) {
  const unsigned n = ElementCount(line.GetLength(), a.gen.GetDecorationFreq());
  if (n == 0) return;
  const double dt = 1.0 / (n + 1);
  const double theta = line.GetAngle();
  ElementPainter painter(a, dashes);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = (i + 1) * dt;
    double phi = g_Pi / 2;
    if (sides == SD_INNER) {
      phi = -g_Pi / 2;
    } else if (sides == SD_RANDOMLY) {
      const bool flip = GenCoinFlip();
      if (flip) phi = -g_Pi / 2;
    }
    const double s = painter.Variation().Apply(a.gen.GetOffsetDelta());
    const double d = std::sin(g_Pi * t) * s;
    const CVec p = line.GetPointAtTee(t, "DotsDashesIntLiner");
    painter.Draw(p, p + Turned(d, 0, theta + phi));
    if (sides == SD_BOTH) painter.Draw(p, p + Turned(d, 0, theta - phi));
  }
}

// The elements around a closed outline or an ellipse, at n = L x frequency
// points, standing off by the stand-off times 1 + sin(2 pi t + phase), a
// phase drawn once. The offset turns with the parameter angle 2 pi t, not
// with the outline's normal; Outer turns the side angle negative, Randomly a
// coin per element, and Both adds the opposite element.
template <class PointAt>
void DotsDashesAround(const DrawArgs<CRadialDotsDashesInt, CGrafPrim>& a, double length, PointAt pointAt, bool dashes,
                      Sidedness sides) {
  const unsigned n = ElementCount(length, a.gen.GetDecorationFreq());
  const double dt = n > 0 ? 1.0 / n : 0.0;
  // The phase is drawn also for a primitive too short for any element.
  const double phase = GenRandDouble(-1.570796326795, 1.570796326795);
  ElementPainter painter(a, dashes);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = i * dt;
    const double b = g_TwoPi * t;
    double phi = g_Pi / 2;
    if (sides == SD_OUTER) {
      phi = -g_Pi / 2;
    } else if (sides == SD_RANDOMLY) {
      const bool flip = GenCoinFlip();
      if (flip) phi = -g_Pi / 2;
    }
    const double standOff = a.gen.GetOffsetDelta() * (1 + std::sin(b + phase));
    const CVec p = pointAt(t);
    painter.Draw(p, p + Turned(0, standOff, phi + b));
    if (sides == SD_BOTH) painter.Draw(p, p + Turned(0, standOff, phi + b + g_Pi));
  }
}

// Dashes first, then dots, each when its size is above 0.
template <class Decorate>
void DashesThenDots(const CRadialDotsDashesInt& gen, Decorate decorate) {
  if (gen.GetLineWidth() > 0) decorate(true, gen.GetLineSidedness());
  if (gen.GetDotSize() > 0) decorate(false, gen.GetDotSidedness());
}

}  // namespace

ZX_DRAW_CALLBACK(CRadialDotsDashesIntLineCallback, CRadialDotsDashesInt, CGLine,
                 "Bad pointer in CRadialDotsDashesIntLiner()") {
  const auto any = a.With<CGrafPrim>(a.prim);
  DashesThenDots(a.gen, [&](bool dashes, Sidedness sides) { DotsDashesBesideLine(any, a.prim, dashes, sides); });
}

ZX_DRAW_CALLBACK(CRadialDotsDashesIntOutliner, CRadialDotsDashesInt, CVertList,
                 "Bad pointer in CRadialDotsDashesIntOutliner()") {
  const auto any = a.With<CGrafPrim>(a.prim);
  const double length = a.prim.GetTotalLength();
  const auto pointAt = [&](double t) { return a.prim.GetPointAtTee(t, nullptr); };
  DashesThenDots(a.gen,
                 [&](bool dashes, Sidedness sides) { DotsDashesAround(any, length, pointAt, dashes, sides); });
}

ZX_DRAW_CALLBACK(CRadialDotsDashesIntFiller, CRadialDotsDashesInt, CVertList,
                 "Bad pointer in CRadialDotsDashesIntFiller()") {
  if (!a.gen.GetHasFill()) return;
  const CColor rim = a.palette.GetIndexedColor(CRadialDotsDashesInt::kInnerFillCol);
  const CColor centre = a.palette.GetIndexedColor(CRadialDotsDashesInt::kOuterFillCol);
  GO_FillShapeGradientDisk(a.dest, a.prim, rim, centre, a.matrix);
}

ZX_DRAW_CALLBACK(CRadialDotsDashesIntEllipser, CRadialDotsDashesInt, CGEllipse,
                 "Bad pointer in CRadialDotsDashesIntEllipser()") {
  const auto any = a.With<CGrafPrim>(a.prim);
  const double length = a.prim.GetCircumference();
  const auto pointAt = [&](double t) { return a.prim.GetPointAtTee(t); };
  DashesThenDots(a.gen,
                 [&](bool dashes, Sidedness sides) { DotsDashesAround(any, length, pointAt, dashes, sides); });
  // Drawn over the inner decorations, with the gradient the other way round
  // from a closed shape's.
  if (!a.gen.GetHasFill()) return;
  const CColor centre = a.palette.GetIndexedColor(CRadialDotsDashesInt::kInnerFillCol);
  const CColor rim = a.palette.GetIndexedColor(CRadialDotsDashesInt::kOuterFillCol);
  GO_GradientFillEllipse(a.dest, a.prim.GetCentre(), a.prim.GetXRadius(), a.prim.GetYRadius(), centre, rim,
                         a.matrix);
}

ZX_DRAW_CALLBACK(CRadialDotsDashesIntPointer, CRadialDotsDashesInt, CGPoint,
                 "Bad pointer in CRadialDotsDashesIntPointer()") {
  const CColor colour = a.palette.GetIndexedColor(CRadialDotsDashesInt::kDotCol);
  GO_FillCircle(a.dest, a.prim.GetPos(), a.gen.GetDotSize(), colour, a.matrix);
}

const DrawCallbacks CRadialDotsDashesInt::kCallbacks{
    .outliner = CRadialDotsDashesIntOutliner, .filler = CRadialDotsDashesIntFiller,
    .liner = CRadialDotsDashesIntLineCallback, .pointer = CRadialDotsDashesIntPointer,
    .ellipser = CRadialDotsDashesIntEllipser};

ZX_DEFINE_INTERP_MAKER(CRadialDotsDashesInt)
