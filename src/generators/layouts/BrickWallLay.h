// "BrickWall": rows of bricks, every odd row shifted by half a brick, every
// brick corner moved at random. Bricks are closed quadrilaterals or four
// separate lines. Shifted rows are not cut at the right edge: they end half a
// brick beyond it.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CBrickWallLay : public LayGenBase<CBrickWallLay, 43> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: fewer bricks, more bricks or larger jitters only change the
  // wall's look, or multiply the work of the interpretations that draw along
  // an outline.

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (Var, m_Var, Clamped(0.0, 0.25).GuardOrDefault()),
      (NumHBricks, m_iNumHBricks, Clamped(2, 20).GuardOrDefault()),
      (NumVBricks, m_iNumVBricks, Clamped(2, 20).GuardOrDefault()),
      // Stored as given: 0 draws lines, anything else closed shapes.
      (PolyDraw, m_ePolyDraw, Plain(PD_CLOSED_SHAPE)))
};
