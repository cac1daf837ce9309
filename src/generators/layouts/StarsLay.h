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
  // points (an outline of under three corners, or a division by zero),
  // lattices that would be empty, more points or stars, or larger ones, than
  // the dialog and Randomize give (they only multiply the work of the
  // interpretations that draw along an outline), variations outside 0..1
  // (each star would log a refusal) and values too large to be meant.
  static constexpr int kMinPresetPoints = 2;
  static constexpr double kMaxPresetValue = 1e6;
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.
  static constexpr double kDrawSlack = 1e-9;

  static constexpr const char* kKeywords =
      "stellar , stars , astrological , astronomy , astronomical , astrology, night sky, night";

  void Randomize() override;
  // The lattice's draws, then three per star. False when the drawing was
  // stopped: the stars added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumPoints, m_iNumPoints, Clamped(3, 8).GuardOrDefault(kMinPresetPoints, 8)),
      // The inner radius may exceed the outer one; each star swaps them.
      (InnerRad, m_InnerRad, Clamped(0.001, 0.1).GuardOrDefault()),
      (OuterRad, m_OuterRad, Clamped(0.002, 0.15).GuardOrDefault(0.002, 0.15 + kDrawSlack)),
      (LaySizeVar, m_LaySizeVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LayPosVar, m_LayPosVar, Clamped(0.0, 0.75).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayAngleVar, m_LayAngleVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      // Radians; the settings dialog shows 0 to 90 degrees.
      (LayAngle, m_LayAngle,
       Clamped<double>(0.0, g_Pi / 2).Init(0.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (NumXStars, m_iNumXStars, Clamped(kNumStarsRange).GuardOrDefault(1, kNumStarsRange.max)),
      (NumYStars, m_iNumYStars, Clamped(kNumStarsRange).GuardOrDefault(1, kNumStarsRange.max)),
      (m_eGridType, Plain<int>(kSquareGrid).AsEnum()))

  // 1 stays 1; every other value becomes 2.
  void SetGridType(int t) { m_eGridType = t == kSquareGrid ? kSquareGrid : kDiamondGrid; }
  int GetGridType() const { return m_eGridType; }

 private:
  // One star about the centre: three draws.
  void AddStar(CTeskLay* form, const CVec& centre) const;
};
