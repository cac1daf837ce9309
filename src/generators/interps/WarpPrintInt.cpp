#include "generators/interps/WarpPrintInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/RunVariation.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutput.h"
#include "render/OffBitmap.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsWarpPrintInt::CAsWarpPrintInt() { m_NamedCols.AddPartNames({"LineCol1", "LineCol2", "FillCol1", "FillCol2"}); }

void CAsWarpPrintInt::Randomize() {
  NextRandom();
  m_IntLineWidth = GenRandDouble(0.1, 1);
  m_IntLineLength = GenRandDouble(1, 25);
  const bool varies = GenCoinFlip();
  m_IntLineLengthVar = varies ? GenRandDouble(0, 1) : 0.0;
  const bool horizontal = GenCoinFlip();
  m_eWarpDir = horizontal ? HV_HORIZONTAL : HV_VERTICAL;
  const bool graded = GenCoinFlip();
  m_eWarpCol = graded ? WC_GRADED : WC_ALTERNATE;
}

namespace {

// A count from a computed number of threads, cut to a whole number: none for
// a negative value or one that is not a number, at most kMaxThreads.
unsigned CountOf(double value) { return BoundedCount(value, 1, 0, CAsWarpPrintInt::kMaxThreads); }

// Draws the threads of one callback call: each thread's half length varies at
// random (one draw), and its colour is the blend of a and b at the grade, or,
// alternating, a for an odd index and b for an even one.
class ThreadPainter {
 public:
  ThreadPainter(CGrafDest* dest, const CAsWarpPrintInt& gen, const CMatrix& matrix, const CColor& a, const CColor& b)
      : m_Dest(dest),
        m_Gen(gen),
        m_Matrix(matrix),
        m_A(a),
        m_B(b),
        m_Length(gen.GetIntLineLengthVar()),
        m_Width(gen.GetIntLineWidth() / 100) {}

  void Draw(const CVec& p, unsigned index, double grade) {
    const double h = m_Length.Apply(m_Gen.GetIntLineLength() / 2 / 100);
    CVec first;
    CVec second;
    if (m_Gen.GetWarpDir() == HV_HORIZONTAL) {
      first = CVec(p.x + h, p.y, 0.0);
      second = CVec(p.x - h, p.y, 0.0);
    } else {
      first = CVec(p.x, p.y + h, 0.0);
      second = CVec(p.x, p.y - h, 0.0);
    }
    CColor colour;
    if (m_Gen.GetWarpCol() != WC_ALTERNATE) {
      colour = BlendColors(m_A, m_B, grade);
    } else {
      colour = index % 2 == 1 ? m_A : m_B;
    }
    // A form may lie mostly outside the picture: threads there keep their
    // draw but skip the device. Each still counts against the picture's
    // budget of drawing calls, so that a form blown up far past the picture
    // ends there rather than looping over threads that are never drawn.
    if (GO_LineMissesBitmap(m_Dest, first, second, m_Width, m_Matrix)) {
      m_Dest->SpendDrawingCall();
      return;
    }
    GO_Line(m_Dest, first, second, colour, m_Width, m_Matrix);
  }

 private:
  CGrafDest* m_Dest;
  const CAsWarpPrintInt& m_Gen;
  const CMatrix& m_Matrix;
  CColor m_A;
  CColor m_B;
  CRunVariation m_Length;
  double m_Width;
};

// Round a closed run the grade rises from 0 at the start to 1 half way and
// falls back.
double RoundTripGrade(double t) { return t <= 0.5 ? 2 * t : 2 * (1 - t); }

}  // namespace

unsigned CAsWarpPrintInt::ThreadCount(double runLength) const {
  return CountOf(runLength / (m_IntLineWidth / 100) * 1.5);
}

ZX_DRAW_CALLBACK(CAsWarpPrintIntLiner, CAsWarpPrintInt, CGLine, "Bad pointer in CAsWarpPrintIntLiner()") {
  // Counted by the line's extent across the threads, spread over its whole
  // length: a line along the threads gets none.
  const CVec& s = a.prim.GetStart();
  const CVec& e = a.prim.GetEnd();
  const double across = a.gen.GetWarpDir() == HV_HORIZONTAL ? std::fabs(s.y - e.y) : std::fabs(s.x - e.x);
  const unsigned n = a.gen.ThreadCount(across);
  if (n < 2) return;
  const CColor c1 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol2);
  ThreadPainter threads(a.dest, a.gen, a.matrix, c1, c2);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(t, "WarpPrintIntLiner");
    threads.Draw(p, i, t);
  }
}

