// "Connected Squares": a chain of equal axis-aligned squares grown from the
// centre of the layout square. Each new square lies in a random direction
// from the one before, at the distance at which the two share a set fraction
// of their area; its centre must lie inside the layout square and it must not
// touch the squares a few places before it. Each square is drawn with a line
// from its centre to its predecessor's.
#pragma once

#include <vector>

#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "generators/layouts/Kite.h"
#include "model/GenBase.h"

class CAsHarmonicSquaresLay : public LayGenBase<CAsHarmonicSquaresLay, 27> {
 public:
  // Tries per square before the chain ends.
  static constexpr int kMaxAttempts = 100;
  // Values from a preset outside what the dialog and Randomize give are
  // refused: a larger overlap or a side of 0 or below would place no square,
  // and longer chains or larger squares only multiply the work of the
  // interpretations that draw along an outline.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "squares , connected";

  void Randomize() override;
  // One draw per placement attempt.
  bool LayOut(CTeskLay* form) override;

  // The centre of the next square of side s in the direction of thetaDegrees
  // from prev, where the two squares share the fraction b of their area.
  static CVec NextCentre(const CVec& prev, double thetaDegrees, double b, double s);
  // Whether the square may join the chain: its centre inside the layout
  // square, and (unless tailBack is 0) no contact with the squares 2 ..
  // tailBack - 1 places back.
  static bool CanPlace(const CConnectedSquare& square, const std::vector<CConnectedSquare>& chain, int tailBack);

  // In preset order.
  ZX_PARAMS(
      (AreaOverlap, m_AreaOverlap, Clamped(0.0025, 0.5).GuardOrDefault().WithDrawSlack()),
      (LaySize, m_LaySize, Clamped(0.05, 0.2).GuardOrDefault().WithDrawSlack()),
      // Radians; kept and saved, but the form does not depend on it.
      (LayAngle, m_LayAngle,
       Clamped<double>(0.0, g_ConnectedSquaresMaxAngle).GuardOrDefault().WithDrawSlack()),
      (NumSquares, m_iNumSquares, Clamped(1, 70).GuardOrDefault()),
      (TailBack, m_iTailBack, Clamped(1, 50).GuardOrDefault()))
};
