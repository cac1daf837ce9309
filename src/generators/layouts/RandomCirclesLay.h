// "Random Circles": circles of varied radius scattered uniformly over the
// layout square, with no test for overlap; nothing clips them at its edges.
#pragma once


#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsRandomCirclesLay : public LayGenBase<CAsRandomCirclesLay, 17> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more or larger circles only multiply the work of the
  // interpretations that draw along an outline, and radii of 0 or below or
  // variabilities of a whole radius or more would refuse each such circle
  // with a message shown to the user.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "circles , circular ";

  void Randomize() override;
  // Three draws per circle. False when the drawing was stopped: the circles
  // added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumCircles, m_iNumCircles, Clamped(1, 100).GuardOrDefault()),
      (LayAvgRadius, m_LayAvgRadius, Clamped(0.02, 0.2).GuardOrDefault().WithDrawSlack()),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()))
};
