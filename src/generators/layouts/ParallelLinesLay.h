// "Parallel Lines": a block of equally spaced parallel lines of one length,
// filling a square centred on the origin, turned by an angle about the
// centre, each line jittered a little.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CParallelLinesLay : public LayGenBase<CParallelLinesLay, 45> {
 public:
  static constexpr ParamRange<int> kNumLinesRange{2, 50};
  static constexpr ParamRange<double> kDegsAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kLineSizeRange{0.5, 1.5};
  static constexpr ParamRange<double> kVariationRange{0.0, 1.0};
  // Values from a preset outside these bounds are refused: one line would
  // divide by zero, a negative variation is no percentage, and counts, angles,
  // sizes and variations beyond them are too large to be meant.
  static constexpr int kMaxPresetLines = 1000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumLines, m_iNumLines, kNumLinesRange)
  // Degrees.
  ZX_CLAMPED_PARAM(DegsAngle, m_DegsAngle, kDegsAngleRange)
  ZX_CLAMPED_PARAM_INIT(LineSize, m_LineSize, kLineSizeRange, kDefaultLineSize)
  ZX_CLAMPED_PARAM_INIT(Variation, m_Variation, kVariationRange, 0.0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_DegsAngle", self.m_DegsAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDegsAngleRange.Mid()));
    f("m_iNumLines", self.m_iNumLines, PresetGuardOrDefault(kNumLinesRange.min, kMaxPresetLines, kNumLinesRange.Mid()));
    f("m_LineSize", self.m_LineSize, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDefaultLineSize));
    f("m_Variation", self.m_Variation, PresetGuardOrDefault(0.0, kMaxPresetValue, 0.0));
  }

 private:
  static constexpr double kDefaultLineSize = 0.9;
};
