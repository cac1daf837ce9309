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

  void SetNumEllipses(int n) { SetClamped(m_iNumEllipses, n, kNumEllipsesRange); }
  void SetXRadius(double r) { SetClamped(m_xRadius, r, kRadiusRange); }
  void SetYRadius(double r) { SetClamped(m_yRadius, r, kRadiusRange); }
  void SetLayVariability(double v) { SetClamped(m_LayVariability, v, kLayVariabilityRange); }
  int GetNumEllipses() const { return m_iNumEllipses; }
  double GetXRadius() const { return m_xRadius; }
  double GetYRadius() const { return m_yRadius; }
  double GetLayVariability() const { return m_LayVariability; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumEllipses", self.m_iNumEllipses, PresetGuardOrDefault(0, kMaxPresetCount, kNumEllipsesRange.Mid()));
    f("m_xRadius", self.m_xRadius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetRadius, kRadiusRange.Mid()));
    f("m_yRadius", self.m_yRadius, PresetGuardOrDefault(kMinPresetRadius, kMaxPresetRadius, kRadiusRange.Mid()));
    f("m_LayVariability", self.m_LayVariability,
      PresetGuardOrDefault(0.0, kMaxPresetVariability, kLayVariabilityRange.Mid()));
  }

 private:
  int m_iNumEllipses = kNumEllipsesRange.Mid();
  double m_xRadius = kRadiusRange.Mid();
  double m_yRadius = kRadiusRange.Mid();
  double m_LayVariability = kLayVariabilityRange.Mid();
};
