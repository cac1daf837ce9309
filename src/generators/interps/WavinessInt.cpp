/*
 * Turns each primitive into a list of displaced points and paints that list. The Liner offsets
 * points sideways from the line and strokes them as an open polyline; the Filler offsets samples
 * of a closed outline towards or away from its centre, then paints a gradient and, over it, the
 * outline. Points and ellipses reach the Filler as polygons, so fill behaviour is decided in one
 * place. Each wave takes one random phase, so repeated drawings of a primitive differ.
 */
#include "generators/interps/WavinessInt.h"

#include <cmath>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/GradientShading.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CWavinessInt::CWavinessInt() {
  // The order must match the colour part enum, which counts from 1.
  m_NamedCols.AddPartNames({"Line Color", "Shape Outline Color", "Shape Fill Color 1", "Shape Fill Color 2"});
}

void CWavinessInt::Randomize() {
  NextRandom();
  // Only the lower half of the frequency range and the upper half of the
  // line amplitude's.
  m_LineFreq = GenRandDouble(kLineFreqRange.min, kLineFreqRange.Mid());
  m_iShapeFreq = static_cast<unsigned>(GenRandInt(1, 12));
  m_LineAmp = GenRandDouble(kLineAmpRange.Mid(), kLineAmpRange.max);
  m_ShapeAmp = GenRandDouble(0.01, 1.0);
  m_OutlineWidth = GenRandDouble(0.0, 0.01);
  const int r = GenRandInt(1, 3);
  // A 1 stores GS_RANDOM itself, which the Filler settles anew at each call.
  m_eGradShad = r == 2 ? GS_DISK : r == 3 ? GS_RECTANGULAR : GS_RANDOM;
}

ZX_DRAW_CALLBACK(CWavinessIntLiner, CWavinessInt, CGLine, "Bad pointer in CWavinessIntLiner()") {
  CGPline wave;
  const CVec& a0 = a.prim.GetStart();
  const CVec& b0 = a.prim.GetEnd();
  const double length = a.prim.GetLength();
  CVec normal = b0 - a0;
  normal.Rotate(g_HalfPi);
  normal.Normalize2D();
  // The wave's height grows with the line: length 2 at amplitude 0.5 gives a swing of 0.1 to
  // either side.
  normal = normal * (length * a.gen.GetLineAmp() / 10);

  // One point per 1/200 of the line, at least three; no more than a polyline
  // holds, whatever the line's length.
  const double wanted = length * CWavinessInt::kLinePointsPerUnit;
  // Comparing before the cast keeps an oversized value from overflowing unsigned; one that is not
  // a number ends as 0 and is raised to the minimum, which also keeps n - 1 above zero below.
  unsigned n = wanted >= CVertList::kMaxPoints ? CVertList::kMaxPoints
               : wanted > 0                    ? static_cast<unsigned>(wanted)
                                               : 0u;
  if (n < CWavinessInt::kMinLinePoints) n = CWavinessInt::kMinLinePoints;

  const double phase = GenRandDouble(0, g_Pi);
  const double freq = a.gen.GetLineFreq();
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(t, "WavinessIntLiner");
    wave.AddPoint(p + normal * std::sin(freq * (g_TwoPi * t) + phase));
    if (g_bAbort) break;
  }
  const CColor colour = a.palette.GetIndexedColor(CWavinessInt::kLineCol);
  GO_Polyline(a.dest, wave, colour, a.gen.GetOutlineWidth(), a.matrix);
}

ZX_DRAW_CALLBACK(CWavinessIntFiller, CWavinessInt, CVertList, "Bad pointer in CWavinessIntFiller()") {
  const CVertList& s = a.prim;
  unsigned n = s.GetNumPoints();
  if (n < CWavinessInt::kMinShapeSamples) n = CWavinessInt::kMinShapeSamples;
  double w = 0;
  double h = 0;
  s.GetSize(w, h);
  const double m = (w + h + s.GetMaxHalfSize() / 2) / 40;
  const CVec g = s.GetPcog();
  const double phase = GenRandDouble(0, g_Pi);
  const double amp = a.gen.GetShapeAmp();
  // A whole number of waves, so the cosine has the same value at t = 0 and t = 1 and the outline
  // closes without a step.
  const double freq = a.gen.GetShapeFreq();

  CShape waved;
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = s.GetPointAtTee(t, nullptr);
    const double angle = g.AngleTo(p);
    // With w = h = 1 and a half size of 0.6, m is 0.0575, the furthest a sample moves at amplitude
    // 1.
    const double r = amp * std::cos(freq * (g_TwoPi * t) + phase) * m;
    waved.AddPoint(p + CVec(r * std::cos(angle), r * std::sin(angle), 0));
    if (g_bAbort) break;
  }

  std::unique_ptr<CVirtBrush> brush = NewGradShadBrush(SettleGradShad(a.gen.GetGradShad()));
  brush->m_iStyle = 0;
  brush->m_Color1 = a.palette.GetIndexedColor(CWavinessInt::kShapeFillCol1);
  brush->m_Color2 = a.palette.GetIndexedColor(CWavinessInt::kShapeFillCol2);
  // Sized and centred on the waved points, not the original shape, so that the gradient spans the
  // bulges too.
  brush->SetBrushXform(g_ZeroVec, waved.GetSize(), 0, waved.GetCenterOfExtents());
  brush->PaintWithMe(a.dest, waved, g_IdentityMatrix, 0, a.matrix);
  brush.reset();

  const double width = a.gen.GetOutlineWidth();
  if (width > 0) {
    const CColor outline = a.palette.GetIndexedColor(CWavinessInt::kShapeOutlineCol);
    GO_OutlineVertList(a.dest, waved, g_IdentityMatrix, outline, width, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CWavinessIntPointer, CWavinessInt, CGPoint, "Bad pointer in CWavinessIntPointer()") {
  const CGEllipse circle = CGEllipse::CGEllipseCircle(a.prim.GetPos(), 0.01);
  const CShape shape = CShape::CShapeFromEllipse(circle, 20);
  CWavinessIntFillerChecked(a.With<CVertList>(shape));
}

ZX_DRAW_CALLBACK(CWavinessIntEllipser, CWavinessInt, CGEllipse, "Bad pointer in CWavinessIntEllipser()") {
  DrawEllipseAsOutline(a, 50, CWavinessIntFillerChecked);
}

// No outliner is set: the Filler strokes the very points it filled, whereas a separate call would
// draw another phase.
const DrawCallbacks CWavinessInt::kCallbacks{.filler = CWavinessIntFiller, .liner = CWavinessIntLiner,
                                             .pointer = CWavinessIntPointer, .ellipser = CWavinessIntEllipser};

ZX_DEFINE_INTERP_MAKER(CWavinessInt)
