#include "generators/interps/WriggliesInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/RunVariation.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CWriggliesInt::CWriggliesInt() {
  m_NamedCols.AddPartNames({"Fill Color 1", "Fill Color 2", "Outline Color", "Line Color"});
}

void CWriggliesInt::Randomize() {
  NextRandom();
  m_Length = GenRandDouble(0.055, 0.1);
  m_Density = GenRandDouble(0.1, 0.4);
  m_DotDiam = GenRandDouble(0, 0.025);
  m_DegsAngle = GenRandDouble(-180, 180);
  m_AngleVar = GenRandDouble(0, 1);
  m_LineWidth = GenRandDouble(0.002, 0.006);
  m_Wriggliness = GenRandDouble(0.1, 0.4);
  m_LineWidthVar = GenRandDouble(0, 0.5);
}

namespace {

// x truncated towards zero, within 1 .. the most wriggles; a count that is
// not a number counts as 0 and so becomes 1.
unsigned WriggleCount(double x) { return BoundedCount(x, 1, 1, CWriggliesInt::kMaxWriggles); }

// The jagged copy of the chord and the varied stroke width. A wriggle of no
// wriggliness is its straight chord, with no draws, as the jagged copy would
// come out at no jaggedness. The copy is left empty when the drawing has
// stopped, and the stroke then draws nothing; the width is drawn all the same.
struct Wriggle {
  CGPline line;
  double width = 0;
};

Wriggle MakeWriggle(const CGLine& chord, const CWriggliesInt& gen, CRunVariation& widthVar) {
  Wriggle w;
  const double jaggedness = gen.GetWriggliness() / 5;
  if (jaggedness > 0) {
    w.line.CreateJaggedPline(chord, 10, jaggedness);
  } else if (!g_bAbort) {
    w.line.AddPoint(chord.GetStart());
    w.line.AddPoint(chord.GetEnd());
  }
  w.width = widthVar.Apply(gen.GetLineWidth());
  return w;
}

// A line covered end to end by n wriggles of length L / n, in colour part k.
void WriggleAlong(const DrawArgs<CWriggliesInt, CGLine>& a, unsigned k) {
  const unsigned n = WriggleCount(a.prim.GetLength() / a.gen.GetLength());
  CRunVariation widthVar(a.gen.GetLineWidthVar());
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / n, "wrigglies1");
    const CVec q = a.prim.GetPointAtTee(static_cast<double>(i + 1) / n, "wrigglies2");
    const Wriggle w = MakeWriggle(CGLine(p, q), a.gen, widthVar);
    const CColor colour = a.palette.GetIndexedColor(k);
    GO_Polyline(a.dest, w.line, colour, w.width, a.matrix);
    if (g_bAbort) return;
  }
}

}  // namespace

void CWriggliesIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen, unsigned part) {
  if (const auto args = CheckDrawArgs<CWriggliesInt, CGLine>("Bad pointer in CWriggliesIntLiner()", dest, prim, palette,
                                                             matrix, gen)) {
    WriggleAlong(*args, part);
  }
}

ZX_DRAW_CALLBACK(CWriggliesIntLinerCallback, CWriggliesInt, CGLine, "Bad pointer in CWriggliesIntLiner()") {
  WriggleAlong(a, CWriggliesInt::kLineColor);
}

ZX_DRAW_CALLBACK(CWriggliesIntOutliner, CWriggliesInt, CVertList, "Bad pointer in CWriggliesIntOutliner()") {
  DrawOutlineEdges(a, [](const auto& edge) { WriggleAlong(edge, CWriggliesInt::kOutlineColor); });
}

// Places up to n wriggles at random inside the shape, each on a chord of one
// length that keeps both ends inside and crosses no chord placed before, and
// then draws them in the order of placement, each in one of the two fill
// colours by a coin toss.
ZX_DRAW_CALLBACK(CWriggliesIntFiller, CWriggliesInt, CVertList, "Bad pointer in CWriggliesIntFiller()") {
  const double half = a.prim.GetMaxHalfSize();
  const double area = half * half * g_Pi;
  const double length = a.gen.GetLength();
  const unsigned n = WriggleCount((a.gen.GetDensity() * area * 2) / ((length / 3) * length));
  CVec min;
  CVec max;
  a.prim.GetExtents(min, max);
  const double angle = GenDegToRad(a.gen.GetDegsAngle());
  const double spread = a.gen.GetAngleVar() * g_Pi;
  CTeskLay chords;
  for (unsigned i = 0; i < n; ++i) {
    for (unsigned t = 0; t < CWriggliesInt::kPlacementTries; ++t) {
      const double x = GenRandDouble(min.x, max.x);
      const double y = GenRandDouble(min.y, max.y);
      const CVec p(x, y, 0);
      const double turn = GenRandDouble(-spread, spread);
      const double theta = angle + turn;
      const CVec q(x + length * std::cos(theta), y + length * std::sin(theta), 0);
      if (a.prim.IsPointInside(p, 0) && a.prim.IsPointInside(q, 0) && !chords.SegmentCrossesLine(p, q)) {
        chords.AddLineVec(p, q);
        break;
      }
    }
    if (g_bAbort) break;
  }
  CRunVariation widthVar(a.gen.GetLineWidthVar());
  for (unsigned j = 0; j < chords.GetNumPrims(); ++j) {
    const auto& chord = static_cast<const CGLine&>(*chords.GetShape(j));
    const Wriggle w = MakeWriggle(chord, a.gen, widthVar);
    const bool first = GenCoinFlip();
    const CColor colour = a.palette.GetIndexedColor(first ? CWriggliesInt::kFillColor1 : CWriggliesInt::kFillColor2);
    GO_Polyline(a.dest, w.line, colour, w.width, a.matrix);
    if (g_bAbort) return;
  }
}

// An ellipse is filled and outlined as the decagon inscribed in it.
ZX_DRAW_CALLBACK(CWriggliesIntEllipser, CWriggliesInt, CGEllipse, "Bad pointer in CWriggliesIntEllipser()") {
  DrawEllipseAsOutline(a, 10, CWriggliesIntFillerChecked, CWriggliesIntOutlinerChecked);
}

// A point is a circle of the dot diameter as radius; 0 or less (or not a
// number) draws nothing.
ZX_DRAW_CALLBACK(CWriggliesIntPointer, CWriggliesInt, CGPoint, "Bad pointer in CWriggliesIntPointer()") {
  const double r = a.gen.GetDotDiam();
  if (!(r > 0)) return;
  CWriggliesIntEllipserChecked(a.With(CGEllipse::CGEllipseCircle(a.prim.GetPos(), r)));
}

const DrawCallbacks CWriggliesInt::kCallbacks{
    .outliner = CWriggliesIntOutliner, .filler = CWriggliesIntFiller, .liner = CWriggliesIntLinerCallback,
    .pointer = CWriggliesIntPointer, .ellipser = CWriggliesIntEllipser};

ZX_DEFINE_INTERP_MAKER(CWriggliesInt)
