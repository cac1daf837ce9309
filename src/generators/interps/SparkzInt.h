// "Sparkled": short straight sparks of random direction and random palette
// colour, scattered along lines, inside closed shapes and ellipses, and in
// small bursts at points. Optionally the outlines of shapes and the rims of
// ellipses get sparks too.
#pragma once

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsSparkzInt : public IntGenBase<CAsSparkzInt, 6> {
 public:
  // What a preset may give: what the dialog and Randomize give. The density
  // and the spark length set the spark counts (a length near 0 asks for
  // countless sparks along a line); the width is the pen of every spark; a
  // length variation outside 0..1 (or not a number), which the variation
  // itself would refuse, takes the default.
  static constexpr PresetGuard<unsigned> kIntDensityGuard{0, 100};
  static constexpr PresetGuard<double> kIntLengthGuard = PresetGuard<double>{0.005, 0.05}.WithDrawSlack();
  static constexpr PresetGuard<double> kIntWidthGuard = PresetGuard<double>{0.0, 0.005}.WithDrawSlack();
  // The most sparks or tries one primitive gets, whatever its size.
  static constexpr unsigned kMaxSparks = 1000000;

  static constexpr const char* kKeywords = " colorful , colourful, ditsies ";
  static const DrawCallbacks kCallbacks;

  CAsSparkzInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (IntDensity, m_IntDensity, Clamped<unsigned>(1, 100).Guard(kIntDensityGuard)),
      (IntLength, m_IntLength, Clamped(0.005, 0.05).Guard(kIntLengthGuard)),
      (IntLenVar, m_IntLenVar, Clamped(0.0, 0.25).GuardOrDefault(0.0, 1.0)),
      (IntWidth, m_IntWidth, Clamped(0.0015, 0.005).Guard(kIntWidthGuard)),
      (HasBorders, m_bHasBorders, Plain(false)))
};

// The drawing callbacks. The Outliner sparks along every edge when borders
// are on; the Circler draws ellipses.
DrawPrimCallback CAsSparkzIntLiner, CAsSparkzIntOutliner, CAsSparkzIntFiller, CAsSparkzIntPointer, CAsSparkzIntCircler;
