// "Flying Leap": three kinds of random item over the square: circles, leaps
// (spirals of one turn growing from a point outward) and dotted arcs.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CFlyLeapGen : public LayGenBase<CFlyLeapGen, 5> {
 public:
  static constexpr ParamRange<double> kRadiusRange{0.05, 0.25};
  static constexpr ParamRange<double> kRadiusVarRange{0.0, 1.0};
  // Randomize draws counts until there is something to draw; this many
  // rounds never pass in practice (each finds an item almost surely) and
  // only bound the loop.
  static constexpr int kMaxRandomizeRounds = 10000;
  // Values from a preset outside the ranges are refused: counts past what
  // the dialog gives (they multiply: dots per arc times arcs), radii outside
  // their range (not a positive number, every circle would be refused with
  // a message; larger, circles and arcs far past the picture cost
  // interpretations that draw along an outline its whole length), and
  // variations outside 0..1 (their draws would be skipped with an error).
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of the radii let such values through.

  static constexpr const char* kKeywords = "random , geometric, geometrical";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // Whether dots per arc x arcs + circles + leaps is not 0 (32-bit unsigned
  // arithmetic).
  bool HasItemsToDraw() const;
  // The same test, under the name the settings dialog uses.
  bool HasObjects() const { return HasItemsToDraw(); }

  // In preset order.
  ZX_PARAMS(
      (NumLeaps, m_iNumLeaps, Clamped(0, 9).GuardOrDefault()),
      (NumCircles, m_iNumCircles, Clamped(0, 15).GuardOrDefault()),
      (NumDots, m_iNumDots, Clamped(0, 100).GuardOrDefault()),
      (NumDotStrings, m_iNumDotStrings, Clamped(0, 20).GuardOrDefault()),
      (CircleRadius, m_CircleRadius,
       Clamped(kRadiusRange).GuardOrDefault().WithDrawSlack()),
      (CircleRadiusVar, m_CircleRadiusVar,
       Clamped(kRadiusVarRange).GuardOrDefault()),
      (DotStringRadius, m_DotStringRadius, Clamped(kRadiusRange).GuardOrDefault().WithDrawSlack()),
      (DotStringRadiusVar, m_DotStringRadiusVar,
       Clamped(kRadiusVarRange).GuardOrDefault()))
};
