// "Spoked Wheel": concentric circles about the origin and straight spokes
// from an inner to an outer radius, evenly spaced around the full turn.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsWheelLay : public LayGenBase<CAsWheelLay, 11> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more spokes or circles, or longer ones, only multiply the work
  // of the interpretations that draw along a line or an outline, and a
  // radius of 0 or below would put a circle that is refused with a message
  // shown to the user. The inner radius starts at half the lowest the setter
  // takes, which its guard lets through.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "circles , circular , wheel, spoke, spokes";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (NumSpokes, m_iNumSpokes, Clamped(0, 24).GuardOrDefault()),
      (NumCircles, m_iNumCircles, Clamped(0, 6).GuardOrDefault()),
      // Nothing keeps the inner radius below the outer one: spokes then run
      // inwards and circles still go from the outer radius to the inner.
      // Both radii share the outer radius's range.
      (Radius, m_Radius, Clamped(0.1, 0.7).GuardOrDefault().WithDrawSlack()),
      // Half the lowest radius the setter takes.
      (InnerRadius, m_InnerRadius,
       Clamped(kRadiusRange).Init(kRadiusRange.min / 2).GuardOrDefault(kRadiusRange.min / 2, kRadiusRange.max)),
      // Written after the other keys; a file without it (an older one)
      // loads with circles first.
      (CirclesFirst, m_bCirclesFirst, Plain(true).IfMissing()))

 private:
  void AddCircles(CTeskLay* form) const;
};
