// "Chevrons": one chevron, two lines meeting at an apex, at each position of a
// jittered rectangular or chequer lattice.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsChevronsLay : public LayGenBase<CAsChevronsLay, 18> {
 public:
  static constexpr ParamRange<int> kNumRange{2, 10};
  // Counts, widths, variations and apex angles from a preset outside what
  // the dialog and Randomize give are refused (with one rounding step of
  // slack for a draw at a range's top): an apex angle near 0 or a full turn
  // makes chevrons far taller than the picture (the height divides by the
  // angle's tangent), and the others make a drawing far dearer than any the
  // dialog makes.

  static constexpr const char* kKeywords = "chevron , chevrons , arrows, arrow";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (NumHoriz, m_iNumHoriz, Clamped(kNumRange).GuardOrDefault()),
      (NumVert, m_iNumVert, Clamped(kNumRange).GuardOrDefault()),
      (LayVariation, m_LayVariation, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      (LayWidth, m_LayWidth, Clamped(0.02, 0.3).GuardOrDefault().WithDrawSlack()),
      // The apex angle in radians: 5 to 175 degrees.
      (LayAngle, m_LayAngle,
       Clamped(5 * g_Pi / 180.0, 175 * g_Pi / 180.0).GuardOrDefault().WithDrawSlack()),
      // 1 the grid, 2 the diamond; any other value in a preset reads as the
      // grid, with a note.
      (m_eGridType, Plain(1).AsEnum().GuardOrDefault(1, 2)))
  // 1 stays the grid; every other value is the diamond.
  void SetGridType(int t) { m_eGridType = t == 1 ? 1 : 2; }
  int GetGridType() const { return m_eGridType; }
};
