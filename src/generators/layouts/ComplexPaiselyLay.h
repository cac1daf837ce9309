// "Complex Paisley": two chequered grids of paisley teardrops over the layout
// square, one of big drops and one of small drops, each grid with its own
// counts, drop size, size variation and way of drawing its drops. Randomize
// lays the form out on a scratch form until it holds something, so its draws
// include those of the trial layouts.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/TearDropData.h"
#include "model/GenBase.h"

class CComplexPaiselyLay : public LayGenBase<CComplexPaiselyLay, 37> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: larger grids and drops far past their tiles cost
  // interpretations that draw along an outline its whole length, and
  // variations outside 0..1 are refused by the variation itself, with a
  // message for every drop; the angles and position variations, stored only,
  // keep to their ranges like the rest. Randomize gives up to six big
  // columns, past the dialog's four, and draws the sizes and angles up to the
  // tops of their ranges, where a draw can land one rounding step past it:
  // their guards let such values through.
  static constexpr int kMaxPresetBigXObjects = 6;

  static constexpr const char* kKeywords = " Paisley, traditional, teardrop, cone ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (BigXObjects, m_iBigXObjects, Clamped(0, 4).GuardOrDefault(0, kMaxPresetBigXObjects)),
      (BigYObjects, m_iBigYObjects, Clamped(0, 4).GuardOrDefault()),
      (SmallXObjects, m_iSmallXObjects, Clamped(0, 12).GuardOrDefault()),
      (SmallYObjects, m_iSmallYObjects, Clamped(0, 12).GuardOrDefault()),
      (BigSize, m_BigSize, Clamped(0.1, 0.95).GuardOrDefault().WithDrawSlack()),
      (SmallSize, m_SmallSize, Clamped(0.03, 0.35).GuardOrDefault().WithDrawSlack()),
      (BigSizeVar, m_BigSizeVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      (SmallSizeVar, m_SmallSizeVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      // The angles, their variations and the position variations are kept,
      // saved and edited, but the drops are not turned or moved by them.
      (BigAngle, m_BigAngle, Clamped(-180.0, 180.0).GuardOrDefault().WithDrawSlack()),
      (SmallAngle, m_SmallAngle, Clamped(-180.0, 180.0).GuardOrDefault().WithDrawSlack()),
      (BigAngleVar, m_BigAngleVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (SmallAngleVar, m_SmallAngleVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (BigPosVar, m_BigPosVar, Clamped(0.0, 0.35).Init(0.0).GuardOrDefault()),
      (SmallPosVar, m_SmallPosVar, Clamped(0.0, 0.35).Init(0.0).GuardOrDefault()),
      // How the drops of each grid are drawn.
      (BigTearDropData, m_BigTearDropData, Record(CTearDropData{RT_UPWARD_RIBS, true, true, true, true})),
      (SmallTearDropData, m_SmallTearDropData, Record(CTearDropData{RT_HORIZONTAL_RIBS})))

 private:
  // One grid of drops on the even tiles of an nx x ny grid over the layout
  // square: per drop one draw for its size, then the drop's own three.
  static void AddDrops(CTeskLay* form, int nx, int ny, double size, double sizeVar, const CTearDropData& data);
};
