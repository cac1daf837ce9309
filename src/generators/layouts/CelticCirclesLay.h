// "CelticCircles": a ring of equal circles set between an inner and an outer
// circle about the origin, each optionally joined to the inner circle by a
// pair of lines. Radii are in units of 1/200 of the layout square.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsCelticCirclesLay : public LayGenBase<CAsCelticCirclesLay, 29> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more or larger circles only multiply the work of the
  // interpretations that draw along an outline, and a radius of 0 or below
  // would put a circle that is refused with a message shown to the user.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "celtic , circles, geometric, geometrical, circular,";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayNumCircles, m_LayNumCircles, Clamped(2, 12).GuardOrDefault()),
      (LayOuterRadius, m_LayOuterRadius, Clamped(65.0, 150.0).GuardOrDefault().WithDrawSlack()),
      (LayInnerRadius, m_LayInnerRadius, Clamped(10.0, 60.0).GuardOrDefault().WithDrawSlack()),
      (LayCircles, m_LayCircles, Plain(true)),
      (LayLines, m_LayLines, Plain(true)))
};
