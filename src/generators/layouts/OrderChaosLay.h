// "Order From Chaos": circles, straight lines and points scattered at random,
// each mirrored about the vertical axis, the horizontal axis or both, so
// that a random scatter becomes a symmetric figure.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsOrderChaosLay : public LayGenBase<CAsOrderChaosLay, 31> {
 public:
  static constexpr ParamRange<int> kNumItemsRange{0, 40};
  static constexpr ParamRange<double> kAvgSizePcentRange{1.0, 25.0};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form, a circle size that is not a positive number (every
  // circle would be refused with a message), a variation outside the
  // settings' range (its draws would be skipped with an error, or a circle
  // could shrink to nothing), and values too large to be meant.
  static constexpr int kMaxPresetCount = 1000;
  static constexpr double kMinPresetSize = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "geometric , geometrical , symmetry, symmetrical";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumLines, m_iNumLines, Clamped(kNumItemsRange).GuardOrDefault(0, kMaxPresetCount)),
      (NumPoints, m_iNumPoints, Clamped(kNumItemsRange).GuardOrDefault(0, kMaxPresetCount)),
      (NumCircles, m_iNumCircles, Clamped(kNumItemsRange).GuardOrDefault(0, kMaxPresetCount)),
      (AvgCircleSizePcent, m_AvgCircleSizePcent,
       Clamped(kAvgSizePcentRange).GuardOrDefault(kMinPresetSize, kMaxPresetValue)),
      (AvgLineSizePcent, m_AvgLineSizePcent,
       Clamped(kAvgSizePcentRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayVariation, m_LayVariation, Clamped(0.0, 0.99).GuardOrDefault()),
      // Stored as given; a value outside 0..3 makes no mirror copies.
      (Symmetry, m_eSymmetry, Plain(SY_LEFT_RIGHT)))
};
