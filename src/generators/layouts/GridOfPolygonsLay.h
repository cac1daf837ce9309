// "Grid Of Polygons": one regular polygon at the centre of each cell of a
// regular grid, in every cell or, in check mode, in alternate cells.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsLayGOP : public LayGenBase<CAsLayGOP, 7> {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 5};
  // Counts from a preset outside the ranges are refused: more cells or
  // corners than the dialog and Randomize give only multiply the work of the
  // interpretations that draw along an outline. An angle past the half turn
  // either way is refused too; Randomize draws it up to the top of its
  // range, where a draw can land one rounding step past it: its guard lets
  // such values through.

  static constexpr const char* kKeywords = "polygon , polygons, geometric, geometrical";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumXShapes, m_iNumXShapes, Clamped(kNumShapesRange).GuardOrDefault()),
      (NumYShapes, m_iNumYShapes, Clamped(kNumShapesRange).GuardOrDefault()),
      (NumSides, m_iNumSides, Clamped(3, 12).GuardOrDefault()),
      // A preset's radius outside the range is refused: flames and leaves
      // along an outline that runs far past the picture cost its whole length.
      (LayRadius, m_LayRadius, Clamped(0.05, 0.5).GuardOrDefault()),
      // Radians.
      (LayAngle, m_LayAngle, Clamped<double>(-g_Pi, g_Pi).GuardOrDefault().WithDrawSlack()),
      // 0 alternate cells (when there are at least two), any other value every
      // cell; stored as given.
      (GridType, m_eGridType, Plain(1).AsEnum()))
};
