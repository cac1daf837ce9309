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
  static constexpr ParamRange<int> kNumCirclesRange{0, 4};
  static constexpr ParamRange<int> kNumTrianglesRange{0, 9};
  static constexpr ParamRange<int> kNumPointsRange{2, 24};
  static constexpr ParamRange<double> kLayFullWidthRange{0.75, 1.0};
  static constexpr ParamRange<double> kInnerWidthRatioRange{0.33, 0.9};
  static constexpr ParamRange<double> kPointsRadiusRange{0.1, 0.5};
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

  ZX_CLAMPED_PARAM(NumCircles, m_iNumCircles, kNumCirclesRange)
  ZX_CLAMPED_PARAM(NumTriangles, m_iNumTriangles, kNumTrianglesRange)
  ZX_CLAMPED_PARAM(NumPoints, m_iNumPoints, kNumPointsRange)
  ZX_CLAMPED_PARAM_INIT(LayFullWidth, m_LayFullWidth, kLayFullWidthRange, kDefFullWidth)
  ZX_CLAMPED_PARAM_INIT(InnerWidthRatio, m_InnerWidthRatio, kInnerWidthRatioRange, kDefInnerWidthRatio)
  ZX_CLAMPED_PARAM_INIT(PointsRadius, m_PointsRadius, kPointsRadiusRange, kDefPointsRadius)
  // Set only by Randomize and presets.
  double GetArmWidth() const { return m_ArmWidth; }
  double GetArmThickness() const { return m_ArmThickness; }
  // The width of the square core and of the ring between core and arm ends.
  double GetInnerWidth() const { return m_InnerWidthRatio * m_LayFullWidth; }
  double GetRingWidth() const { return (m_LayFullWidth - GetInnerWidth()) / 2; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumCircles", self.m_iNumCircles, PresetGuardOrDefault(0, kMaxPresetCount, kNumCirclesRange.Mid()));
    f("m_iNumTriangles", self.m_iNumTriangles, PresetGuardOrDefault(0, kMaxPresetCount, kNumTrianglesRange.Mid()));
    f("m_iNumPoints", self.m_iNumPoints, PresetGuardOrDefault(0, kMaxPresetPoints, kNumPointsRange.Mid()));
    f("m_LayFullWidth", self.m_LayFullWidth, PresetGuardOrDefault(kMinPresetSize, kMaxPresetValue, kDefFullWidth));
    f("m_InnerWidthRatio", self.m_InnerWidthRatio,
      PresetGuardOrDefault(kMinPresetSize, kMaxPresetValue, kDefInnerWidthRatio));
    f("m_ArmWidth", self.m_ArmWidth, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDefArmWidth));
    f("m_ArmThickness", self.m_ArmThickness,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDefArmThickness));
    f("m_PointsRadius", self.m_PointsRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDefPointsRadius));
  }

 private:
  static constexpr double kDefFullWidth = 0.875;
  static constexpr double kDefInnerWidthRatio = 0.615;
  static constexpr double kDefArmWidth = 0.625;
  static constexpr double kDefArmThickness = 0.13;
  static constexpr double kDefPointsRadius = 0.3;

  double m_ArmWidth = kDefArmWidth;
  double m_ArmThickness = kDefArmThickness;
};
