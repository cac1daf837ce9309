// "Random Ellipses ": axis-aligned ellipses of varied radii scattered
// uniformly over the layout square, with no test for overlap; nothing clips
// them at its edges. The form is small and never looks at the Stop command.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRandomEllipsesLay : public LayGenBase<CAsRandomEllipsesLay, 22> {
 public:
  static constexpr ParamRange<double> kRadiusRange{0.025, 0.25};
  // Values from a preset outside these bounds are refused: more or larger
  // ellipses than the dialog and Randomize give (they only multiply the work
  // of the interpretations that draw along an outline), radii of 0 or below
  // and variabilities of a whole radius or more (each such ellipse would be
  // refused with a message shown to the user). A count of 0 lays out nothing.
  static constexpr double kMinPresetRadius = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetVariability = 0.999;
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.
  static constexpr double kDrawSlack = 1e-9;

  static constexpr const char* kKeywords = "ellipse , ellipses";

  void Randomize() override;
  // Four draws per ellipse; always true.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumEllipses, m_iNumEllipses, Clamped(1, 100).GuardOrDefault()),
      (XRadius, m_xRadius, Clamped(kRadiusRange).GuardOrDefault(kMinPresetRadius, kRadiusRange.max + kDrawSlack)),
      (YRadius, m_yRadius, Clamped(kRadiusRange).GuardOrDefault(kMinPresetRadius, kRadiusRange.max + kDrawSlack)),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault(0.0, kMaxPresetVariability)))
};
