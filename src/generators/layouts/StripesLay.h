// "Stripes": full-width horizontal or full-height vertical lines, evenly or
// unevenly spaced.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsStripesLay : public LayGenBase<CAsStripesLay, 19> {
 public:
  static constexpr ParamRange<int> kNumStripesRange{1, 10};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetStripes = 1000;

  void Randomize() override;
  // False when the drawing was stopped on the way.
  bool LayOut(CTeskLay* form) override;
  void GetKeywords(std::string* buffer) const override;

  ZX_CLAMPED_PARAM(NumStripes, m_iNumStripes, kNumStripesRange)
  // Stored as given: 0 is horizontal, any other value vertical.
  ZX_PLAIN_PARAM(LayVHOrient, HorVer, m_eLayVHOrient, HV_VERTICAL)
  ZX_PLAIN_PARAM(EvenSpacing, bool, m_bEvenSpacing, true)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumStripes", self.m_iNumStripes,
      PresetGuardOrDefault(kNumStripesRange.min, kMaxPresetStripes, kNumStripesRange.Mid()));
    f("m_eLayVHOrient", self.m_eLayVHOrient);
    f("m_bEvenSpacing", self.m_bEvenSpacing);
  }
};
