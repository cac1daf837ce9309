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
  static constexpr ParamRange<double> kLayVariationRange{0.0, 0.99};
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

  ZX_CLAMPED_PARAM(NumLines, m_iNumLines, kNumItemsRange)
  ZX_CLAMPED_PARAM(NumPoints, m_iNumPoints, kNumItemsRange)
  ZX_CLAMPED_PARAM(NumCircles, m_iNumCircles, kNumItemsRange)
  ZX_CLAMPED_PARAM(AvgCircleSizePcent, m_AvgCircleSizePcent, kAvgSizePcentRange)
  ZX_CLAMPED_PARAM(AvgLineSizePcent, m_AvgLineSizePcent, kAvgSizePcentRange)
  ZX_CLAMPED_PARAM(LayVariation, m_LayVariation, kLayVariationRange)
  // Stored as given; a value outside 0..3 makes no mirror copies.
  ZX_PLAIN_PARAM(Symmetry, Symm, m_eSymmetry, SY_LEFT_RIGHT)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumLines", self.m_iNumLines, PresetGuardOrDefault(0, kMaxPresetCount, kNumItemsRange.Mid()));
    f("m_iNumPoints", self.m_iNumPoints, PresetGuardOrDefault(0, kMaxPresetCount, kNumItemsRange.Mid()));
    f("m_iNumCircles", self.m_iNumCircles, PresetGuardOrDefault(0, kMaxPresetCount, kNumItemsRange.Mid()));
    f("m_AvgCircleSizePcent", self.m_AvgCircleSizePcent,
      PresetGuardOrDefault(kMinPresetSize, kMaxPresetValue, kAvgSizePcentRange.Mid()));
    f("m_AvgLineSizePcent", self.m_AvgLineSizePcent,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kAvgSizePcentRange.Mid()));
    f("m_LayVariation", self.m_LayVariation,
      PresetGuardOrDefault(kLayVariationRange.min, kLayVariationRange.max, kLayVariationRange.Mid()));
    f("m_eSymmetry", self.m_eSymmetry);
  }
};
