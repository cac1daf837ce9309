// "CelticCircles": a ring of equal circles set between an inner and an outer
// circle about the origin, each optionally joined to the inner circle by a
// pair of lines. Radii are in units of 1/200 of the layout square.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsCelticCirclesLay : public LayGenBase<CAsCelticCirclesLay, 29> {
 public:
  static constexpr ParamRange<int> kLayNumCirclesRange{2, 12};
  static constexpr ParamRange<double> kLayOuterRadiusRange{65.0, 150.0};
  static constexpr ParamRange<double> kLayInnerRadiusRange{10.0, 60.0};
  // Values from a preset outside these bounds are refused: a ring too large
  // to be meant, and radii of 0 or below (their circles would be refused
  // with a message shown to the user).
  static constexpr int kMaxPresetCircles = 10000;
  static constexpr double kMinPresetRadius = 1e-9;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "celtic , circles, geometric, geometrical, circular,";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(LayNumCircles, m_LayNumCircles, kLayNumCirclesRange)
  ZX_CLAMPED_PARAM(LayOuterRadius, m_LayOuterRadius, kLayOuterRadiusRange)
  ZX_CLAMPED_PARAM(LayInnerRadius, m_LayInnerRadius, kLayInnerRadiusRange)
  ZX_PLAIN_PARAM(LayCircles, bool, m_LayCircles, true)
  ZX_PLAIN_PARAM(LayLines, bool, m_LayLines, true)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayNumCircles", self.m_LayNumCircles,
      PresetGuardOrDefault(0, kMaxPresetCircles, kLayNumCirclesRange.Mid()));
    f("m_LayOuterRadius", self.m_LayOuterRadius,
      PresetGuardOrDefault(kMinPresetRadius, kMaxPresetValue, kLayOuterRadiusRange.Mid()));
    f("m_LayInnerRadius", self.m_LayInnerRadius,
      PresetGuardOrDefault(kMinPresetRadius, kMaxPresetValue, kLayInnerRadiusRange.Mid()));
    f("m_LayCircles", self.m_LayCircles);
    f("m_LayLines", self.m_LayLines);
  }
};
