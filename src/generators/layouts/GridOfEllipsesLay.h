// "Grid of Ellipses": one ellipse, made as a closed polygon shape, at the
// centre of each tile of a regular grid; the axes and angle of every ellipse
// vary at random around set values.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsGridofEllsLay : public LayGenBase<CAsGridofEllsLay, 28> {
 public:
  static constexpr ParamRange<int> kSpacesRange{1, 8};
  static constexpr ParamRange<double> kRadiusPcentRange{1.0, 100.0};
  static constexpr ParamRange<double> kLayRadiusVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayDegsAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kLayDegsAngleVarRange{0.0, 1.0};
  // Values from a preset outside these bounds are refused: they set the tile
  // count and the number of outline points of every ellipse.
  static constexpr int kMaxPresetSpaces = 100;
  static constexpr double kMaxPresetRadiusPcent = 1000.0;
  static constexpr double kMaxPresetRadiusVar = 1.0;
  // Angles and their variation beyond this would turn the outline into
  // points that are not numbers.
  static constexpr double kMaxPresetAngleValue = 1e6;

  static constexpr const char* kKeywords = "ellipses , circles";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(XSpaces, m_iXSpaces, kSpacesRange)
  ZX_CLAMPED_PARAM(YSpaces, m_iYSpaces, kSpacesRange)
  ZX_CLAMPED_PARAM(XRadiusPcent, m_xRadiusPcent, kRadiusPcentRange)
  ZX_CLAMPED_PARAM(YRadiusPcent, m_yRadiusPcent, kRadiusPcentRange)
  ZX_CLAMPED_PARAM(LayRadiusVar, m_LayRadiusVar, kLayRadiusVarRange)
  // Degrees.
  ZX_CLAMPED_PARAM(LayDegsAngle, m_LayDegsAngle, kLayDegsAngleRange)
  ZX_CLAMPED_PARAM(LayDegsAngleVar, m_LayDegsAngleVar, kLayDegsAngleVarRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iXSpaces", self.m_iXSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kSpacesRange.Mid()));
    f("m_iYSpaces", self.m_iYSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kSpacesRange.Mid()));
    f("m_xRadiusPcent", self.m_xRadiusPcent,
      PresetGuardOrDefault(0.0, kMaxPresetRadiusPcent, kRadiusPcentRange.Mid()));
    f("m_yRadiusPcent", self.m_yRadiusPcent,
      PresetGuardOrDefault(0.0, kMaxPresetRadiusPcent, kRadiusPcentRange.Mid()));
    f("m_LayRadiusVar", self.m_LayRadiusVar, PresetGuardOrDefault(0.0, kMaxPresetRadiusVar, kLayRadiusVarRange.Mid()));
    f("m_LayDegsAngle", self.m_LayDegsAngle,
      PresetGuardOrDefault(-kMaxPresetAngleValue, kMaxPresetAngleValue, kLayDegsAngleRange.Mid()));
    f("m_LayDegsAngleVar", self.m_LayDegsAngleVar,
      PresetGuardOrDefault(-kMaxPresetAngleValue, kMaxPresetAngleValue, kLayDegsAngleVarRange.Mid()));
  }
};
