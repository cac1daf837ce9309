// "Paisley": a chequered lattice of paisley drops. Each drop is one closed
// outline of four arcs: a small circle at its top, a concave waist, a small
// circle at its bottom and a large bulging back; with variability each drop
// is stretched by its own random amounts about the centre of the layout.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsPaisleyLay : public LayGenBase<CAsPaisleyLay, 16> {
 public:
  static constexpr ParamRange<double> kLayStartWidthRange{0.01, 0.15};
  static constexpr ParamRange<double> kLayVariabilityRange{0.0, 0.45};
  static constexpr ParamRange<double> kLayEndWidthRange{0.01, 0.35};
  static constexpr ParamRange<double> kLayLengthRange{0.05, 0.35};
  static constexpr ParamRange<int> kNumHDropsRange{1, 6};
  static constexpr ParamRange<int> kNumVDropsRange{1, 6};
  // Values from a preset outside these bounds are refused: lattices that
  // would be empty or enormous, and sizes and jitters too large to be meant.
  static constexpr int kMaxPresetDrops = 50;
  static constexpr double kMaxPresetValue = 1e6;
  // The points of each of the four arcs of a drop, the first arc's start
  // included: 4 x 59 + 1.
  static constexpr unsigned kArcSteps = 59;

  static constexpr const char* kKeywords = "paisley , traditional , indian , vase , teardrop , pine , cashmere shawl";

  void Randomize() override;
  // False when the drawing is stopped; the drops added so far stay.
  bool LayOut(CTeskLay* form) override;

  // The diameter of the top circle.
  ZX_CLAMPED_PARAM(LayStartWidth, m_LayStartWidth, kLayStartWidthRange)
  ZX_CLAMPED_PARAM(LayVariability, m_LayVariability, kLayVariabilityRange)
  // The diameter of the bottom circle.
  ZX_CLAMPED_PARAM(LayEndWidth, m_LayEndWidth, kLayEndWidthRange)
  // The distance between the two circles.
  ZX_CLAMPED_PARAM(LayLength, m_LayLength, kLayLengthRange)
  ZX_CLAMPED_PARAM(NumHDrops, m_iNumHDrops, kNumHDropsRange)
  ZX_CLAMPED_PARAM(NumVDrops, m_iNumVDrops, kNumVDropsRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayStartWidth", self.m_LayStartWidth,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayStartWidthRange.Mid()));
    f("m_LayVariability", self.m_LayVariability,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayVariabilityRange.Mid()));
    f("m_LayEndWidth", self.m_LayEndWidth,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayEndWidthRange.Mid()));
    f("m_LayLength", self.m_LayLength, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayLengthRange.Mid()));
    f("m_iNumHDrops", self.m_iNumHDrops, PresetGuardOrDefault(1, kMaxPresetDrops, kNumHDropsRange.Mid()));
    f("m_iNumVDrops", self.m_iNumVDrops, PresetGuardOrDefault(1, kMaxPresetDrops, kNumVDropsRange.Mid()));
  }

 private:
  void AddDrop(CTeskLay* form, const CVec& p) const;
};
