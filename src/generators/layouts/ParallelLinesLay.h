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

  void SetNumLines(int n) { SetClamped(m_iNumLines, n, kNumLinesRange); }
  // Degrees.
  void SetDegsAngle(double a) { SetClamped(m_DegsAngle, a, kDegsAngleRange); }
  void SetLineSize(double s) { SetClamped(m_LineSize, s, kLineSizeRange); }
  void SetVariation(double v) { SetClamped(m_Variation, v, kVariationRange); }
  int GetNumLines() const { return m_iNumLines; }
  double GetDegsAngle() const { return m_DegsAngle; }
  double GetLineSize() const { return m_LineSize; }
  double GetVariation() const { return m_Variation; }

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

  int m_iNumLines = kNumLinesRange.Mid();
  double m_DegsAngle = kDegsAngleRange.Mid();
  double m_LineSize = kDefaultLineSize;
  double m_Variation = 0.0;
};
