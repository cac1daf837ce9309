// "Random Shapes": regular polygons of 3 to 20 corners, of varied size and
// turn, scattered uniformly over the layout square with no test for overlap.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRndShpLayGen : public LayGenBase<CAsRndShpLayGen, 2> {
 public:
  // Values from a preset outside the ranges are refused: more or larger
  // polygons than the dialog and Randomize give only multiply the work of
  // the interpretations that draw along an outline. A count of 0 lays out
  // nothing.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "random , shapes";

  void Randomize() override;
  // Five draws per polygon; progress after each, and 101 at the end. False
  // when the drawing was stopped: the polygons added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumShapes, m_iNumShapes, Clamped(1, 100).GuardOrDefault()),
      // The average diameter of a polygon's circumscribed circle.
      (LayAvgSize, m_LayAvgSize, Clamped(0.005, 0.25).GuardOrDefault().WithDrawSlack()),
      // The relative spread of that diameter.
      (LayVariation, m_LayVariation, Clamped(0.0, 0.999).GuardOrDefault().WithDrawSlack()))
};
