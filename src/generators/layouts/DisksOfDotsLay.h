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

  void SetNumLayDisks(int n) { SetClamped(m_iNumLayDisks, n, kNumLayDisksRange); }
  void SetNumRadialLines(int n) { SetClamped(m_iNumRadialLines, n, kNumRadialLinesRange); }
  void SetLayDiskRadii(double r) { SetClamped(m_LayDiskRadii, r, kLayDiskRadiiRange); }
  void SetLayDiskVar(double v) { SetClamped(m_LayDiskVar, v, kLayDiskVarRange); }
  void SetInnerDotDensity(double d) { SetClamped(m_InnerDotDensity, d, kDotDensityRange); }
  void SetOuterDotDensity(double d) { SetClamped(m_OuterDotDensity, d, kDotDensityRange); }
  void SetDiskOverlap(double o) { SetClamped(m_DiskOverlap, o, kDiskOverlapRange); }
  void SetLayLineLen(double l) { SetClamped(m_LayLineLen, l, kLayLineLenRange); }
  void SetLayHasDots(bool b) { m_bLayHasDots = b; }
  void SetLayHasDisks(bool b) { m_bLayHasDisks = b; }
  int GetNumLayDisks() const { return m_iNumLayDisks; }
  int GetNumRadialLines() const { return m_iNumRadialLines; }
  double GetLayDiskRadii() const { return m_LayDiskRadii; }
  double GetLayDiskVar() const { return m_LayDiskVar; }
  double GetInnerDotDensity() const { return m_InnerDotDensity; }
  double GetOuterDotDensity() const { return m_OuterDotDensity; }
  double GetDiskOverlap() const { return m_DiskOverlap; }
  double GetLayLineLen() const { return m_LayLineLen; }
  bool GetLayHasDots() const { return m_bLayHasDots; }
  bool GetLayHasDisks() const { return m_bLayHasDisks; }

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

 private:
  int m_iNumLayDisks = kNumLayDisksRange.Mid();
  int m_iNumRadialLines = kNumRadialLinesRange.Mid();
  double m_LayDiskRadii = kLayDiskRadiiRange.Mid();
  double m_LayDiskVar = kLayDiskVarRange.Mid();
  double m_InnerDotDensity = kDotDensityRange.Mid();
  double m_OuterDotDensity = kDotDensityRange.Mid();
  double m_DiskOverlap = kDiskOverlapRange.Mid();
  double m_LayLineLen = kLayLineLenRange.Mid();
  bool m_bLayHasDots = true;
  bool m_bLayHasDisks = false;
};
