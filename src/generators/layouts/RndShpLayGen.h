// "Random Shapes": regular polygons of 3 to 20 corners, of varied size and
// turn, scattered uniformly over the layout square with no test for overlap.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRndShpLayGen : public LayGenBase<CAsRndShpLayGen, 2> {
 public:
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

  // In preset order.
  ZX_PARAMS(
      (NumShapes, m_iNumShapes, Clamped(1, 100).GuardOrDefault(0, kMaxPresetCount)),
      // The average diameter of a polygon's circumscribed circle.
      (LayAvgSize, m_LayAvgSize, Clamped(0.005, 0.25).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // The relative spread of that diameter.
      (LayVariation, m_LayVariation, Clamped(0.0, 0.999).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)))
};
