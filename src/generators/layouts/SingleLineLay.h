// "Single Line": one straight line through the centre of the unit square, of
// a set length and angle.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsSingleLineLay : public LayGenBase<CAsSingleLineLay, 15> {
 public:
  static constexpr const char* kKeywords = "Line , lines ";
  // A length from a preset outside its range is refused: a line far past the
  // picture costs interpretations that draw along it its whole length. A
  // random draw over the range can land one rounding step past its top: the
  // guard lets such values through.

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      // Radians.
      (LayAngle, m_LayAngle, Clamped(-g_Pi, g_Pi).Init(0.0).GuardOrDefault().WithDrawSlack()),
      (LayLength, m_LayLength, Clamped(0.01, 1.0).Init(1.0).GuardOrDefault().WithDrawSlack()))
};
