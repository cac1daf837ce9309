// "Random Dots": points scattered uniformly over the layout square, with no
// test for overlap.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CRandDotsGen : public LayGenBase<CRandDotsGen, 3> {
 public:
  // A count from a preset outside the dialog's 1..100 is refused (each dot
  // costs interpretations that draw a flower or a flame at every point).
  static constexpr int kDefaultNumDots = 25;

  static constexpr const char* kKeywords = "dots , points";

  void Randomize() override;
  // Two draws per dot; progress after each. False when the drawing was
  // stopped: the dots added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayNumDots, m_iLayNumDots, Clamped(1, 100).Init(kDefaultNumDots).GuardOrDefault()))
};
