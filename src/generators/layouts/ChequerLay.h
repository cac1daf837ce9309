// "Chequer Squares": the squares of a chequerboard, or of a full grid, each a
// quadrilateral whose corners are wobbled at random; some squares may be left
// out at random.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsCheckLay : public LayGenBase<CAsCheckLay, 13> {
 public:
  static constexpr ParamRange<int> kNumSquaresRange{2, 15};
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayBreakageRange{0.0, 0.5};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetSquares = 100;

  static constexpr const char* kKeywords = "check , chess , chequers, draughts , grid, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumXSquares, m_iNumXSquares, kNumSquaresRange)
  ZX_CLAMPED_PARAM(NumYSquares, m_iNumYSquares, kNumSquaresRange)
  ZX_CLAMPED_PARAM(LayWobble, m_LayWobble, kLayWobbleRange)
  ZX_CLAMPED_PARAM(LayBreakage, m_LayBreakage, kLayBreakageRange)
  // 0 alternate squares, any other value every square; stored as given.
  ZX_PLAIN_PARAM(GridType, int, m_GridType, 0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXSquares", self.m_iNumXSquares, PresetGuardOrDefault(1, kMaxPresetSquares, kNumSquaresRange.Mid()));
    f("m_iNumYSquares", self.m_iNumYSquares, PresetGuardOrDefault(1, kMaxPresetSquares, kNumSquaresRange.Mid()));
    f("m_LayWobble", self.m_LayWobble);
    f("m_LayBreakage", self.m_LayBreakage);
    f("m_GridType", self.m_GridType, kPresetAsEnum);
  }
};
