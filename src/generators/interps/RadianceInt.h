// "Radiance": every primitive becomes a fan of thin straight rays. Rays stand
// outward from the outline of a closed shape and inward towards its centre; a
// line becomes a thin rectangle that radiates the same way, a point a small
// star and an ellipse a ring of rays. The rays run through the four ray
// colours around the outline or take a colour at random each.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CAsRadianceInt : public IntGenBase<CAsRadianceInt, 18> {
 public:
  static constexpr ParamRange<unsigned> kIntDensityRange{1, 100};
  static constexpr ParamRange<double> kRayWidthRange{0.001, 0.02};
  static constexpr ParamRange<double> kInnerRadRange{0.0, 0.25};
  static constexpr ParamRange<double> kOuterRadRange{0.0, 0.25};
  // What a preset may give. The density sizes every ray loop (0 draws no
  // rays, as it always did); the ray width scales the pen and the radii the
  // rays' reach, so a value past a whole picture or not a number takes the
  // default.
  static constexpr PresetGuard<unsigned> kIntDensityGuard{0, kIntDensityRange.max};
  static constexpr double kMaxPresetSize = 1.0;
  static constexpr PresetGuard<double> kRayWidthGuard =
      PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, kRayWidthRange.Mid());
  static constexpr PresetGuard<double> kInnerRadGuard =
      PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, kInnerRadRange.Mid());
  static constexpr PresetGuard<double> kOuterRadGuard =
      PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, kOuterRadRange.Mid());

  // Colour parts: the graded cycle runs Ray1, Ray2, Ray3, Ray4 and back.
  static constexpr unsigned kRay1Col = 1;

  static constexpr const char* kKeywords = "geometrical , geometry, lines , line , radiance";
  static const DrawCallbacks kCallbacks;

  CAsRadianceInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(IntDensity, m_IntDensity, kIntDensityRange)
  ZX_CLAMPED_PARAM(RayWidth, m_RayWidth, kRayWidthRange)
  ZX_CLAMPED_PARAM(InnerRad, m_InnerRad, kInnerRadRange)
  ZX_CLAMPED_PARAM(OuterRad, m_OuterRad, kOuterRadRange)
  // Stored unchecked, as the settings dialog gives them.
  ZX_PLAIN_PARAM(Sidedness, Sidedness, m_eSidedness, SD_BOTH)
  ZX_PLAIN_PARAM(ColorMode, ColorMode, m_eColorMode, CM_GRADED)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_IntDensity", self.m_IntDensity, kIntDensityGuard);
    f("m_RayWidth", self.m_RayWidth, kRayWidthGuard);
    f("m_InnerRad", self.m_InnerRad, kInnerRadGuard);
    f("m_OuterRad", self.m_OuterRad, kOuterRadGuard);
    f("m_eSidedness", self.m_eSidedness);
    f("m_eColorMode", self.m_eColorMode);
  }
};

// The Filler draws a closed shape's inward rays and the Outliner its outward
// rays; the Liner hands a thin rectangle round the line to both.
DrawPrimCallback CAsRadianceIntOutliner, CAsRadianceIntFiller, CAsRadianceIntLiner, CAsRadianceIntPointer,
                 CAsRadianceIntEllipser;
