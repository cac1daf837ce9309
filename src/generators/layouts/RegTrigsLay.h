// "Regular Triangles": rows of triangles, one per cell, pointing up in even
// rows and down in odd rows, every corner moved at random within a fraction
// of its cell. Each triangle is a closed shape or three separate lines.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsRegTrigsLay : public LayGenBase<CAsRegTrigsLay, 23> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: fewer or more triangles, or larger jitters, only change the
  // form past what the dialog gives or multiply the work of the
  // interpretations that draw along an outline. Randomize draws the jitter
  // up to the top of its range, where a draw can land one rounding step past
  // it: its guard lets such values through.

  static constexpr const char* kKeywords = "triangles , geometric , triangle, geometrical, triangular";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumBaseTrigs, m_iNumBaseTrigs, Clamped(2, 20).GuardOrDefault()),
      (NumTrigRows, m_iNumTrigRows, Clamped(2, 20).GuardOrDefault()),
      (LayVariation, m_LayVariation, Clamped(0.0, 0.3).GuardOrDefault().WithDrawSlack()),
      (m_eShapeness, Plain<Shapeness>(SH_CLOSED_SHAPE)))

  // Takes 0 (single lines) or 1 (closed shape); any other value is logged and
  // the old one kept.
  void SetShapeness(int shapeness);
  Shapeness GetShapeness() const { return m_eShapeness; }
};
