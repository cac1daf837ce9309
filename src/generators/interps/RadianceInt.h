// "Radiance": every primitive becomes a fan of thin straight rays. Rays stand
// outward from the outline of a closed shape and inward towards its centre; a
// line becomes a thin rectangle that radiates the same way, a point a small
// star and an ellipse a ring of rays. The rays run through the four ray
// colours around the outline or take a colour at random each.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsRadianceInt : public IntGenBase<CAsRadianceInt, 18> {
 public:
  // What a preset may give for the sizes, in the list below: a value past
  // what the dialog and Randomize give (either way), or not a number, takes
  // the default.
  static constexpr double kMaxPresetRayWidth = 0.02;
  static constexpr double kMaxPresetRadius = 0.25;

  // Colour parts: the graded cycle runs Ray1, Ray2, Ray3, Ray4 and back.
  static constexpr unsigned kRay1Col = 1;

  static constexpr const char* kKeywords = "geometrical , geometry, lines , line , radiance";
  static const DrawCallbacks kCallbacks;

  CAsRadianceInt();

  void Randomize() override;

  // In preset order. The density sizes every ray loop (0 draws no rays, as
  // it always did); the ray width scales the pen and the radii the rays'
  // reach.
  ZX_PARAMS(
      (IntDensity, m_IntDensity, Clamped<unsigned>(1, 100).Guard(0, 100)),
      (RayWidth, m_RayWidth, Clamped(0.001, 0.02).GuardOrDefault(-kMaxPresetRayWidth, kMaxPresetRayWidth).WithDrawSlack()),
      (InnerRad, m_InnerRad, Clamped(0.0, 0.25).GuardOrDefault(-kMaxPresetRadius, kMaxPresetRadius)),
      (OuterRad, m_OuterRad, Clamped(0.0, 0.25).GuardOrDefault(-kMaxPresetRadius, kMaxPresetRadius)),
      // Stored unchecked, as the settings dialog gives them.
      (Sidedness, m_eSidedness, Plain(SD_BOTH)),
      (ColorMode, m_eColorMode, Plain(CM_GRADED).GuardOrDefault(CM_GRADED, CM_RANDOM)))
};

// The Filler draws a closed shape's inward rays and the Outliner its outward
// rays; the Liner hands a thin rectangle round the line to both.
DrawPrimCallback CAsRadianceIntOutliner, CAsRadianceIntFiller, CAsRadianceIntLiner, CAsRadianceIntPointer,
                 CAsRadianceIntEllipser;
