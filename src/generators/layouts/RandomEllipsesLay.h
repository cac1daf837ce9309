// "Random Ellipses ": axis-aligned ellipses of varied radii scattered
// uniformly over the layout square, with no test for overlap; nothing clips
// them at its edges. The form is small and never looks at the Stop command.
#pragma once


#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRandomEllipsesLay : public LayGenBase<CAsRandomEllipsesLay, 22> {
 public:
  static constexpr ParamRange<double> kRadiusRange{0.025, 0.25};
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more or larger ellipses only multiply the work of the
  // interpretations that draw along an outline, and radii of 0 or below or
  // variabilities of a whole radius or more would refuse each such ellipse
  // with a message shown to the user.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "ellipse , ellipses";

  void Randomize() override;
  // Four draws per ellipse; always true.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumEllipses, m_iNumEllipses, Clamped(1, 100).GuardOrDefault()),
      (XRadius, m_xRadius, Clamped(kRadiusRange).GuardOrDefault().WithDrawSlack()),
      (YRadius, m_yRadius, Clamped(kRadiusRange).GuardOrDefault().WithDrawSlack()),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()))
};
