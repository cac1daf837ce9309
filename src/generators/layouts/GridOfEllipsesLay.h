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
  // Values from a preset outside these bounds are refused: they set the tile
  // count and the size of every ellipse, and more or larger ellipses than the
  // dialog and Randomize give only multiply the work of the interpretations
  // that draw along an outline.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "ellipses , circles";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (XSpaces, m_iXSpaces, Clamped(kSpacesRange).GuardOrDefault()),
      (YSpaces, m_iYSpaces, Clamped(kSpacesRange).GuardOrDefault()),
      (XRadiusPcent, m_xRadiusPcent, Clamped(kRadiusPcentRange).GuardOrDefault().WithDrawSlack()),
      (YRadiusPcent, m_yRadiusPcent, Clamped(kRadiusPcentRange).GuardOrDefault().WithDrawSlack()),
      (LayRadiusVar, m_LayRadiusVar, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      // Degrees.
      (LayDegsAngle, m_LayDegsAngle,
       Clamped(-180.0, 180.0).GuardOrDefault().WithDrawSlack()),
      (LayDegsAngleVar, m_LayDegsAngleVar,
       Clamped(0.0, 1.0).GuardOrDefault().WithDrawSlack()))
};
