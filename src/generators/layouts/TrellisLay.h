// The two trellis layouts, diagonal lattices over a grid of cells.
// "Trellis" draws both diagonals of every cell, some left out at random,
// with wobbled ends. "DottedTrellis" draws them as half-diagonals through the
// cell centre, shortened or lengthened by a percentage, with an optional dot
// at a corner and at the centre of each cell.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsTrellisLay : public LayGenBase<CAsTrellisLay, 8> {
 public:
  // Values from a preset outside the ranges are refused: counts that would
  // make an empty trellis or a finer one than the dialog gives, and wobbles
  // (diagonals thrown far past the picture cost interpretations that draw
  // along a line its whole length). A breakage past what the dialog and
  // Randomize give would break every diagonal and leave no picture.

  static constexpr const char* kKeywords = "trellis , fence , diamond ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (XSpaces, m_iXSpaces, Clamped(1, 10).GuardOrDefault()),
      (YSpaces, m_iYSpaces, Clamped(1, 10).GuardOrDefault()),
      (LayBreakage, m_LayBreakage, Clamped(0.0, 0.75).Init(0.0).GuardOrDefault().WithDrawSlack()),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).Init(0.0).GuardOrDefault()))
};

class CAsDottedTrellisLay : public LayGenBase<CAsDottedTrellisLay, 9> {
 public:
  // Values from a preset outside these bounds are refused: counts outside
  // what the dialog gives, and lengths
  // and wobbles outside their ranges (diagonals far past the picture cost
  // interpretations that draw along a line its whole length), and a
  // breakage that would break every diagonal. Randomize draws the wobble
  // and the breakage up to the tops of their ranges, where a draw can land
  // one rounding step past them: their guards let such values through.

  static constexpr const char* kKeywords = "trellis , fence , dots";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (HasDots, m_bHasDots, Plain(true)),
      (NumHTiles, m_iNumHTiles, Clamped(2, 10).GuardOrDefault()),
      (NumVTiles, m_iNumVTiles, Clamped(2, 10).GuardOrDefault()),
      (FallingLength, m_iFallingLength, Clamped(0, 150).GuardOrDefault()),
      (RisingLength, m_iRisingLength, Clamped(0, 150).GuardOrDefault()),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      (LayBreakage, m_LayBreakage, Clamped(0.0, 0.8).GuardOrDefault().WithDrawSlack()))
};
