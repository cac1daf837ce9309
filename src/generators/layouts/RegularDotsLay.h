// "Regular Dots": points on a jittered rectangular or diamond lattice that
// covers the unit square.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsRegularDotsLay : public LayGenBase<CAsRegularDotsLay, 14> {
 public:
  static constexpr ParamRange<int> kNumDotsRange{1, 12};
  // Randomize draws at least this many columns and rows.
  static constexpr int kMinRandomDots = 3;
  // Counts and jitters from a preset outside what the dialog and Randomize
  // give are refused; Randomize draws the jitter up to the top of its range,
  // where a draw can land one rounding step past it: its guard lets such
  // values through.

  static constexpr const char* kKeywords = "dots , points , grid ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumXDots, m_iNumXDots, Clamped(kNumDotsRange).GuardOrDefault()),
      (NumYDots, m_iNumYDots, Clamped(kNumDotsRange).GuardOrDefault()),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      (m_eStyle, Plain(1).AsEnum()))

  // 1 grid or 2 diamond; any other value is reported and the style kept.
  void SetStyle(int style);
  int GetStyle() const { return m_eStyle; }
};
