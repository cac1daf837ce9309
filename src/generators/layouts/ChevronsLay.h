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
  // Counts from a preset outside these bounds are refused, and so are apex
  // angles too close to 0 or a full turn (the height divides by their
  // tangent) and widths that would make the height overflow.
  // Counts, widths and variations past what the dialog and Randomize give
  // (with one rounding step of slack for a draw at a range's top) make a
  // drawing far dearer than any the dialog makes.
  static constexpr int kMaxPresetNum = kNumRange.max;
  static constexpr double kDrawSlack = 1e-9;

  static constexpr const char* kKeywords = "chevron , chevrons , arrows, arrow";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (NumHoriz, m_iNumHoriz, Clamped(kNumRange).GuardOrDefault(1, kMaxPresetNum)),
      (NumVert, m_iNumVert, Clamped(kNumRange).GuardOrDefault(1, kMaxPresetNum)),
      (LayVariation, m_LayVariation, Clamped(0.0, 0.5).GuardOrDefault(0.0, 0.5 + kDrawSlack)),
      (LayWidth, m_LayWidth, Clamped(0.02, 0.3).GuardOrDefault(0.02, 0.3 + kDrawSlack)),
      // The apex angle in radians: 5 to 175 degrees.
      (LayAngle, m_LayAngle,
       Clamped(5 * g_Pi / 180.0, 175 * g_Pi / 180.0).GuardOrDefault(1 * g_Pi / 180.0, 359 * g_Pi / 180.0)),
      // 1 the grid, 2 the diamond; any other value in a preset reads as the
      // grid, with a note.
      (m_eGridType, Plain(1).AsEnum().GuardOrDefault(1, 2)))
  // 1 stays the grid; every other value is the diamond.
  void SetGridType(int t) { m_eGridType = t == 1 ? 1 : 2; }
  int GetGridType() const { return m_eGridType; }
};