ZX_DRAW_CALLBACK(CAsWarpPrintIntOutliner, CAsWarpPrintInt, CVertList, "Bad pointer in CAsWarpPrintIntOutliner()") {
  const CColor c1 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol2);
  const unsigned n = a.gen.ThreadCount(a.prim.GetTotalLength());
  if (n < 2) return;
  ThreadPainter threads(a.dest, a.gen, a.matrix, c1, c2);
  // The first and the last thread stand at the same point.
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(t, nullptr);
    threads.Draw(p, i, RoundTripGrade(t));
  }
}

ZX_DRAW_CALLBACK(CAsWarpPrintIntEllipser, CAsWarpPrintInt, CGEllipse, "Bad pointer in CAsWarpPrintIntEllipser()") {
  const unsigned n = a.gen.ThreadCount(a.prim.GetCircumference());
  const CColor c1 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol2);
  if (n < 2) return;
  ThreadPainter threads(a.dest, a.gen, a.matrix, c1, c2);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtAngle(t * g_TwoPi);
    threads.Draw(p, i, RoundTripGrade(t));
  }
}

ZX_DRAW_CALLBACK(CAsWarpPrintIntFiller, CAsWarpPrintInt, CVertList, "Bad pointer in CAsWarpPrintIntFiller()") {
  CVec lo;
  CVec hi;
  a.prim.GetExtents(lo, hi);
  const double w = hi.x - lo.x;
  const double h = hi.y - lo.y;
  if (!(w > 0) || !(h > 0)) return;
  // Across the threads two thirds of a width apart, along them two thirds of
  // the nominal length.
  const double width = a.gen.GetIntLineWidth() / 100;
  const double length = a.gen.GetIntLineLength() / 100;
  const bool horizontal = a.gen.GetWarpDir() == HV_HORIZONTAL;
  const unsigned nx = CountOf(w / (horizontal ? length : width) * 1.5);
  const unsigned ny = CountOf(h / (horizontal ? width : length) * 1.5);
  if (static_cast<double>(nx) * ny > CAsWarpPrintInt::kMaxThreads) {
    g_Logger.Log(2, "WarpPrintIntFiller: a grid of %u x %u threads is not drawn\n", nx, ny);
    return;
  }
  const CColor c1 = a.palette.GetIndexedColor(CAsWarpPrintInt::kFillCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsWarpPrintInt::kFillCol2);
  ThreadPainter threads(a.dest, a.gen, a.matrix, c1, c2);
  // The grid is centred on the mean of the vertices while its size comes from
  // the extents, so an off-centre shape keeps part of itself bare.
  const double reach = std::sqrt(w * w + h * h) / 2;
  const CVec centre = a.prim.GetPcog();
  for (unsigned j = 0; j < ny; ++j) {
    const double y = centre.y + j * h / ny - h / 2;
    for (unsigned i = 0; i < nx; ++i) {
      const CVec p(centre.x + i * w / nx - w / 2, y, 0.0);
      if (!a.prim.IsPointInside(p, 0)) continue;
      threads.Draw(p, i + j, centre.Dist2D(p) / reach);
      if (g_bAbort) return;
    }
  }
}

ZX_DRAW_CALLBACK(CAsWarpPrintIntPointer, CAsWarpPrintInt, CGPoint, "Bad pointer in CAsWarpPrintIntPointer()") {
  const CColor c1 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsWarpPrintInt::kLineCol2);
  ThreadPainter threads(a.dest, a.gen, a.matrix, c1, c2);
  threads.Draw(a.prim.GetPos(), 0, 0.5);
}

const DrawCallbacks CAsWarpPrintInt::kCallbacks{
    .outliner = CAsWarpPrintIntOutliner, .filler = CAsWarpPrintIntFiller, .liner = CAsWarpPrintIntLiner,
    .pointer = CAsWarpPrintIntPointer, .ellipser = CAsWarpPrintIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsWarpPrintInt)
