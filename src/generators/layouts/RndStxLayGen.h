// "Random Sticks": straight sticks of random direction scattered over the
// square so that no two come closer than a clearance, also across the edges
// of the square as if it were tiled. Where the square is too crowded, the
// sticks grow shorter pass by pass until all are placed or the length has
// fallen below a twentieth of the set length.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"

class CAsRndStxLayGen : public LayGenBase<CAsRndStxLayGen, 4> {
 public:
  // After each pass of attempts the length shrinks by this factor; the
  // layout gives up once it is below the set length over kGiveUpDivisor.
  static constexpr double kShrink = 0.98;
  static constexpr double kGiveUpDivisor = 20.0;
  // Values from a preset outside these bounds are refused: more sticks than
  // the dialog gives (the clearance test is quadratic), a length or a
  // variation outside its range (a length that is not a positive number
  // would shrink for ever; longer sticks run far past the picture, and
  // interpretations that draw along a line pay for its whole length), and
  // clearances outside their range.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "lines , sticks , linear, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      // The defaults of the count and the length are a quarter of the sums
      // of their bounds, not the midpoints.
      (NumStix, m_iNumStix, Clamped(5, 100).Init((5 + 100) / 4).GuardOrDefault()),
      (LayLength, m_LayLength,
       Clamped(0.025, 0.35).Init((0.025 + 0.35) / 4).GuardOrDefault(0.025, 0.35).WithDrawSlack()),
      (StixVariation, m_StixVariation, Clamped(0.0, 1.0).GuardOrDefault().WithDrawSlack()),
      (StixOverlap, m_StixOverlap, Clamped(0.0, 0.2).GuardOrDefault().WithDrawSlack()))

  // The least distance between two sticks a-b and c-d: 0 when they cross or
  // touch, otherwise the smallest of the four end-to-end distances (the
  // distance from an end to the inside of the other stick is not measured).
  static double StickClearance(const CVec& a, const CVec& b, const CVec& c, const CVec& d);
};
