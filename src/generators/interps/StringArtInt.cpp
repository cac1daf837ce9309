/*
 * Builds pictures from fans of straight threads. The callbacks reduce their primitive to segments:
 * a line is one segment, while filled shapes and ellipses give spokes from the centre to the rim.
 * DrawThreads turns a segment into two fans by scaling the percentage settings, and
 * CAsStringArtIntFan draws the threads of each. Outlines go through the Liner edge by edge, and a
 * point is passed to the Ellipser as a small circle.
 */
#include "generators/interps/StringArtInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAsStringArtInt::CAsStringArtInt() {
  m_NamedCols.AddPartNames({"Lines 1", "Lines 2", "Fills 1", "Fills 2", "Curves 1", "Curves 2"});
}

void CAsStringArtInt::Randomize() {
  NextRandom();
  m_iUpperOffset = static_cast<unsigned>(GenRandInt(1, 50));
  m_iLowerOffset = static_cast<unsigned>(GenRandInt(1, 50));
  m_IntNumLines = static_cast<unsigned>(GenRandInt(2, 20));
  m_LineWidthPcent = GenRandDouble(0.1, 1.05);
  // With a fair coin, half the results are outlined and filled, a quarter outlined and a quarter
  // filled. OF_NONE is never picked, so closed shapes stay visible.
  const bool both = GenCoinFlip();
  if (both) {
    m_eOutFill = OF_OUTLINED_AND_FILLED;
  } else {
    const bool outlined = GenCoinFlip();
    m_eOutFill = outlined ? OF_OUTLINED : OF_FILLED;
  }
}

void CAsStringArtIntFan(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& ca, const CColor& cb, double h,
                        unsigned n, double width, const CMatrix& matrix) {
  if (n == 0) return;
  // Turning the direction a quarter and scaling it to length 1 makes h a plain distance: from (0,
  // 0) to (1, 0) with h = 0.2 the apex is (0.5, 0.2). The ends must differ, or there is no
  // direction to normalise; DrawThreads checks this first.
  CVec normal = b - a;
  normal.Rotate(g_HalfPi);
  normal.Normalize2D();
  const CVec apex = (a + b) / 2 + normal * h;
  const CGLine base(a, b);
  for (unsigned i = 0; i < n; ++i) {
    // A single thread starts at the line's start rather than at 0 / 0.
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    GO_Line(dest, base.GetPointAtTee(t, "pntBaseLine"), apex, BlendColors(ca, cb, t), width, matrix);
  }
}

namespace {

// Both fans of a segment: the first apex on its left, the second on its
// right. Nothing for a segment of no length.
void DrawThreads(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& ca, const CColor& cb,
                 const CAsStringArtInt& gen, const CMatrix& matrix) {
  const double length = a.Dist2D(b);
  // Written as a negated test so that a length that is not a number is refused too.
  if (!(length > 0)) return;
  const unsigned n = gen.GetIntNumLines();
  const double width = gen.GetLineWidthPcent() / 100;
  // Offsets are percentages of the segment's length, so fans keep their proportions at any size:
  // offset 20 on a segment of 0.5 puts the apex 0.1 away. The negative height below mirrors the
  // second fan to the other side.
  CAsStringArtIntFan(dest, a, b, ca, cb, gen.GetUpperOffset() / 100.0 * length, n, width, matrix);
  CAsStringArtIntFan(dest, a, b, ca, cb, -(gen.GetLowerOffset() / 100.0 * length), n, width, matrix);
}

}  // namespace

ZX_DRAW_CALLBACK(CAsStringArtIntLiner, CAsStringArtInt, CGLine, "Bad pointer in CAsStringArtIntLiner()") {
  const CColor first = a.palette.GetIndexedColor(CAsStringArtInt::kLines1Col);
  const CColor second = a.palette.GetIndexedColor(CAsStringArtInt::kLines2Col);
  DrawThreads(a.dest, a.prim.GetStart(), a.prim.GetEnd(), first, second, a.gen, a.matrix);
}

ZX_DRAW_CALLBACK(CAsStringArtIntOutliner, CAsStringArtInt, CVertList, "Bad pointer in CAsStringArtIntOutliner()") {
  const OutFill e = a.gen.GetOutFill();
  if ((e != OF_OUTLINED && e != OF_OUTLINED_AND_FILLED) || g_bAbort) return;
  DrawOutlineEdges(a, CAsStringArtIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsStringArtIntFiller, CAsStringArtInt, CVertList, "Bad pointer in CAsStringArtIntFiller()") {
  const OutFill e = a.gen.GetOutFill();
  if (e != OF_FILLED && e != OF_OUTLINED_AND_FILLED) return;
  const CVec centre = a.prim.GetPcog();
  const CColor inner = a.palette.GetIndexedColor(CAsStringArtInt::kFills1Col);
  const CColor outer = a.palette.GetIndexedColor(CAsStringArtInt::kFills2Col);
  // SpokeCount never returns less than 2, which keeps the division by m - 1 below valid. With 20
  // threads there are 10 spokes, each with two fans of 20, so 400 threads in all.
  const unsigned m = a.gen.SpokeCount();
  // The abort flag is read between spokes; a fan that has begun runs through all its threads.
  for (unsigned i = 0; i < m && !g_bAbort; ++i) {
    const CVec rim = a.prim.GetPointAtTee(static_cast<double>(i) / (m - 1), nullptr);
    DrawThreads(a.dest, centre, rim, inner, outer, a.gen, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsStringArtIntEllipser, CAsStringArtInt, CGEllipse, "Bad pointer in CAsStringArtIntEllipser()") {
  const CColor inner = a.palette.GetIndexedColor(CAsStringArtInt::kCurves1Col);
  const CColor outer = a.palette.GetIndexedColor(CAsStringArtInt::kCurves2Col);
  const unsigned m = a.gen.SpokeCount();
  for (unsigned i = 0; i < m && !g_bAbort; ++i) {
    // Divides by m, not m - 1, because angle 0 and a full turn are the same place: 10 spokes stand
    // 36 degrees apart and the last is at 324.
    const CVec rim = a.prim.GetPointAtAngle(i * g_TwoPi / m);
    DrawThreads(a.dest, a.prim.GetCentre(), rim, inner, outer, a.gen, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsStringArtIntPointer, CAsStringArtInt, CGPoint, "Bad pointer in CAsStringArtIntPointer()") {
  const CGEllipse circle = CGEllipse::CGEllipseCircle(a.prim.GetPos(), CAsStringArtInt::kPointRadius);
  CAsStringArtIntEllipserChecked(a.With<CGEllipse>(circle));
}

const DrawCallbacks CAsStringArtInt::kCallbacks{
    .outliner = CAsStringArtIntOutliner, .filler = CAsStringArtIntFiller, .liner = CAsStringArtIntLiner,
    .pointer = CAsStringArtIntPointer, .ellipser = CAsStringArtIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsStringArtInt)
