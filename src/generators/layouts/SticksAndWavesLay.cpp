/*
 * Sticks, then waves, go into the form as line segments, laid out for a square from -0.5 to 0.5 on
 * both axes. Randomize chooses the settings; LayOut passes them through AddSticks and AddWaves,
 * which draw further random numbers, so swapping those calls changes the picture.
 */
#include "generators/layouts/SticksAndWavesLay.h"

#include <cmath>

#include "model/TeskLay.h"

void CAsSticksAndWavesLay::Randomize() {
  NextRandom();
  // Never neither sticks nor waves.
  do {
    m_iNumSticks = GenRandInt(kNumSticksRange);
    m_iNumWaves = GenRandInt(kNumWavesRange);
  } while (m_iNumSticks + m_iNumWaves == 0);
  m_UpDownWavyness = GenRandDouble(1.0 / 3, kUpDownWavynessRange.max);
  m_WaveFreq = GenRandDouble(1.0 / 3, kWaveFreqRange.max);
  m_Variation = 0.0;
  m_Horizon = GenRandDouble(kHorizonRange);
  m_StartWobble = GenRandDouble(0.0, kWobbleRange.max / 12);
  m_EndWobble = GenRandDouble(0.0, kWobbleRange.max / 5);
}

void CAsSticksAndWavesLay::AddSticks(CTeskLay* form) const {
  if (m_iNumSticks <= 0) return;
  const double s = 1.0 / m_iNumSticks;
  for (int i = 0; i < m_iNumSticks; ++i) {
    // Each stick stands in the middle of its own strip: 4 sticks give s = 0.25 and x = -0.375,
    // -0.125, 0.125 and 0.375.
    const double x = s / 2 - 0.5 + i * s;
    CVec lower(x, -0.5, 0.0);
    lower.Wobble(m_StartWobble);
    CVec upper(x, 0.5, 0.0);
    upper.Wobble(m_EndWobble);
    form->AddLineVec(lower, upper);
  }
}

void CAsSticksAndWavesLay::AddWaves(CTeskLay* form) const {
  if (m_iNumWaves <= 0) return;
  const double v = m_Variation;
  // m periods over N points; the x step 1/(m - 1) puts only the first m
  // points inside the square.
  const int m = static_cast<int>(m_WaveFreq * 50) + 2;
  const int numPoints = 8 * m;
  // The lowest wave rests one step above the bottom edge: horizon 0.1 and 3 waves give a step of
  // 0.2 and base lines at 0.1, -0.1 and -0.3.
  const double step = (m_Horizon + 0.5) / m_iNumWaves;
  for (int i = 0; i < m_iNumWaves; ++i) {
    const double d = GenRandDouble(-v / 15, v / 15);
    const double base = m_Horizon + d - i * step;
    CVec prev;
    for (int j = 0; j < numPoints; ++j) {
      const double y = std::sin(m * g_TwoPi * j / (numPoints - 1)) * m_UpDownWavyness * 0.666 + base;
      const double dx = GenRandDouble(-v / 10, v / 10);
      const double x = static_cast<double>(j) / (m - 1) - 0.5 + dx;
      const CVec point(x, y, 0.0);
      if (j > 0) form->AddLineVec(prev, point);
      prev = point;
    }
  }
}

bool CAsSticksAndWavesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  AddSticks(form);
  AddWaves(form);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsSticksAndWavesLay)
