// "Diamond barred": small four-coloured diamonds on the form. A diamond is a
// square standing on its corner, cut along both diagonals into four
// triangles, each filled with its own colour and outlined with a fine line.
// Every line becomes a gradient bar with a row of diamonds along it, every
// edge of a closed shape is drawn as such a line and the shape gets one more
// diamond at its centre of gravity; a point becomes one diamond, an ellipse
// one, five or a ring of diamonds depending on its size.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsDiamondInt : public IntGenBase<CAsDiamondInt, 5> {
 public:
  // What a preset may give for the diamond size, which divides a line's or
  // an ellipse's length into the number of diamonds along it and sizes each:
  // what the dialog and Randomize give (0 or less would mean endless
  // diamonds, and smaller sizes only make drawing slow).
  static constexpr PresetGuard<double> kDiaSizeGuard = PresetGuard<double>{0.02, 0.08}.WithDrawSlack();
  // Lines and ellipses far outside the picture still get a bounded row.
  static constexpr unsigned kMaxDiamondsPerPrimitive = 20000;

  // Colour parts.
  enum : unsigned {
    kOutlineCol = 1, kTopLeftCol, kBottomLeftCol, kBottomRightCol, kTopRightCol, kLineBottomCol, kLineTopCol
  };

  // The outline of each of a diamond's triangles, layout units.
  static constexpr double kTriangleOutlineWidth = 0.001;

  static constexpr const char* kKeywords = " geometric , diamond ";
  static const DrawCallbacks kCallbacks;

  CAsDiamondInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (DiaSize, m_DiaSize, Clamped(0.02, 0.08).Guard(kDiaSizeGuard)),
      (BarWidth, m_BarWidth, Clamped(0.0, 0.1)),
      (FixedAngle, m_FixedAngle, Clamped<double>(-g_Pi, g_Pi).Init(0)),
      // Stored unchecked; a value outside the three orientations turns every
      // diamond by 0 (with a message).
      (AngType, m_eAngType, Plain(AO_FIXED).GuardOrDefault(AO_RANDOM, AO_FIXED)))
};

// One diamond centred at centre, its front corner turned to angle: the four
// triangles' colours (five requests, fifteen draws) and their polygons.
void CAsDiamondIntDrawDiamond(CGrafDest* dest, const CVec& centre, double angle, const CAsDiamondInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix);

// The drawing callbacks. The Outliner hands each edge to the Liner; a short
// line hands its midpoint to the Pointer.
DrawPrimCallback CAsDiamondIntOutliner, CAsDiamondIntFiller, CAsDiamondIntLiner, CAsDiamondIntPointer,
                 CAsDiamondIntEllipser;
