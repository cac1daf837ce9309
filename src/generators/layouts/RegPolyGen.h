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

  void SetLayNumSides(int n) { SetClamped(m_LayNumSides, n, kLayNumSidesRange); }
  void SetLayRadius(double r) { SetClamped(m_LayRadius, r, kLayRadiusRange); }
  // Radians, brought into [-pi, pi] by whole turns rather than clamped.
  void SetLayRadsAngle(double a) { m_LayRadsAngle = WrapAngle(a); }
  int GetLayNumSides() const { return m_LayNumSides; }
  double GetLayRadius() const { return m_LayRadius; }
  double GetLayRadsAngle() const { return m_LayRadsAngle; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayNumSides", self.m_LayNumSides, PresetGuardOrDefault(0, kMaxPresetSides, kDefNumSides));
    f("m_LayRadius", self.m_LayRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayRadiusRange.Mid()));
    f("m_LayRadsAngle", self.m_LayRadsAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, g_Pi / 4));
  }

 private:
  int m_LayNumSides = kDefNumSides;
  double m_LayRadius = kLayRadiusRange.Mid();
  double m_LayRadsAngle = g_Pi / 4;
};
