// "Sticks And Waves": a row of vertical sticks across the full height of the
// picture, their ends wobbled, and over them horizontal sine waves of short
// segments stacked down from a horizon. Each wave starts at the left edge and
// runs on well past the right one, so only its first periods are seen.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsSticksAndWavesLay : public LayGenBase<CAsSticksAndWavesLay, 10> {
 public:
  static constexpr ParamRange<int> kNumSticksRange{0, 25};
  static constexpr ParamRange<int> kNumWavesRange{0, 16};
  static constexpr ParamRange<double> kUpDownWavynessRange{0.0, 1.0};
  static constexpr ParamRange<double> kWaveFreqRange{0.0, 1.0};
  static constexpr ParamRange<double> kVariationRange{0.0, 0.5};
  static constexpr ParamRange<double> kHorizonRange{-0.5, 0.5};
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

  ZX_CLAMPED_PARAM(NumSticks, m_iNumSticks, kNumSticksRange)
  ZX_CLAMPED_PARAM(NumWaves, m_iNumWaves, kNumWavesRange)
  ZX_CLAMPED_PARAM(UpDownWavyness, m_UpDownWavyness, kUpDownWavynessRange)
  ZX_CLAMPED_PARAM(WaveFreq, m_WaveFreq, kWaveFreqRange)
  ZX_CLAMPED_PARAM(Variation, m_Variation, kVariationRange)
  ZX_CLAMPED_PARAM(Horizon, m_Horizon, kHorizonRange)
  // The sticks' upper ends ("Top Wobble").
  ZX_CLAMPED_PARAM_INIT(EndWobble, m_EndWobble, kWobbleRange, kDefaultEndWobble)
  // The sticks' lower ends ("Bottom Wobble").
  ZX_CLAMPED_PARAM_INIT(StartWobble, m_StartWobble, kWobbleRange, 0.0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumSticks", self.m_iNumSticks, PresetGuardOrDefault(0, kMaxPresetSticks, kNumSticksRange.Mid()));
    f("m_iNumWaves", self.m_iNumWaves, PresetGuardOrDefault(0, kMaxPresetWaves, kNumWavesRange.Mid()));
    f("m_UpDownWavyness", self.m_UpDownWavyness,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kUpDownWavynessRange.Mid()));
    f("m_WaveFreq", self.m_WaveFreq, PresetGuardOrDefault(0.0, kMaxPresetWaveFreq, kWaveFreqRange.Mid()));
    f("m_Horizon", self.m_Horizon, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kHorizonRange.Mid()));
    f("m_Variation", self.m_Variation, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kVariationRange.Mid()));
    f("m_EndWobble", self.m_EndWobble, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDefaultEndWobble));
    f("m_StartWobble", self.m_StartWobble, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, 0.0));
  }

 private:
  // An eighth of the largest wobble.
  static constexpr double kDefaultEndWobble = kWobbleRange.max / 8;

  void AddSticks(CTeskLay* form) const;
  void AddWaves(CTeskLay* form) const;
};
