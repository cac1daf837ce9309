// "Stars": a pointed star, a closed outline of alternating inner and outer
// corners, at each position of a jittered square or diamond lattice, with
// random variation of its size and turn.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsStarsLay : public LayGenBase<CAsStarsLay, 26> {
 public:
  static constexpr ParamRange<int> kNumStarsRange{2, 8};
  // 1 is the square lattice; every other value the diamond.
  static constexpr int kSquareGrid = 1;
  static constexpr int kDiamondGrid = 2;
  // What Randomize stores for the diamond lattice.
  static constexpr int kRandomDiamondGrid = 0;
  // Values from a preset outside these bounds are refused: fewer than two
  // points (an outline of under three corners, or a division by zero) or so
  // many that the outline is refused, lattices that would be empty or
  // enormous, variations outside 0..1 (each star would log a refusal) and
  // sizes too large to be meant.
  static constexpr int kMinPresetPoints = 2;
  static constexpr int kMaxPresetPoints = 1000;
  static constexpr int kMaxPresetStars = 100;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords =
      "stellar , stars , astrological , astronomy , astronomical , astrology, night sky, night";

  void Randomize() override;
  // The lattice's draws, then three per star. False when the drawing was
  // stopped: the stars added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumPoints, m_iNumPoints, Clamped(3, 8).GuardOrDefault(kMinPresetPoints, kMaxPresetPoints)),
      // The inner radius may exceed the outer one; each star swaps them.
      (InnerRad, m_InnerRad, Clamped(0.001, 0.1).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (OuterRad, m_OuterRad, Clamped(0.002, 0.15).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LaySizeVar, m_LaySizeVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LayPosVar, m_LayPosVar, Clamped(0.0, 0.75).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayAngleVar, m_LayAngleVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      // Radians; the settings dialog shows 0 to 90 degrees.
      (LayAngle, m_LayAngle,
       Clamped<double>(0.0, g_Pi / 2).Init(0.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (NumXStars, m_iNumXStars, Clamped(kNumStarsRange).GuardOrDefault(1, kMaxPresetStars)),
      (NumYStars, m_iNumYStars, Clamped(kNumStarsRange).GuardOrDefault(1, kMaxPresetStars)),
      (m_eGridType, Plain<int>(kSquareGrid).AsEnum()))

  // 1 stays 1; every other value becomes 2.
  void SetGridType(int t) { m_eGridType = t == kSquareGrid ? kSquareGrid : kDiamondGrid; }
  int GetGridType() const { return m_eGridType; }

 private:
  // One star about the centre: three draws.
  void AddStar(CTeskLay* form, const CVec& centre) const;
};
