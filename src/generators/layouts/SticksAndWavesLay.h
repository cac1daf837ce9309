// "Sticks And Waves": a row of vertical sticks across the full height of the
// picture, their ends wobbled, and over them horizontal sine waves of short
// segments stacked down from a horizon. Each wave starts at the left edge and
// runs on well past the right one, so only its first periods are seen.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsSticksAndWavesLay : public LayGenBase<CAsSticksAndWavesLay, 10> {
 public:
  static constexpr ParamRange<double> kWobbleRange{0.0, 0.5};
  // Values from a preset outside the ranges are refused: more sticks or
  // waves than the dialog gives, a frequency past its range (it sets the
  // points per wave; a negative one makes fewer than two periods and divides
  // by zero), and amplitudes, a horizon, a variation and wobbles past theirs
  // (waves and sticks far past the picture cost interpretations that draw
  // along a line its whole length).
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of the values Randomize draws up to their tops let
  // such values through.

  static constexpr const char* kKeywords = "sticks , lines , waves , fence";

  void Randomize() override;
  // The sticks (six draws each), then the waves (one draw per wave and one
  // per point); always true.
  bool LayOut(CTeskLay* form) override;

  // An eighth of the largest wobble.
  static constexpr double kDefaultEndWobble = kWobbleRange.max / 8;

  // In preset order.
  ZX_PARAMS(
      (NumSticks, m_iNumSticks, Clamped(0, 25).GuardOrDefault()),
      (NumWaves, m_iNumWaves, Clamped(0, 16).GuardOrDefault()),
      (UpDownWavyness, m_UpDownWavyness, Clamped(0.0, 1.0).GuardOrDefault().WithDrawSlack()),
      (WaveFreq, m_WaveFreq, Clamped(0.0, 1.0).GuardOrDefault().WithDrawSlack()),
      (Horizon, m_Horizon, Clamped(-0.5, 0.5).GuardOrDefault().WithDrawSlack()),
      (Variation, m_Variation, Clamped(0.0, 0.5).GuardOrDefault()),
      // The sticks' upper ends ("Top Wobble").
      (EndWobble, m_EndWobble, Clamped(kWobbleRange).Init(kDefaultEndWobble).GuardOrDefault()),
      // The sticks' lower ends ("Bottom Wobble").
      (StartWobble, m_StartWobble, Clamped(kWobbleRange).Init(0.0).GuardOrDefault()))

 private:
  void AddSticks(CTeskLay* form) const;
  void AddWaves(CTeskLay* form) const;
};
