// "Regular Polygon": one closed regular polygon centred on the origin.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"
#include "model/VertList.h"

class CRegPolyGen : public LayGenBase<CRegPolyGen, 6> {
 public:
  static constexpr ParamRange<int> kLayNumSidesRange{3, 24};
  static constexpr ParamRange<double> kLayRadiusRange{0.05, 1.0};
  // Values from a preset outside these bounds are refused: more corners
  // than an outline holds, and sizes and angles too large to be meant. No
  // corners at all adds an empty outline.
  static constexpr int kMaxPresetSides = static_cast<int>(CVertList::kMaxPoints);
  static constexpr double kMaxPresetValue = 1e6;
  static constexpr int kDefNumSides = 4;

  static constexpr const char* kKeywords = "polygon , geometric, geometrical, geometry, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM_INIT(LayNumSides, m_LayNumSides, kLayNumSidesRange, kDefNumSides)
  ZX_CLAMPED_PARAM(LayRadius, m_LayRadius, kLayRadiusRange)
  // Radians, brought into [-pi, pi] by whole turns rather than clamped.
  void SetLayRadsAngle(double a) { m_LayRadsAngle = WrapAngle(a); }
  double GetLayRadsAngle() const { return m_LayRadsAngle; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayNumSides", self.m_LayNumSides, PresetGuardOrDefault(0, kMaxPresetSides, kDefNumSides));
    f("m_LayRadius", self.m_LayRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayRadiusRange.Mid()));
    f("m_LayRadsAngle", self.m_LayRadsAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, g_Pi / 4));
  }

 private:
  double m_LayRadsAngle = g_Pi / 4;
};
