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

  void SetNumXShapes(int n) { SetClamped(m_iNumXShapes, n, kNumShapesRange); }
  void SetNumYShapes(int n) { SetClamped(m_iNumYShapes, n, kNumShapesRange); }
  void SetNumSides(int n) { SetClamped(m_iNumSides, n, kNumSidesRange); }
  void SetLayRadius(double r) { SetClamped(m_LayRadius, r, kLayRadiusRange); }
  // Radians.
  void SetLayAngle(double a) { SetClamped(m_LayAngle, a, kLayAngleRange); }
  // 0 alternate cells (when there are at least two), any other value every
  // cell; stored as given.
  void SetGridType(int t) { m_eGridType = t; }
  int GetNumXShapes() const { return m_iNumXShapes; }
  int GetNumYShapes() const { return m_iNumYShapes; }
  int GetNumSides() const { return m_iNumSides; }
  double GetLayRadius() const { return m_LayRadius; }
  double GetLayAngle() const { return m_LayAngle; }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXShapes", self.m_iNumXShapes, PresetGuardOrDefault(1, kMaxPresetShapes, kNumShapesRange.Mid()));
    f("m_iNumYShapes", self.m_iNumYShapes, PresetGuardOrDefault(1, kMaxPresetShapes, kNumShapesRange.Mid()));
    f("m_iNumSides", self.m_iNumSides, PresetGuardOrDefault(3, kMaxPresetSides, kNumSidesRange.Mid()));
    f("m_LayRadius", self.m_LayRadius);
    f("m_LayAngle", self.m_LayAngle);
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  int m_iNumXShapes = kNumShapesRange.Mid();
  int m_iNumYShapes = kNumShapesRange.Mid();
  int m_iNumSides = kNumSidesRange.Mid();
  double m_LayRadius = kLayRadiusRange.Mid();
  double m_LayAngle = kLayAngleRange.Mid();
  int m_eGridType = 1;
};
