// "Random Shapes": regular polygons of 3 to 20 corners, of varied size and
// turn, scattered uniformly over the layout square with no test for overlap.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRndShpLayGen : public LayGenBase<CAsRndShpLayGen, 2> {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 100};
  // The average diameter of a polygon's circumscribed circle.
  static constexpr ParamRange<double> kLayAvgSizeRange{0.005, 0.25};
  // The relative spread of that diameter.
  static constexpr ParamRange<double> kLayVariationRange{0.0, 0.999};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form and sizes too large to be meant. A count of 0 lays
  // out nothing.
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "random , shapes";

  void Randomize() override;
  // Five draws per polygon; progress after each, and 101 at the end. False
  // when the drawing was stopped: the polygons added so far stay.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumShapes, m_iNumShapes, kNumShapesRange)
  ZX_CLAMPED_PARAM(LayAvgSize, m_LayAvgSize, kLayAvgSizeRange)
  ZX_CLAMPED_PARAM(LayVariation, m_LayVariation, kLayVariationRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumShapes", self.m_iNumShapes, PresetGuardOrDefault(0, kMaxPresetCount, kNumShapesRange.Mid()));
    f("m_LayAvgSize", self.m_LayAvgSize,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayAvgSizeRange.Mid()));
    f("m_LayVariation", self.m_LayVariation,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayVariationRange.Mid()));
  }
};
