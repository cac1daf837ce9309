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
  // Counts from a preset outside the dialog's are refused, and a wobble or a
  // breakage past what the dialog and Randomize give (a breakage would break
  // every square and leave no picture), with one rounding step of slack for
  // a draw.

  static constexpr const char* kKeywords = "check , chess , chequers, draughts , grid, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumXSquares, m_iNumXSquares, Clamped(kNumSquaresRange).GuardOrDefault()),
      (NumYSquares, m_iNumYSquares, Clamped(kNumSquaresRange).GuardOrDefault()),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      (LayBreakage, m_LayBreakage, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      // 0 alternate squares, any other value every square; stored as given.
      (GridType, m_GridType, Plain(0).AsEnum()))
};
