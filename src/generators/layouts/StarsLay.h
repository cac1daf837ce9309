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
  // Values from a preset outside what the dialog and Randomize give are
  // refused: fewer points or stars change the picture past what the dialog
  // gives, more points or stars, or larger ones, only multiply the work of
  // the interpretations that draw along an outline, and variations outside
  // 0..1 would make each star log a refusal.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords =
      "stellar , stars , astrological , astronomy , astronomical , astrology, night sky, night";

  void Randomize() override;
  // The lattice's draws, then three per star. False when the drawing was
  // stopped: the stars added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumPoints, m_iNumPoints, Clamped(3, 8).GuardOrDefault()),
      // The inner radius may exceed the outer one; each star swaps them.
      (InnerRad, m_InnerRad, Clamped(0.001, 0.1).GuardOrDefault()),
      (OuterRad, m_OuterRad, Clamped(0.002, 0.15).GuardOrDefault().WithDrawSlack()),
      (LaySizeVar, m_LaySizeVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LayPosVar, m_LayPosVar, Clamped(0.0, 0.75).GuardOrDefault()),
      (LayAngleVar, m_LayAngleVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      // Radians; the settings dialog shows 0 to 90 degrees.
      (LayAngle, m_LayAngle,
       Clamped<double>(0.0, g_Pi / 2).Init(0.0).GuardOrDefault().WithDrawSlack()),
      (NumXStars, m_iNumXStars, Clamped(kNumStarsRange).GuardOrDefault()),
      (NumYStars, m_iNumYStars, Clamped(kNumStarsRange).GuardOrDefault()),
      (m_eGridType, Plain<int>(kSquareGrid).AsEnum()))

  // 1 stays 1; every other value becomes 2.
  void SetGridType(int t) { m_eGridType = t == kSquareGrid ? kSquareGrid : kDiamondGrid; }
  int GetGridType() const { return m_eGridType; }

 private:
  // One star about the centre: three draws.
  void AddStar(CTeskLay* form, const CVec& centre) const;
};
