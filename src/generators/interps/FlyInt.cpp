/*
 * Draws lines as tapering rows of disks, closed shapes as gradient fills, points as shaded disks
 * and ellipses as spirals of dots. Each callback reads its sizes from the generator and its own
 * pair of colours from the palette, then hands the result to a drawing helper or a brush. The
 * Liner, Pointer and Circler pass their sizes through DoRandomVarition first, so two forms with
 * the same settings can differ.
 */
#include "generators/interps/FlyInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAsFlyInt::CAsFlyInt() {
  m_NamedCols.AddPartNames({"Disk Line Col 1", "Disk Line Col 2", "Shape Col 1", "Shape Col 2", "Spiral Col 1",
                            "Spiral Col 2", "Dot Col 1", "Dot Col 2"});
}

void CAsFlyInt::Randomize() {
  NextRandom();
  m_DiskRadius = GenRandDouble(0.005, 0.015);
  m_DiskSpacing = GenRandDouble(-0.45, 2);
  m_SpiralTurns = GenRandDouble(0.5, 6);
  m_IntVariation = GenRandDouble(0, 0.9);
  const int r = GenRandInt(0, 2);
  // The remaining value, 0, leaves the direction to a coin flip for each ellipse.
  m_eSpiralDirection = r == 1 ? CD_CLOCKWISE : r == 2 ? CD_ANTI_CLOCKWISE : CD_RANDOM;
}

ZX_DRAW_CALLBACK(PemrickLiner, CAsFlyInt, CGLine, "PemrickLiner bad pointer") {
  const double v = a.gen.GetIntVariation();
  // Radius and spacing are varied once for the whole line, so the row keeps an even pitch.
  const double r = DoRandomVarition(a.gen.GetDiskRadius(), v);
  const double s = DoRandomVarition(a.gen.GetDiskSpacing(), v);
  // The spacing is a gap measured in radii. With r 0.01 and s 2 the pitch is 0.04, so a line of
  // 0.4 gets 10 disks; a negative s makes them overlap. The count stays a double until its range
  // is checked, because converting a NaN or an oversized value to unsigned is undefined.
  const double count = a.prim.GetLength() / (2 * r + r * s);
  // A count beyond what the row can draw draws nothing, as fewer than two do.
  const unsigned n = count >= 0 && count <= kMaxGradedTubeDisks + 1.0 ? static_cast<unsigned>(count) : 0;
  const CColor c1 = a.palette.GetIndexedColor(CAsFlyInt::kDiskLineCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsFlyInt::kDiskLineCol2);
  GO_GradedTube(a.dest, a.prim.GetStart(), a.prim.GetEnd(), c1, c2, 2 * r, r / 2, n, a.matrix);
}

ZX_DRAW_CALLBACK(PemrickFiller, CAsFlyInt, CVertList, "PemrickFiller bad pointer") {
  if (g_bAbort) return;
  NextRandom();
  CGradientRect brush;
  brush.m_bHorizontal = 0;
  brush.m_iStyle = 0;
  brush.m_Color1 = a.palette.GetIndexedColor(CAsFlyInt::kShapeCol1);
  brush.m_Color2 = a.palette.GetIndexedColor(CAsFlyInt::kShapeCol2);
  const CVec size = a.prim.GetSize();
  const double angle = GenRandDouble(-g_Pi, g_Pi);
  // The gradient box is larger than the shape because it is turned at random: a square turned by
  // 45 degrees spans about 1.41 of its sides, which 1.5 still covers.
  brush.SetBrushXformNoOrigin(CVec(1.5 * size.x, 1.5 * size.y, 0), angle, a.prim.GetCenterOfExtents());
  brush.PaintWithMe(a.dest, a.prim, g_IdentityMatrix, 0, a.matrix);
}

ZX_DRAW_CALLBACK(PemrickPointer, CAsFlyInt, CGPoint, "PemrickPointer bad pointer") {
  const double radius = DoRandomVarition(2 * a.gen.GetDiskRadius(), a.gen.GetIntVariation());
  const CColor c7 = a.palette.GetIndexedColor(CAsFlyInt::kDotCol1);
  const CColor c8 = a.palette.GetIndexedColor(CAsFlyInt::kDotCol2);
  GO_GradientFillCircle(a.dest, a.prim.GetPos(), radius, c7, c8, a.matrix);
}

ZX_DRAW_CALLBACK(PemrickCircler, CAsFlyInt, CGEllipse, "PemrickCircler bad pointer") {
  const CVec& m = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  double step = GenDegToRad(GenRandDouble(10, 30));
  const double turns = DoRandomVarition(a.gen.GetSpiralTurns(), a.gen.GetIntVariation());
  // Computed while step is still positive. A negated step would make drx negative and the spiral
  // would be dropped by the check below.
  const double perTurn = g_TwoPi / step;
  // The radius would reach zero after all the turns, but the loop stops at a tenth of it. With 20
  // degree steps and 3 turns, drx is rx/54, so a pass places 49 dots over about 2.7 turns.
  const double drx = rx / (turns * perTurn);
  const double dry = ry / (turns * perTurn);
  const ClockDir dir = a.gen.GetSpiralDirection();
  if (dir == CD_ANTI_CLOCKWISE) {
    step = -step;
  } else if (dir == CD_RANDOM) {
    const bool flip = GenCoinFlip();
    if (flip) step = -step;
  }
  const double d = GenRandDouble(rx / 20, rx / 5);
  const CColor c5 = a.palette.GetIndexedColor(CAsFlyInt::kSpiralCol1);
  const CColor c6 = a.palette.GetIndexedColor(CAsFlyInt::kSpiralCol2);
  // Both passes start from this angle, so their dots share centres. It is drawn before the
  // zero-radius check, so a flat ellipse uses up the same random numbers.
  const double a0 = GenRandDouble(-g_Pi, g_Pi);
  // A spiral that never shrinks (a zero radius) draws no dots.
  if (!(drx > 0)) return;
  // The big dots are all placed before the half-size ones, otherwise a later big dot could cover a
  // small one. The small dots take the opposite blend, so the two colours run in opposite
  // directions along the spiral.
  for (int pass = 0; pass < 2; ++pass) {
    double r = rx;
    double ryNow = ry;
    double angle = a0;
    for (unsigned dots = 0; rx / 10 <= r && dots < CAsFlyInt::kMaxSpiralDots; ++dots) {
      const double t = r / rx;
      const CVec p(m.x + r * std::cos(angle), m.y + ryNow * std::sin(angle), 0);
      if (pass == 0) {
        GO_FillCircle(a.dest, p, d, BlendColors(c5, c6, t), a.matrix);
      } else {
        GO_FillCircle(a.dest, p, d / 2, BlendColors(c5, c6, 1 - t), a.matrix);
      }
      r -= drx;
      ryNow -= dry;
      angle += step;
      if (g_bAbort) break;
    }
  }
}

// No outliner is given, so closed shapes get the Filler's gradient and nothing round it.
const DrawCallbacks CAsFlyInt::kCallbacks{.filler = PemrickFiller, .liner = PemrickLiner, .pointer = PemrickPointer,
                                          .ellipser = PemrickCircler};

ZX_DEFINE_INTERP_MAKER(CAsFlyInt)
