// "Order From Chaos": circles, straight lines and points scattered at random,
// each mirrored about the vertical axis, the horizontal axis or both, so
// that a random scatter becomes a symmetric figure.
#pragma once


#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsOrderChaosLay : public LayGenBase<CAsOrderChaosLay, 31> {
 public:
  static constexpr ParamRange<int> kNumItemsRange{0, 40};
  static constexpr ParamRange<double> kAvgSizePcentRange{1.0, 25.0};
  // Values from a preset outside these bounds are refused: counts past what
  // Randomize gives (it makes them odd, so up to one past the dialog's top),
  // sizes outside their range (a circle of no size is refused with a
  // message; circles and lines far past the picture cost interpretations
  // that draw along an outline its whole length) and a variation outside the
  // settings' range (its draws would be skipped with an error, or a circle
  // could shrink to nothing). Randomize draws the sizes up to the top of
  // their range, where a draw can land one rounding step past it: their
  // guards let such values through.
  static constexpr int kMaxPresetCount = kNumItemsRange.max + 1;

  static constexpr const char* kKeywords = "geometric , geometrical , symmetry, symmetrical";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumLines, m_iNumLines, Clamped(kNumItemsRange).GuardOrDefault(kNumItemsRange.min, kMaxPresetCount)),
      (NumPoints, m_iNumPoints, Clamped(kNumItemsRange).GuardOrDefault(kNumItemsRange.min, kMaxPresetCount)),
      (NumCircles, m_iNumCircles, Clamped(kNumItemsRange).GuardOrDefault(kNumItemsRange.min, kMaxPresetCount)),
      (AvgCircleSizePcent, m_AvgCircleSizePcent,
       Clamped(kAvgSizePcentRange).GuardOrDefault().WithDrawSlack()),
      (AvgLineSizePcent, m_AvgLineSizePcent,
       Clamped(kAvgSizePcentRange).GuardOrDefault().WithDrawSlack()),
      (LayVariation, m_LayVariation, Clamped(0.0, 0.99).GuardOrDefault()),
      // Stored as given; a value outside 0..3 makes no mirror copies.
      (Symmetry, m_eSymmetry, Plain(SY_LEFT_RIGHT)))
};
