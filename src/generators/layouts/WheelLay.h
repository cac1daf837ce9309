// "Spoked Wheel": concentric circles about the origin and straight spokes
// from an inner to an outer radius, evenly spaced around the full turn.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsWheelLay : public LayGenBase<CAsWheelLay, 11> {
 public:
  // Values from a preset outside these bounds are refused: counts too large
  // to be meant, and radii of 0 or below (a circle on them would be refused
  // with a message shown to the user).
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMinPresetRadius = 1e-9;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "circles , circular , wheel, spoke, spokes";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (NumSpokes, m_iNumSpokes, Clamped(0, 24).GuardOrDefault(0, kMaxPresetCount)),
      (NumCircles, m_iNumCircles, Clamped(0, 6).GuardOrDefault(0, kMaxPresetCount)),
      // Nothing keeps the inner radius below the outer one: spokes then run
      // inwards and circles still go from the outer radius to the inner.
      // Both radii share the outer radius's range.
      (Radius, m_Radius, Clamped(0.1, 0.7).GuardOrDefault(kMinPresetRadius, kMaxPresetValue)),
      // Half the lowest radius the setter takes.
      (InnerRadius, m_InnerRadius,
       Clamped(kRadiusRange).Init(kRadiusRange.min / 2).GuardOrDefault(kMinPresetRadius, kMaxPresetValue)),
      // Written after the other keys; a file without it (an older one)
      // loads with circles first.
      (CirclesFirst, m_bCirclesFirst, Plain(true).IfMissing()))

 private:
  void AddCircles(CTeskLay* form) const;
};
