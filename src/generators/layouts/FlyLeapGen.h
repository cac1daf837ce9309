// "Flying Leap": three kinds of random item over the square: circles, leaps
// (spirals of one turn growing from a point outward) and dotted arcs.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CFlyLeapGen : public LayGenBase<CFlyLeapGen, 5> {
 public:
  static constexpr ParamRange<int> kNumLeapsRange{0, 9};
  static constexpr ParamRange<int> kNumCirclesRange{0, 15};
  static constexpr ParamRange<int> kNumDotsRange{0, 100};
  static constexpr ParamRange<int> kNumDotStringsRange{0, 20};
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

  ZX_CLAMPED_PARAM(NumLeaps, m_iNumLeaps, kNumLeapsRange)
  ZX_CLAMPED_PARAM(NumCircles, m_iNumCircles, kNumCirclesRange)
  ZX_CLAMPED_PARAM(NumDots, m_iNumDots, kNumDotsRange)
  ZX_CLAMPED_PARAM(NumDotStrings, m_iNumDotStrings, kNumDotStringsRange)
  ZX_CLAMPED_PARAM(CircleRadius, m_CircleRadius, kRadiusRange)
  ZX_CLAMPED_PARAM(CircleRadiusVar, m_CircleRadiusVar, kRadiusVarRange)
  ZX_CLAMPED_PARAM(DotStringRadius, m_DotStringRadius, kRadiusRange)
  ZX_CLAMPED_PARAM(DotStringRadiusVar, m_DotStringRadiusVar, kRadiusVarRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumLeaps", self.m_iNumLeaps, PresetGuardOrDefault(0, kMaxPresetItems, kNumLeapsRange.Mid()));
    f("m_iNumCircles", self.m_iNumCircles, PresetGuardOrDefault(0, kMaxPresetItems, kNumCirclesRange.Mid()));
    f("m_iNumDots", self.m_iNumDots, PresetGuardOrDefault(0, kMaxPresetItems, kNumDotsRange.Mid()));
    f("m_iNumDotStrings", self.m_iNumDotStrings,
      PresetGuardOrDefault(0, kMaxPresetDotStrings, kNumDotStringsRange.Mid()));
    f("m_CircleRadius", self.m_CircleRadius,
      PresetGuardOrDefault(kMinPresetRadius, kMaxPresetValue, kRadiusRange.Mid()));
    f("m_CircleRadiusVar", self.m_CircleRadiusVar,
      PresetGuardOrDefault(kRadiusVarRange.min, kRadiusVarRange.max, kRadiusVarRange.Mid()));
    f("m_DotStringRadius", self.m_DotStringRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kRadiusRange.Mid()));
    f("m_DotStringRadiusVar", self.m_DotStringRadiusVar,
      PresetGuardOrDefault(kRadiusVarRange.min, kRadiusVarRange.max, kRadiusVarRange.Mid()));
  }
};
