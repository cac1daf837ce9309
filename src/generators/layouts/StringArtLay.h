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
  // Values from a preset outside the ranges are refused: more strings, or
  // curves wider, than the dialog gives (strings far longer than the picture
  // cost interpretations that draw along a line its whole length), and
  // frequencies it does not give. No strings at all adds nothing. Randomize
  // draws a frequency up to the top of its range, where a draw can land one
  // rounding step past it: its guard lets such values through.

  static constexpr const char* kKeywords = "string art , geometric, lines, linear, abstract";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The frequencies and the radii, each four sharing one range.
  ZX_PARAMS(
      (HFreqA, m_HFreqA, Clamped(kFreqRange).GuardOrDefault()),
      (HFreqB, m_HFreqB, Clamped(kFreqRange).GuardOrDefault().WithDrawSlack()),
      (VFreqA, m_VFreqA, Clamped(kFreqRange).GuardOrDefault()),
      (VFreqB, m_VFreqB, Clamped(kFreqRange).GuardOrDefault()),
      (LayNumLines, m_LayNumLines, Clamped(1, 36).GuardOrDefault()),
      (HRadiusA, m_HRadiusA, Clamped(kRadiusRange).GuardOrDefault()),
      (HRadiusB, m_HRadiusB, Clamped(kRadiusRange).GuardOrDefault()),
      (VRadiusA, m_VRadiusA, Clamped(kRadiusRange).GuardOrDefault()),
      (VRadiusB, m_VRadiusB, Clamped(kRadiusRange).GuardOrDefault()))

 private:
  void SetFreqs(double ha, double hb, double va, double vb);
  // The four radii, drawn in the order HA, HB, VA, VB.
  void DrawRadii(double haMin, double haMax, double hbMin, double hbMax, double vaMin, double vaMax, double vbMin,
                 double vbMax);
};
