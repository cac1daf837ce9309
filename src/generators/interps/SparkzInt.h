// "Sparkled": short straight sparks of random direction and random palette
// colour, scattered along lines, inside closed shapes and ellipses, and in
// small bursts at points. Optionally the outlines of shapes and the rims of
// ellipses get sparks too.
#pragma once

#include "model/GenBase.h"

class CAsSparkzInt : public IntGenBase<CAsSparkzInt, 6> {
 public:
  static constexpr ParamRange<unsigned> kIntDensityRange{1, 100};
  static constexpr ParamRange<double> kIntLengthRange{0.005, 0.05};
  static constexpr ParamRange<double> kIntLenVarRange{0.0, 0.25};
  static constexpr ParamRange<double> kIntWidthRange{0.0015, 0.005};
  // What a preset may give. The density and the spark length set the spark
  // counts (a length near 0 asks for countless sparks along a line); the
  // width is the pen of every spark. The length variation needs no guard:
  // a value outside 0..1 leaves the length unvaried, reported once per
  // primitive.
  static constexpr PresetGuard<unsigned> kIntDensityGuard{0, 100};
  static constexpr PresetGuard<double> kIntLengthGuard{0.0005, 0.5};
  static constexpr PresetGuard<double> kIntWidthGuard{0.0, 0.05};
  // The most sparks or tries one primitive gets, whatever its size.
  static constexpr unsigned kMaxSparks = 1000000;

  static constexpr const char* kKeywords = " colorful , colourful, ditsies ";
  static const DrawCallbacks kCallbacks;

  CAsSparkzInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(IntDensity, m_IntDensity, kIntDensityRange)
  ZX_CLAMPED_PARAM(IntLength, m_IntLength, kIntLengthRange)
  ZX_CLAMPED_PARAM(IntLenVar, m_IntLenVar, kIntLenVarRange)
  ZX_CLAMPED_PARAM(IntWidth, m_IntWidth, kIntWidthRange)
  ZX_PLAIN_PARAM(HasBorders, bool, m_bHasBorders, false)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_IntDensity", self.m_IntDensity, kIntDensityGuard);
    f("m_IntLength", self.m_IntLength, kIntLengthGuard);
    f("m_IntLenVar", self.m_IntLenVar);
    f("m_IntWidth", self.m_IntWidth, kIntWidthGuard);
    f("m_bHasBorders", self.m_bHasBorders);
  }
};

// The drawing callbacks. The Outliner sparks along every edge when borders
// are on; the Circler draws ellipses.
DrawPrimCallback CAsSparkzIntLiner, CAsSparkzIntOutliner, CAsSparkzIntFiller, CAsSparkzIntPointer, CAsSparkzIntCircler;
