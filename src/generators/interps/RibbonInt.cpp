/*
 * Turns lines, closed outlines, points and ellipses into shaded bands built from many overlapping
 * strokes. The line, outline and point callbacks only work out end points and pass each pair to
 * CAsRibbonIntSegment, which does the stroking; the ellipse callback repeats the same
 * shift-and-blend scheme with whole ellipses. Sizes come from the generator's length and fatness,
 * colours from the palette. The drawing loops test g_bAbort before each pass, so an abort can
 * leave a band half shaded.
 */
#include "generators/interps/RibbonInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

// The names stand in the order of kUpperCol and kLowerCol, the indices the drawing code fetches
// colours by.
CAsRibbonInt::CAsRibbonInt() { m_NamedCols.AddPartNames({"Upper", "Lower"}); }

// The limits repeat the header's ranges as plain numbers, so a changed range must be changed here
// too.
void CAsRibbonInt::Randomize() {
  NextRandom();
  m_IntDensity = static_cast<unsigned>(GenRandInt(10, 100));
  m_IntVariability = GenRandDouble(0, 0.5);
  m_IntLength = GenRandDouble(0.02, 0.2);
  m_IntFatness = GenRandDouble(0.01, 0.25);
}

void CAsRibbonIntSegment(CGrafDest* dest, CTolvanePalette& palette, const CVec& a, const CVec& b,
                         const CAsRibbonInt& gen, const CMatrix& matrix) {
  const double d = a.Dist2D(b);
  const double r = d / 4;
  const double angle = a.AngleTo(b);
  const CColor upper = palette.GetIndexedColor(CAsRibbonInt::kUpperCol);
  const CColor lower = palette.GetIndexedColor(CAsRibbonInt::kLowerCol);
  const double fat = gen.GetIntFatness();
  // Strokes lie fat * d / 36 apart, so this width is about 3.4 times the spacing at any size and
  // leaves no gaps. With d = 0.1 and fat = 0.25 the width is about 0.0024 and the spacing about
  // 0.0007.
  const double width = fat / CAsRibbonInt::kPieceStrokes * d * 3.5;
  const CVec along = b - a;
  const CVec q1 = a.Interpolate(b, 0.25);
  const CVec q3 = a.Interpolate(b, 0.75);
  const unsigned last = CAsRibbonInt::kPieceStrokes - 1;
  for (unsigned i = 0; i <= last && !g_bAbort; ++i) {
    // Runs from 0 to 1 inclusive; the division needs kPieceStrokes to be at least 2.
    const double e = static_cast<double>(i) / last;
    const CVec shift = along * ((e - 0.5) * fat);
    const CColor colour = BlendColors(upper, lower, e);
    // The centres sit at a quarter and three quarters of the way, so the arcs meet at the
    // midpoint; swapped angles put them on opposite sides.
    GO_Arc(dest, q1 + shift, r, angle + g_Pi, angle, colour, width, matrix);
    GO_Arc(dest, q3 + shift, r, angle, angle + g_Pi, colour, width, matrix);
  }
}

namespace {

// A line's length over the piece length, truncated: at least 1, and never
// above the cap.
unsigned PieceCount(double quotient) { return BoundedCount(quotient, 1, 1, CAsRibbonInt::kMaxPiecesPerLine); }

}  // namespace

ZX_DRAW_CALLBACK(CAsRibbonIntLiner, CAsRibbonInt, CGLine, "Bad pointer in CAsRibbonIntLiner()") {
  // Pieces stretch to fill the line: length 0.5 with piece length 0.2 gives 2 pieces of 0.25.
  const unsigned k = PieceCount(a.prim.GetLength() / a.gen.GetIntLength());
  for (unsigned i = 0; i < k && !g_bAbort; ++i) {
    const CVec start = a.prim.GetPointAtTee(static_cast<double>(i) / k, "RibbonIntLiner,Start");
    const CVec end = a.prim.GetPointAtTee(static_cast<double>(i + 1) / k, "RibbonIntLiner,End");
    CAsRibbonIntSegment(a.dest, a.palette, start, end, a.gen, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsRibbonIntOutliner, CAsRibbonInt, CVertList, "Bad pointer in CAsRibbonIntOutliner()") {
  const unsigned k = GetNumSegmentsAlongVertList(a.prim, a.gen.GetIntLength());
  for (unsigned i = 0; i < k && !g_bAbort; ++i) {
    const CVec start = a.prim.GetPointAtTee(static_cast<double>(i) / k, nullptr);
    // The modulo brings the last piece back to the start: with k = 4, i = 3 ends at 0.
    const CVec end = a.prim.GetPointAtTee(static_cast<double>((i + 1) % k) / k, nullptr);
    CAsRibbonIntSegment(a.dest, a.palette, start, end, a.gen, a.matrix);
  }
}

// Closed shapes are drawn by the Outliner alone.
ZX_DRAW_CALLBACK(CAsRibbonIntFiller, CAsRibbonInt, CVertList, "Bad pointer in CAsRibbonIntFiller()") {}

ZX_DRAW_CALLBACK(CAsRibbonIntPointer, CAsRibbonInt, CGPoint, "Bad pointer in CAsRibbonIntPointer()") {
  const double angle = GenRandDouble(-g_Pi, g_Pi);
  const double half = a.gen.GetIntLength() / 2;
  const CVec h(std::cos(angle) * half, std::sin(angle) * half, 0);
  const CVec p = a.prim.GetPos();
  CAsRibbonIntSegment(a.dest, a.palette, p + h, p - h, a.gen, a.matrix);
}

ZX_DRAW_CALLBACK(CAsRibbonIntEllipser, CAsRibbonInt, CGEllipse, "Bad pointer in CAsRibbonIntEllipser()") {
  const CColor upper = a.palette.GetIndexedColor(CAsRibbonInt::kUpperCol);
  const CColor lower = a.palette.GetIndexedColor(CAsRibbonInt::kLowerCol);
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  const double fat = a.gen.GetIntFatness();
  const double width = fat / CAsRibbonInt::kEllipseStrokes * ((rx + ry) / 2) * 2.5;
  const double angle = GenRandDouble(-g_Pi, g_Pi);
  // One random direction serves the whole stack, so the centres lie on a straight line through the
  // ellipse's own centre.
  const CVec v(std::cos(angle) * rx / 2, std::sin(angle) * ry / 2, 0);
  const unsigned last = CAsRibbonInt::kEllipseStrokes - 1;
  for (unsigned i = 0; i <= last && !g_bAbort; ++i) {
    const double e = static_cast<double>(i) / last;
    GO_OutlineEllipse(a.dest, a.prim.GetCentre() + v * ((e - 0.5) * fat), rx, ry, BlendColors(upper, lower, e),
                      width, a.matrix);
  }
}

const DrawCallbacks CAsRibbonInt::kCallbacks{
    .outliner = CAsRibbonIntOutliner, .filler = CAsRibbonIntFiller, .liner = CAsRibbonIntLiner,
    .pointer = CAsRibbonIntPointer, .ellipser = CAsRibbonIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsRibbonInt)
