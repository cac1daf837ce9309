// "Random Ellipses ": axis-aligned ellipses of varied radii scattered
// uniformly over the layout square, with no test for overlap; nothing clips
// them at its edges. The form is small and never looks at the Stop command.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRandomEllipsesLay : public LayGenBase<CAsRandomEllipsesLay, 22> {
 public:
  static constexpr ParamRange<int> kNumEllipsesRange{1, 100};
  static constexpr ParamRange<double> kRadiusRange{0.025, 0.25};
  static constexpr ParamRange<double> kLayVariabilityRange{0.0, 0.5};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form, radii of 0 or below and variabilities of a whole
  // radius or more (each such ellipse would be refused with a message shown to
  // the user), and radii too large to be meant. A count of 0 lays out nothing.
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMinPresetRadius = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetRadius = 1e6;
  static constexpr double kMaxPresetVariability = 0.999;

  static constexpr const char* kKeywords = "ellipse , ellipses";

  void Randomize() override;
  // Four draws per ellipse; always true.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumEllipses, m_iNumEllipses, kNumEllipsesRange)
  ZX_CLAMPED_PARAM(XRadius, m_xRadius, kRadiusRange)
  ZX_CLAMPED_PARAM(YRadius, m_yRadius, kRadiusRange)
  ZX_CLAMPED_PARAM(LayVariability, m_LayVariability, kLayVariabilityRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumEllipses", self.m_iNumEllipses, PresetGuardOrDefault(0, kMaxPresetCount, kNumEllipsesRange.Mid()));
    f("m_xRadius", self.m_xRadius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetRadius, kRadiusRange.Mid()));
    f("m_yRadius", self.m_yRadius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetRadius, kRadiusRange.Mid()));
    f("m_LayVariability", self.m_LayVariability,
      PresetGuardOrDefault(0.0, kMaxPresetVariability, kLayVariabilityRange.Mid()));
  }
};
