// "Regular Triangles": rows of triangles, one per cell, pointing up in even
// rows and down in odd rows, every corner moved at random within a fraction
// of its cell. Each triangle is a closed shape or three separate lines.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsRegTrigsLay : public LayGenBase<CAsRegTrigsLay, 23> {
 public:
  static constexpr ParamRange<int> kNumBaseTrigsRange{2, 20};
  static constexpr ParamRange<int> kNumTrigRowsRange{2, 20};
  static constexpr ParamRange<double> kLayVariationRange{0.0, 0.3};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous form, jitters too large to be meant.
  static constexpr int kMaxPresetCount = 100;
  static constexpr double kMaxPresetVariation = 1e6;

  static constexpr const char* kKeywords = "triangles , geometric , triangle, geometrical, triangular";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumBaseTrigs, m_iNumBaseTrigs, kNumBaseTrigsRange)
  ZX_CLAMPED_PARAM(NumTrigRows, m_iNumTrigRows, kNumTrigRowsRange)
  ZX_CLAMPED_PARAM(LayVariation, m_LayVariation, kLayVariationRange)
  // Takes 0 (single lines) or 1 (closed shape); any other value is logged and
  // the old one kept.
  void SetShapeness(int shapeness);
  Shapeness GetShapeness() const { return m_eShapeness; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumBaseTrigs", self.m_iNumBaseTrigs, PresetGuardOrDefault(1, kMaxPresetCount, kNumBaseTrigsRange.Mid()));
    f("m_iNumTrigRows", self.m_iNumTrigRows, PresetGuardOrDefault(1, kMaxPresetCount, kNumTrigRowsRange.Mid()));
    f("m_LayVariation", self.m_LayVariation,
      PresetGuardOrDefault(-kMaxPresetVariation, kMaxPresetVariation, kLayVariationRange.Mid()));
    f("m_eShapeness", self.m_eShapeness);
  }

 private:
  Shapeness m_eShapeness = SH_CLOSED_SHAPE;
};
