// "Mandala": a centred figure symmetric about both axes: a cross with a
// square core and a bar across each arm's end, concentric circles inside
// the core, pairs of random triangles mirrored about the horizontal axis,
// and a ring of points.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsMandLay : public LayGenBase<CAsMandLay, 1> {
 public:
  static constexpr const char* kKeywords = "indian , mandala , buddhist ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  static constexpr double kDefFullWidth = 0.875;
  static constexpr double kDefInnerWidthRatio = 0.615;
  static constexpr double kDefArmWidth = 0.625;
  static constexpr double kDefArmThickness = 0.13;
  static constexpr double kDefPointsRadius = 0.3;

  // Values from a preset outside the ranges are refused, and arm bars
  // outside what Randomize gives (the bar's width from the narrowest core to
  // the widest, its thickness 0.01 to 0.25): counts and sizes multiply one
  // another (more and larger shapes, each drawn along its whole length), so
  // none may run past what the dialog gives. A random draw over a range of
  // doubles can land one rounding step past its end: the guards of those
  // lines let such values through.
  // In preset order.
  ZX_PARAMS(
      (NumCircles, m_iNumCircles, Clamped(0, 4).GuardOrDefault()),
      (NumTriangles, m_iNumTriangles, Clamped(0, 9).GuardOrDefault()),
      (NumPoints, m_iNumPoints, Clamped(2, 24).GuardOrDefault()),
      (LayFullWidth, m_LayFullWidth, Clamped(0.75, 1.0).Init(kDefFullWidth).GuardOrDefault().WithDrawSlack()),
      (InnerWidthRatio, m_InnerWidthRatio,
       Clamped(0.33, 0.9).Init(kDefInnerWidthRatio).GuardOrDefault().WithDrawSlack()),
      // From the narrowest core to the widest, as Randomize draws it.
      (m_ArmWidth, Plain<double>(kDefArmWidth)
                       .GuardOrDefault(kInnerWidthRatioRange.min * kLayFullWidthRange.min - kPresetDrawSlack,
                                       kInnerWidthRatioRange.max * kLayFullWidthRange.max).WithDrawSlack()),
      (m_ArmThickness, Plain<double>(kDefArmThickness).GuardOrDefault(0.01, 0.25).WithDrawSlack()),
      (PointsRadius, m_PointsRadius, Clamped(0.1, 0.5).Init(kDefPointsRadius).GuardOrDefault().WithDrawSlack()))

  // Set only by Randomize and presets.
  double GetArmWidth() const { return m_ArmWidth; }
  double GetArmThickness() const { return m_ArmThickness; }
  // The width of the square core and of the ring between core and arm ends.
  double GetInnerWidth() const { return m_InnerWidthRatio * m_LayFullWidth; }
  double GetRingWidth() const { return (m_LayFullWidth - GetInnerWidth()) / 2; }
};
