// "A B Check Grid": one of two kinds of item, A or B, in alternate tiles of a
// grid, like the two colours of a chequerboard. The form makes no draws.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CVec;

class CABCheckLay : public LayGenBase<CABCheckLay, 38> {
 public:
  static constexpr ParamRange<int> kNumTilesRange{2, 8};
  static constexpr ParamRange<double> kSizeRange{0.01, 2.0};
  // Counts, sizes and angles from a preset outside what the dialog and
  // Randomize give are refused (sizes and angles with one rounding step of
  // slack for a draw at the range's top; angles 0 to a turn): larger tiles,
  // or squares twice the picture's size turned to cross it, cost a drawing
  // far more than the dialog's.

  static constexpr const char* kKeywords = " check, chequer, geometric, grid ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumXTiles, m_iNumXTiles, Clamped(kNumTilesRange).GuardOrDefault()),
      (NumYTiles, m_iNumYTiles, Clamped(kNumTilesRange).GuardOrDefault()),
      (AShape, m_eAShape, Plain(AB_POINT).GuardOrDefault(AB_NOTHING, AB_SQUARE)),
      (BShape, m_eBShape, Plain(AB_SQUARE).GuardOrDefault(AB_NOTHING, AB_SQUARE)),
      (ASize, m_ASize, Clamped(kSizeRange).GuardOrDefault().WithDrawSlack()),
      (BSize, m_BSize, Clamped(kSizeRange).GuardOrDefault().WithDrawSlack()),
      // Degrees, stored as given.
      (ADegsAngle, m_ADegsAngle, Plain(0.0).GuardOrDefault(0.0, 360.0).WithDrawSlack()),
      (BDegsAngle, m_BDegsAngle, Plain(0.0).GuardOrDefault(0.0, 360.0).WithDrawSlack()))

 private:
  // One item of the kind at the centre, its size vector and angle (degrees).
  static void AddItem(CTeskLay* form, ABShape kind, const CVec& centre, const CVec& size, double degs);
};
