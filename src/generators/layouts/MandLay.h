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
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous figure, sizes of 0 or below (the circles would be
  // refused with a message shown to the user), and values too large to be
  // meant.
  static constexpr int kMaxPresetCount = 1000;
  static constexpr int kMaxPresetPoints = 10000;
  static constexpr double kMinPresetSize = 1e-9;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "indian , mandala , buddhist ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  static constexpr double kDefFullWidth = 0.875;
  static constexpr double kDefInnerWidthRatio = 0.615;
  static constexpr double kDefArmWidth = 0.625;
  static constexpr double kDefArmThickness = 0.13;
  static constexpr double kDefPointsRadius = 0.3;

  // In preset order.
  ZX_PARAMS(
      (NumCircles, m_iNumCircles, Clamped(0, 4).GuardOrDefault(0, kMaxPresetCount)),
      (NumTriangles, m_iNumTriangles, Clamped(0, 9).GuardOrDefault(0, kMaxPresetCount)),
      (NumPoints, m_iNumPoints, Clamped(2, 24).GuardOrDefault(0, kMaxPresetPoints)),
      (LayFullWidth, m_LayFullWidth,
       Clamped(0.75, 1.0).Init(kDefFullWidth).GuardOrDefault(kMinPresetSize, kMaxPresetValue)),
      (InnerWidthRatio, m_InnerWidthRatio,
       Clamped(0.33, 0.9).Init(kDefInnerWidthRatio).GuardOrDefault(kMinPresetSize, kMaxPresetValue)),
      (m_ArmWidth, Plain<double>(kDefArmWidth).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (m_ArmThickness, Plain<double>(kDefArmThickness).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (PointsRadius, m_PointsRadius,
       Clamped(0.1, 0.5).Init(kDefPointsRadius).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)))

  // Set only by Randomize and presets.
  double GetArmWidth() const { return m_ArmWidth; }
  double GetArmThickness() const { return m_ArmThickness; }
  // The width of the square core and of the ring between core and arm ends.
  double GetInnerWidth() const { return m_InnerWidthRatio * m_LayFullWidth; }
  double GetRingWidth() const { return (m_LayFullWidth - GetInnerWidth()) / 2; }
};
