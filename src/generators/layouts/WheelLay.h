// "Spoked Wheel": concentric circles about the origin and straight spokes
// from an inner to an outer radius, evenly spaced around the full turn.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsWheelLay : public LayGenBase<CAsWheelLay, 11> {
 public:
  static constexpr ParamRange<int> kNumSpokesRange{0, 24};
  static constexpr ParamRange<int> kNumCirclesRange{0, 6};
  static constexpr ParamRange<double> kRadiusRange{0.1, 0.7};
  // Values from a preset outside these bounds are refused: counts too large
  // to be meant, and radii of 0 or below (a circle on them would be refused
  // with a message shown to the user).
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMinPresetRadius = 1e-9;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "circles , circular , wheel, spoke, spokes";

  void Randomize() override;
  // The drawing order of circles and spokes is written after the other
  // keys; a file without it (an older one) loads with circles first.
  void SaveToPreset(std::FILE* file) const override;
  void LoadFromPreset(std::FILE* file) override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumSpokes, m_iNumSpokes, kNumSpokesRange)
  ZX_CLAMPED_PARAM(NumCircles, m_iNumCircles, kNumCirclesRange)
  // Nothing keeps the inner radius below the outer one: spokes then run
  // inwards and circles still go from the outer radius to the inner.
  ZX_CLAMPED_PARAM(Radius, m_Radius, kRadiusRange)
  ZX_CLAMPED_PARAM_INIT(InnerRadius, m_InnerRadius, kRadiusRange, kDefInnerRadius)
  bool GetCirclesFirst() const { return m_bCirclesFirst; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumSpokes", self.m_iNumSpokes, PresetGuardOrDefault(0, kMaxPresetCount, kNumSpokesRange.Mid()));
    f("m_iNumCircles", self.m_iNumCircles, PresetGuardOrDefault(0, kMaxPresetCount, kNumCirclesRange.Mid()));
    f("m_Radius", self.m_Radius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetValue, kRadiusRange.Mid()));
    f("m_InnerRadius", self.m_InnerRadius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetValue, kDefInnerRadius));
  }

 private:
  // Half the lowest radius the setter takes.
  static constexpr double kDefInnerRadius = kRadiusRange.min / 2;

  void AddCircles(CTeskLay* form) const;

  bool m_bCirclesFirst = true;
};
