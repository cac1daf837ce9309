// "Grid Of Polygons": one regular polygon at the centre of each cell of a
// regular grid, in every cell or, in check mode, in alternate cells.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsLayGOP : public LayGenBase<CAsLayGOP, 7> {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 5};
  static constexpr ParamRange<int> kNumSidesRange{3, 12};
  static constexpr ParamRange<double> kLayRadiusRange{0.05, 0.5};
  static constexpr ParamRange<double> kLayAngleRange{-g_Pi, g_Pi};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetShapes = 100;
  static constexpr int kMaxPresetSides = 100;

  static constexpr const char* kKeywords = "polygon , polygons, geometric, geometrical";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumXShapes, m_iNumXShapes, kNumShapesRange)
  ZX_CLAMPED_PARAM(NumYShapes, m_iNumYShapes, kNumShapesRange)
  ZX_CLAMPED_PARAM(NumSides, m_iNumSides, kNumSidesRange)
  ZX_CLAMPED_PARAM(LayRadius, m_LayRadius, kLayRadiusRange)
  // Radians.
  ZX_CLAMPED_PARAM(LayAngle, m_LayAngle, kLayAngleRange)
  // 0 alternate cells (when there are at least two), any other value every
  // cell; stored as given.
  ZX_PLAIN_PARAM(GridType, int, m_eGridType, 1)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXShapes", self.m_iNumXShapes, PresetGuardOrDefault(1, kMaxPresetShapes, kNumShapesRange.Mid()));
    f("m_iNumYShapes", self.m_iNumYShapes, PresetGuardOrDefault(1, kMaxPresetShapes, kNumShapesRange.Mid()));
    f("m_iNumSides", self.m_iNumSides, PresetGuardOrDefault(3, kMaxPresetSides, kNumSidesRange.Mid()));
    f("m_LayRadius", self.m_LayRadius);
    f("m_LayAngle", self.m_LayAngle);
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }
};
