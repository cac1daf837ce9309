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
  static constexpr ParamRange<double> kRadiusRange{0.01, 0.7};
  // Values from a preset outside these bounds are refused as too large to
  // be meant. No strings at all adds nothing.
  static constexpr int kMaxPresetLines = 100000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "string art , geometric, lines, linear, abstract";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The frequencies and the radii, each four sharing one range.
  ZX_PARAMS(
      (HFreqA, m_HFreqA, Clamped(kFreqRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (HFreqB, m_HFreqB, Clamped(kFreqRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (VFreqA, m_VFreqA, Clamped(kFreqRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (VFreqB, m_VFreqB, Clamped(kFreqRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayNumLines, m_LayNumLines, Clamped(1, 36).GuardOrDefault(0, kMaxPresetLines)),
      (HRadiusA, m_HRadiusA, Clamped(kRadiusRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (HRadiusB, m_HRadiusB, Clamped(kRadiusRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (VRadiusA, m_VRadiusA, Clamped(kRadiusRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (VRadiusB, m_VRadiusB, Clamped(kRadiusRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)))

 private:
  void SetFreqs(double ha, double hb, double va, double vb);
  // The four radii, drawn in the order HA, HB, VA, VB.
  void DrawRadii(double haMin, double haMax, double hbMin, double hbMax, double vaMin, double vaMax, double vbMin,
                 double vbMax);
};
