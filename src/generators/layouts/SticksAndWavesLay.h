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
  // Values from a preset outside these bounds are refused: counts and wave
  // frequencies that would make an enormous form (the frequency sets the
  // points per wave), a negative frequency (fewer than two periods divide by
  // zero), and values too large to be meant.
  static constexpr int kMaxPresetSticks = 1000;
  static constexpr int kMaxPresetWaves = 100;
  static constexpr double kMaxPresetWaveFreq = 10.0;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "sticks , lines , waves , fence";

  void Randomize() override;
  // The sticks (six draws each), then the waves (one draw per wave and one
  // per point); always true.
  bool LayOut(CTeskLay* form) override;

  // An eighth of the largest wobble.
  static constexpr double kDefaultEndWobble = kWobbleRange.max / 8;

  // In preset order.
  ZX_PARAMS(
      (NumSticks, m_iNumSticks, Clamped(0, 25).GuardOrDefault(0, kMaxPresetSticks)),
      (NumWaves, m_iNumWaves, Clamped(0, 16).GuardOrDefault(0, kMaxPresetWaves)),
      (UpDownWavyness, m_UpDownWavyness, Clamped(0.0, 1.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (WaveFreq, m_WaveFreq, Clamped(0.0, 1.0).GuardOrDefault(0.0, kMaxPresetWaveFreq)),
      (Horizon, m_Horizon, Clamped(-0.5, 0.5).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (Variation, m_Variation, Clamped(0.0, 0.5).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // The sticks' upper ends ("Top Wobble").
      (EndWobble, m_EndWobble,
       Clamped(kWobbleRange).Init(kDefaultEndWobble).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // The sticks' lower ends ("Bottom Wobble").
      (StartWobble, m_StartWobble, Clamped(kWobbleRange).Init(0.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)))

 private:
  void AddSticks(CTeskLay* form) const;
  void AddWaves(CTeskLay* form) const;
};
