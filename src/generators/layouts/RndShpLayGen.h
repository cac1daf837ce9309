// "Random Shapes": regular polygons of 3 to 20 corners, of varied size and
// turn, scattered uniformly over the layout square with no test for overlap.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

class CAsRndShpLayGen : public CAsLayGen {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 100};
  // The average diameter of a polygon's circumscribed circle.
  static constexpr ParamRange<double> kLayAvgSizeRange{0.005, 0.25};
  // The relative spread of that diameter.
  static constexpr ParamRange<double> kLayVariationRange{0.0, 0.999};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form and sizes too large to be meant. A count of 0 lays
  // out nothing.
  static constexpr int kMaxPresetCount = 10000;
  static constexpr double kMaxPresetValue = 1e6;

  CAsRndShpLayGen() = default;
  CAsRndShpLayGen(const CAsRndShpLayGen&) = default;

  void Randomize() override;
  void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
  void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
  int GetLayId() const override { return 2; }
  // Five draws per polygon; progress after each, and 101 at the end. False
  // when the drawing was stopped: the polygons added so far stay.
  bool LayOut(CTeskLay* form) override;
  std::unique_ptr<CAsLayGen> Clone() const override { return std::make_unique<CAsRndShpLayGen>(*this); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, "random , shapes"); }

  void SetNumShapes(int n) { SetClamped(m_iNumShapes, n, kNumShapesRange); }
  void SetLayAvgSize(double s) { SetClamped(m_LayAvgSize, s, kLayAvgSizeRange); }
  void SetLayVariation(double v) { SetClamped(m_LayVariation, v, kLayVariationRange); }
  int GetNumShapes() const { return m_iNumShapes; }
  double GetLayAvgSize() const { return m_LayAvgSize; }
  double GetLayVariation() const { return m_LayVariation; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumShapes", self.m_iNumShapes, PresetGuardOrDefault(0, kMaxPresetCount, kNumShapesRange.Mid()));
    f("m_LayAvgSize", self.m_LayAvgSize,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayAvgSizeRange.Mid()));
    f("m_LayVariation", self.m_LayVariation,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayVariationRange.Mid()));
  }

 private:
  int m_iNumShapes = kNumShapesRange.Mid();
  double m_LayAvgSize = kLayAvgSizeRange.Mid();
  double m_LayVariation = kLayVariationRange.Mid();
};
