// "Flying Leap": three kinds of random item over the square: circles, leaps
// (spirals of one turn growing from a point outward) and dotted arcs.
#pragma once

#include <limits>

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
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form, a circle radius that is not a positive number
  // (every circle would be refused with a message), variations outside 0..1
  // (their draws would be skipped with an error), and values too large to be
  // meant.
  static constexpr int kMaxPresetItems = 1000;
  static constexpr int kMaxPresetDotStrings = 200;
  static constexpr double kMinPresetRadius = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;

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
      (NumLeaps, m_iNumLeaps, Clamped(0, 9).GuardOrDefault(0, kMaxPresetItems)),
      (NumCircles, m_iNumCircles, Clamped(0, 15).GuardOrDefault(0, kMaxPresetItems)),
      (NumDots, m_iNumDots, Clamped(0, 100).GuardOrDefault(0, kMaxPresetItems)),
      (NumDotStrings, m_iNumDotStrings, Clamped(0, 20).GuardOrDefault(0, kMaxPresetDotStrings)),
      (CircleRadius, m_CircleRadius, Clamped(kRadiusRange).GuardOrDefault(kMinPresetRadius, kMaxPresetValue)),
      (CircleRadiusVar, m_CircleRadiusVar,
       Clamped(kRadiusVarRange).GuardOrDefault(kRadiusVarRange.min, kRadiusVarRange.max)),
      (DotStringRadius, m_DotStringRadius, Clamped(kRadiusRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (DotStringRadiusVar, m_DotStringRadiusVar,
       Clamped(kRadiusVarRange).GuardOrDefault(kRadiusVarRange.min, kRadiusVarRange.max)))
};
