// "Random Circles": circles of varied radius scattered uniformly over the
// layout square, with no test for overlap; nothing clips them at its edges.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRandomCirclesLay : public LayGenBase<CAsRandomCirclesLay, 17> {
 public:
  static constexpr ParamRange<int> kNumCirclesRange{1, 100};
  static constexpr ParamRange<double> kLayAvgRadiusRange{0.02, 0.2};
  static constexpr ParamRange<double> kLayVariabilityRange{0.0, 0.5};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form, radii of 0 or below and variabilities of a whole
  // radius or more (each such circle would be refused with a message shown to
  // the user), and radii too large to be meant. A count of 0 lays out nothing.
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMinPresetRadius = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetRadius = 1e6;
  static constexpr double kMaxPresetVariability = 0.999;

  static constexpr const char* kKeywords = "circles , circular ";

  void Randomize() override;
  // Three draws per circle. False when the drawing was stopped: the circles
  // added so far stay.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumCircles, m_iNumCircles, kNumCirclesRange)
  ZX_CLAMPED_PARAM(LayAvgRadius, m_LayAvgRadius, kLayAvgRadiusRange)
  ZX_CLAMPED_PARAM(LayVariability, m_LayVariability, kLayVariabilityRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumCircles", self.m_iNumCircles, PresetGuardOrDefault(0, kMaxPresetCount, kNumCirclesRange.Mid()));
    f("m_LayAvgRadius", self.m_LayAvgRadius,
      PresetGuardOrDefault(kMinPresetRadius, kMaxPresetRadius, kLayAvgRadiusRange.Mid()));
    f("m_LayVariability", self.m_LayVariability,
      PresetGuardOrDefault(0.0, kMaxPresetVariability, kLayVariabilityRange.Mid()));
  }
};
