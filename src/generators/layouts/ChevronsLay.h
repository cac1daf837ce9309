// "Chevrons": one chevron, two lines meeting at an apex, at each position of a
// jittered rectangular or chequer lattice.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsChevronsLay : public LayGenBase<CAsChevronsLay, 18> {
 public:
  static constexpr ParamRange<int> kNumRange{2, 10};
  static constexpr ParamRange<double> kLayVariationRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayWidthRange{0.02, 0.3};
  // The apex angle in radians: 5 to 175 degrees. The settings dialog reads
  // these bounds too.
  static constexpr ParamRange<double> kLayAngleRange{5 * g_Pi / 180.0, 175 * g_Pi / 180.0};
  // Counts from a preset outside these bounds are refused, and so are apex
  // angles too close to 0 or a full turn (the height divides by their
  // tangent) and widths that would make the height overflow.
  static constexpr int kMaxPresetNum = 100;
  static constexpr double kMaxPresetWidth = 1e6;
  static constexpr PresetGuard<double> kLayAngleGuard =
      PresetGuardOrDefault(1 * g_Pi / 180.0, 359 * g_Pi / 180.0, kLayAngleRange.Mid());

  static constexpr const char* kKeywords = "chevron , chevrons , arrows, arrow";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumHoriz, m_iNumHoriz, kNumRange)
  ZX_CLAMPED_PARAM(NumVert, m_iNumVert, kNumRange)
  ZX_CLAMPED_PARAM(LayVariation, m_LayVariation, kLayVariationRange)
  ZX_CLAMPED_PARAM(LayWidth, m_LayWidth, kLayWidthRange)
  // Radians.
  ZX_CLAMPED_PARAM(LayAngle, m_LayAngle, kLayAngleRange)
  // 1 stays the grid; every other value is the diamond.
  void SetGridType(int t) { m_eGridType = t == 1 ? 1 : 2; }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumHoriz", self.m_iNumHoriz, PresetGuardOrDefault(1, kMaxPresetNum, kNumRange.Mid()));
    f("m_iNumVert", self.m_iNumVert, PresetGuardOrDefault(1, kMaxPresetNum, kNumRange.Mid()));
    f("m_LayVariation", self.m_LayVariation);
    f("m_LayWidth", self.m_LayWidth, PresetGuardOrDefault(-kMaxPresetWidth, kMaxPresetWidth, kLayWidthRange.Mid()));
    f("m_LayAngle", self.m_LayAngle, kLayAngleGuard);
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  int m_eGridType = 1;
};
