#include "generators/interps/CircInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsCircInt::CAsCircInt() {
  m_NamedCols.AddPartNames({"Color 1", "Color 2", "Color 3", "Color 4", "Color 5", "Color 6"});
}

void CAsCircInt::Randomize() {
  m_LineWidth = GenRandDouble(0.00505, 0.01);
  m_Radius = GenRandDouble(0.005, 0.0275);
  m_iCircsPerCirc = static_cast<unsigned>(GenRandInt(1, 12));
  // Never "Outlined".
  const int r = GenRandInt(1, 3);
  m_OutFill = r == 2 ? OF_OUTLINED_AND_FILLED : r == 3 ? OF_RANDOM : OF_FILLED;
}

namespace {

// The number of circles one diameter apart along a length: the nearest whole
// number, halves up; 0 for a length that is not a number.
unsigned CirclesAlong(double length, double radius) {
  return BoundedCount(std::floor(length / (2 * radius) + 0.5), 1, 0, CAsCircInt::kMaxCirclesPerChain);
}

}  // namespace

void DrawCircInterpCirc(CGrafDest* dest, const CVec& centre, double rx, double ry, CTolvanePalette& palette,
                        const CMatrix& matrix, const CAsCircInt& gen) {
  const int i1 = GenRandInt(CAsCircInt::kFirstCol, CAsCircInt::kLastCol);
  const int i2 = GenRandInt(CAsCircInt::kFirstCol, CAsCircInt::kLastCol);
  const CColor a = palette.GetIndexedColor(i1);
  const CColor b = palette.GetIndexedColor(i2);
  int mode = gen.GetOutFill();
  if (mode == OF_RANDOM) {
    // Outlined only with probability one half.
    const int d = GenRandInt(0, 3);
    mode = d == 1 ? OF_FILLED : d == 2 ? OF_OUTLINED_AND_FILLED : OF_OUTLINED;
  }
  switch (mode) {
    case OF_OUTLINED:
      GO_OutlineEllipse(dest, centre, rx, ry, a, gen.GetLineWidth(), matrix);
      break;
    case OF_FILLED:
      GO_FillEllipse(dest, centre, rx, ry, b, matrix);
      break;
    case OF_OUTLINED_AND_FILLED:
      GO_FillAndOutlineEllipse(dest, centre, rx, ry, b, a, gen.GetLineWidth(), matrix);
      break;
    default:
      g_Logger.Log(1, "OutFill=%d in DrawCircInterpCirc", mode);
      break;
  }
}

namespace {

// The circles along a line or a closed outline, the radius apart: none on a
// piece too short for two, one at lone() on a piece long enough for only
// one, else evenly spread, until an abort. Along a line the first and last
// sit on its ends; round a closed outline t = 1 would be the first again.
template <class Args, class Lone>
void DrawCirclesAlong(const Args& a, Lone&& lone, bool closed) {
  const double r = a.gen.GetRadius();
  const unsigned n = CirclesAlong(a.prim.GetLength(), r);
  if (n == 0) return;
  if (n == 1) {
    DrawCircInterpCirc(a.dest, lone(), r, r, a.palette, a.matrix, a.gen);
    return;
  }
  const unsigned steps = closed ? n : n - 1;
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / steps, "CircInt");
    DrawCircInterpCirc(a.dest, p, r, r, a.palette, a.matrix, a.gen);
    if (g_bAbort) break;
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CAsCircIntOutliner, CAsCircInt, CVertList, "Bad pointer in CAsCircIntOutliner()") {
  DrawCirclesAlong(a, [&a] { return a.prim.GetCenterOfExtents(); }, true);
}

ZX_DRAW_CALLBACK(CAsCircIntLiner, CAsCircInt, CGLine, "Bad pointer in CAsCircIntLiner()") {
  DrawCirclesAlong(a, [&a] { return a.prim.GetMidpoint(); }, false);
}

ZX_DRAW_CALLBACK(CAsCircIntPointer, CAsCircInt, CGPoint, "Bad pointer in CAsCircIntPointer()") {
  const double r = a.gen.GetRadius();
  DrawCircInterpCirc(a.dest, a.prim.GetPos(), r, r, a.palette, a.matrix, a.gen);
}

ZX_DRAW_CALLBACK(CAsCircIntEllipser, CAsCircInt, CGEllipse, "Bad pointer in CAsCircIntEllipser()") {
  // True circles of the mean radius and smaller, the largest first so that
  // filled inner circles stay visible.
  const unsigned k = a.gen.GetCircsPerCirc();
  const double mean = (a.prim.GetXRadius() + a.prim.GetYRadius()) / 2;
  for (unsigned j = k; j >= 1; --j) {
    const double radius = j * mean / k;
    DrawCircInterpCirc(a.dest, a.prim.GetCentre(), radius, radius, a.palette, a.matrix, a.gen);
  }
}

const DrawCallbacks CAsCircInt::kCallbacks{.outliner = CAsCircIntOutliner, .liner = CAsCircIntLiner,
                                           .pointer = CAsCircIntPointer, .ellipser = CAsCircIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsCircInt)
