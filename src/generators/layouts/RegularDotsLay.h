// "Regular Dots": points on a jittered rectangular or diamond lattice that
// covers the unit square.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRegularDotsLay : public LayGenBase<CAsRegularDotsLay, 14> {
 public:
  static constexpr ParamRange<int> kNumDotsRange{1, 12};
  // Randomize draws at least this many columns and rows.
  static constexpr int kMinRandomDots = 3;
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 0.5};
  // Counts from a preset outside these bounds are refused, and so is a
  // jitter so large that the points would not be numbers.
  static constexpr int kMaxPresetDots = 100;
  static constexpr double kMaxPresetWobble = 1e6;

  static constexpr const char* kKeywords = "dots , points , grid ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumXDots, m_iNumXDots, kNumDotsRange)
  ZX_CLAMPED_PARAM(NumYDots, m_iNumYDots, kNumDotsRange)
  ZX_CLAMPED_PARAM(LayWobble, m_LayWobble, kLayWobbleRange)
  // 1 grid or 2 diamond; any other value is reported and the style kept.
  void SetStyle(int style);
  int GetStyle() const { return m_eStyle; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXDots", self.m_iNumXDots, PresetGuardOrDefault(1, kMaxPresetDots, kNumDotsRange.Mid()));
    f("m_iNumYDots", self.m_iNumYDots, PresetGuardOrDefault(1, kMaxPresetDots, kNumDotsRange.Mid()));
    f("m_LayWobble", self.m_LayWobble,
      PresetGuardOrDefault(-kMaxPresetWobble, kMaxPresetWobble, kLayWobbleRange.Mid()));
    f("m_eStyle", self.m_eStyle, kPresetAsEnum);
  }

 private:
  int m_eStyle = 1;
};
