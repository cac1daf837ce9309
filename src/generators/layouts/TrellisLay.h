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
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous trellis, wobbles too large to be meant. Any
  // breakage is usable (0.05 or less keeps every diagonal, 1 or more none).
  static constexpr int kMaxPresetSpaces = 100;
  static constexpr double kMaxPresetWobble = 1e6;

  static constexpr const char* kKeywords = "trellis , fence , diamond ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (XSpaces, m_iXSpaces, Clamped(1, 10).GuardOrDefault(1, kMaxPresetSpaces)),
      (YSpaces, m_iYSpaces, Clamped(1, 10).GuardOrDefault(1, kMaxPresetSpaces)),
      (LayBreakage, m_LayBreakage, Clamped(0.0, 0.75).Init(0.0)),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).Init(0.0).GuardOrDefault(-kMaxPresetWobble, kMaxPresetWobble)))
};

class CAsDottedTrellisLay : public LayGenBase<CAsDottedTrellisLay, 9> {
 public:
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous trellis, negative lengths, and lengths and
  // wobbles too large to be meant. Any breakage is usable.
  static constexpr int kMaxPresetTiles = 100;
  static constexpr int kMaxPresetLength = 10000;
  static constexpr double kMaxPresetWobble = 1e6;

  static constexpr const char* kKeywords = "trellis , fence , dots";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (HasDots, m_bHasDots, Plain(true)),
      (NumHTiles, m_iNumHTiles, Clamped(2, 10).GuardOrDefault(1, kMaxPresetTiles)),
      (NumVTiles, m_iNumVTiles, Clamped(2, 10).GuardOrDefault(1, kMaxPresetTiles)),
      (FallingLength, m_iFallingLength, Clamped(0, 150).GuardOrDefault(0, kMaxPresetLength)),
      (RisingLength, m_iRisingLength, Clamped(0, 150).GuardOrDefault(0, kMaxPresetLength)),
      (LayWobble, m_LayWobble, Clamped(0.0, 0.5).GuardOrDefault(-kMaxPresetWobble, kMaxPresetWobble)),
      (LayBreakage, m_LayBreakage, Clamped(0.0, 0.8)))
};
