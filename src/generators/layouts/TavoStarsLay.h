// "Tavo' Stars": a star of straight arms from a centre at each tile of a
// square grid, the centre wobbled within its tile and the arms turned by a
// random start angle.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsTavoStarsLay : public LayGenBase<CAsTavoStarsLay, 33> {
 public:
  static constexpr ParamRange<int> kStarsRange{1, 10};
  // Values from a preset outside the ranges are refused: grids that would be
  // empty, and more stars, arms or wobble, or longer arms, than the dialog
  // and Randomize give, which only multiply the work of a drawing. No arms at
  // all leaves the form empty.

  static constexpr const char* kKeywords = "stars , Tavo' , Tavo , stellar , christmas";

  void Randomize() override;
  // Four draws per star: the centre's wobble (x, y, z), then the start angle.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (HStars, m_iHStars, Clamped(kStarsRange).GuardOrDefault()),
      (VStars, m_iVStars, Clamped(kStarsRange).GuardOrDefault()),
      (NumArms, m_iNumArms, Clamped(1, 12).GuardOrDefault()),
      // A fraction of half the tile's diagonal.
      (LayWobble, m_LayWobble, Clamped(0.0, 1.0).GuardOrDefault()),
      // In percent of the unit square.
      (ArmLenPcent, m_ArmLenPcent, Clamped(1.0, 25.0).GuardOrDefault()))
};
