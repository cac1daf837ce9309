// "StringArt": straight strings stretched between two closed Lissajous
// curves A and B about the origin; string i joins point i of A to point i
// of B. Randomize picks one of eight fixed recipes.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsStringArtLay : public LayGenBase<CAsStringArtLay, 20> {
 public:
  static constexpr ParamRange<double> kFreqRange{0.5, 30.0};
  static constexpr ParamRange<int> kLayNumLinesRange{1, 36};
  static constexpr ParamRange<double> kRadiusRange{0.01, 0.7};
  // Values from a preset outside these bounds are refused as too large to
  // be meant. No strings at all adds nothing.
  static constexpr int kMaxPresetLines = 100000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "string art , geometric, lines, linear, abstract";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(HFreqA, m_HFreqA, kFreqRange)
  ZX_CLAMPED_PARAM(HFreqB, m_HFreqB, kFreqRange)
  ZX_CLAMPED_PARAM(VFreqA, m_VFreqA, kFreqRange)
  ZX_CLAMPED_PARAM(VFreqB, m_VFreqB, kFreqRange)
  ZX_CLAMPED_PARAM(LayNumLines, m_LayNumLines, kLayNumLinesRange)
  ZX_CLAMPED_PARAM(HRadiusA, m_HRadiusA, kRadiusRange)
  ZX_CLAMPED_PARAM(HRadiusB, m_HRadiusB, kRadiusRange)
  ZX_CLAMPED_PARAM(VRadiusA, m_VRadiusA, kRadiusRange)
  ZX_CLAMPED_PARAM(VRadiusB, m_VRadiusB, kRadiusRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    const auto value = PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFreqRange.Mid());
    const auto radius = PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kRadiusRange.Mid());
    f("m_HFreqA", self.m_HFreqA, value);
    f("m_HFreqB", self.m_HFreqB, value);
    f("m_VFreqA", self.m_VFreqA, value);
    f("m_VFreqB", self.m_VFreqB, value);
    f("m_LayNumLines", self.m_LayNumLines, PresetGuardOrDefault(0, kMaxPresetLines, kLayNumLinesRange.Mid()));
    f("m_HRadiusA", self.m_HRadiusA, radius);
    f("m_HRadiusB", self.m_HRadiusB, radius);
    f("m_VRadiusA", self.m_VRadiusA, radius);
    f("m_VRadiusB", self.m_VRadiusB, radius);
  }

 private:
  void SetFreqs(double ha, double hb, double va, double vb);
  // The four radii, drawn in the order HA, HB, VA, VB.
  void DrawRadii(double haMin, double haMax, double hbMin, double hbMax, double vaMin, double vaMax, double vbMin,
                 double vbMax);
};
