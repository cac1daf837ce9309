// "Packed Disks": disks of random size packed into the square without
// overlap (or with a set small overlap or gap), also across the edges of the
// square as if it were tiled; each disk is then drawn as a circle, as radial
// spokes and as rings of dots, as the flags and the spoke count say.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CDisksOfDotsLay : public LayGenBase<CDisksOfDotsLay, 39> {
 public:
  static constexpr ParamRange<int> kNumLayDisksRange{1, 50};
  static constexpr ParamRange<int> kNumRadialLinesRange{0, 24};
  static constexpr ParamRange<double> kLayDiskRadiiRange{0.01, 0.4};
  static constexpr ParamRange<double> kLayDiskVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kDotDensityRange{0.01, 0.5};
  static constexpr ParamRange<double> kDiskOverlapRange{-0.5, 0.5};
  static constexpr ParamRange<double> kLayLineLenRange{0.0, 1.0};
  // After each batch of 5 throws per disk the radius shrinks by this factor,
  // until all disks are placed or it is no more than kSmallestRadius.
  static constexpr double kShrink = 0.95;
  static constexpr double kSmallestRadius = 1e-6;
  // The dots of a disk: their radius at the centre and at the rim.
  static constexpr double kInnerDotRadius = 0.02;
  static constexpr double kOuterDotRadius = 0.0001;
  // Values from a preset outside these bounds are refused: counts that would
  // make the quadratic packing or the spokes take minutes, radii so large
  // that a disk holds a million dots, a variation outside 0..1 (its draw
  // would be skipped with an error), an overlap that lets every disk lie on
  // the others, and values too large to be meant.
  static constexpr int kMaxPresetDisks = 100;
  static constexpr int kMaxPresetRadialLines = 240;
  static constexpr double kMaxPresetRadius = 0.5;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = " disks, dots, circles, circular, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumLayDisks, m_iNumLayDisks, kNumLayDisksRange)
  ZX_CLAMPED_PARAM(NumRadialLines, m_iNumRadialLines, kNumRadialLinesRange)
  ZX_CLAMPED_PARAM(LayDiskRadii, m_LayDiskRadii, kLayDiskRadiiRange)
  ZX_CLAMPED_PARAM(LayDiskVar, m_LayDiskVar, kLayDiskVarRange)
  ZX_CLAMPED_PARAM(InnerDotDensity, m_InnerDotDensity, kDotDensityRange)
  ZX_CLAMPED_PARAM(OuterDotDensity, m_OuterDotDensity, kDotDensityRange)
  ZX_CLAMPED_PARAM(DiskOverlap, m_DiskOverlap, kDiskOverlapRange)
  ZX_CLAMPED_PARAM(LayLineLen, m_LayLineLen, kLayLineLenRange)
  ZX_PLAIN_PARAM(LayHasDots, bool, m_bLayHasDots, true)
  ZX_PLAIN_PARAM(LayHasDisks, bool, m_bLayHasDisks, false)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayDiskRadii", self.m_LayDiskRadii,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetRadius, kLayDiskRadiiRange.Mid()));
    f("m_iNumRadialLines", self.m_iNumRadialLines,
      PresetGuardOrDefault(0, kMaxPresetRadialLines, kNumRadialLinesRange.Mid()));
    f("m_iNumLayDisks", self.m_iNumLayDisks, PresetGuardOrDefault(1, kMaxPresetDisks, kNumLayDisksRange.Mid()));
    f("m_LayDiskVar", self.m_LayDiskVar, PresetGuardOrDefault(0.0, 1.0, kLayDiskVarRange.Mid()));
    f("m_InnerDotDensity", self.m_InnerDotDensity,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDotDensityRange.Mid()));
    f("m_OuterDotDensity", self.m_OuterDotDensity,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDotDensityRange.Mid()));
    f("m_DiskOverlap", self.m_DiskOverlap,
      PresetGuardOrDefault(kDiskOverlapRange.min, kMaxPresetValue, kDiskOverlapRange.Mid()));
    f("m_LayLineLen", self.m_LayLineLen, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayLineLenRange.Mid()));
    f("m_bLayHasDots", self.m_bLayHasDots);
    f("m_bLayHasDisks", self.m_bLayHasDisks);
  }
};
