// A growing line: an open curve grown from a start point by a fixed number of
// steps, each turned a little further than the last, with the step length
// and the turning both decaying as the line grows. The finished curve is
// turned so that the chord from its first to its last point points straight
// up, then centred on the origin with its larger extent exactly 1. It is the
// centre line of the paisley teardrop, which gives it the teardrop settings
// and a fresh random turning before every drop.
//
// Only SetRandomTeardrop draws random numbers; making the points does not.
#pragma once

#include <vector>

#include "foundation/Constants.h"
#include "foundation/Vec.h"
#include "model/GenHelpers.h"

class CVertList;

class CGrowthLine {
 public:
  static constexpr ParamRange<int> kNumSegsRange{15, 350};
  static constexpr ParamRange<double> kFuncFreqRange{0.05, 25.0};
  static constexpr ParamRange<double> kDeltaIncMultRange{0.1, g_GrowLineMaxDeltaIncMult};
  static constexpr ParamRange<double> kDeltaVecLenRange{0.0005, 0.1};
  static constexpr ParamRange<double> kLengthDecayRange{0.45, 1.0};
  static constexpr ParamRange<double> kAngleDecayRange{0.45, 1.0};
  // The smallest gap between the points a teardrop keeps of its centre line.
  static constexpr double kTeardropMinDist = 0.025;

  // The first record a settings dialog shows: twelve points, below the
  // setter's range, and a first step above it.
  ZX_CLAMPED_PARAM_INIT(NumSegs, m_iNumSegs, kNumSegsRange, 12)
  ZX_CLAMPED_PARAM_INIT(FuncFreq, m_FuncFreq, kFuncFreqRange, 1.0)
  // Radians.
  ZX_CLAMPED_PARAM_INIT(DeltaIncMult, m_DeltaIncMult, kDeltaIncMultRange, 0.628318530718)
  ZX_CLAMPED_PARAM_INIT(DeltaVecLen, m_DeltaVecLen, kDeltaVecLenRange, 0.25)
  ZX_CLAMPED_PARAM_INIT(LengthDecay, m_LengthDecay, kLengthDecayRange, 0.999)
  ZX_CLAMPED_PARAM_INIT(AngleDecay, m_AngleDecay, kAngleDecayRange, 0.999)

  // The settings of a paisley teardrop: 200 points, a slow turning function
  // and long first steps, then three draws: the turn step, the length decay
  // and the turn decay.
  void SetRandomTeardrop();

  // The m_iNumSegs points of the curve, normalised as described above. No
  // draws. A record of fewer than two points (which no setter can make) gives
  // its points unnormalised.
  std::vector<CVec> MakePoints() const;
  // Clears the list and appends the curve's first point, then every later
  // point that lies at least minDist (in x and y) from the last one kept.
  void FillVertList(CVertList& list, double minDist) const;
};
