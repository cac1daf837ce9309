// "DumbBells": a dumbbell (a short pole with a circle at each end) at every
// point of a jittered rectangular or diamond lattice, the poles turned by an
// angle with random variation.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CDumbBellsLay : public LayGenBase<CDumbBellsLay, 34>, public LatticeKinds {
 public:
  static constexpr ParamRange<int> kXSpacesRange{2, 10};
  static constexpr ParamRange<int> kYSpacesRange{2, 10};
  static constexpr ParamRange<double> kDiskSizeRange{0.01, 0.12};
  static constexpr ParamRange<double> kPoleLenRange{0.01, 0.1};
  static constexpr ParamRange<double> kLayPosVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kLayAngleVarRange{0.0, 0.5};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous lattice, disks of no size (each of their
  // circles would be refused with a message shown to the user), and sizes,
  // angles and variations too large to be meant.
  static constexpr int kMaxPresetSpaces = 100;
  static constexpr double kMinPresetDiskSize = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "dumbbell , dumb bell";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(XSpaces, m_iXSpaces, kXSpacesRange)
  ZX_CLAMPED_PARAM(YSpaces, m_iYSpaces, kYSpacesRange)
  ZX_CLAMPED_PARAM(DiskSize, m_DiskSize, kDiskSizeRange)
  ZX_CLAMPED_PARAM(PoleLen, m_PoleLen, kPoleLenRange)
  ZX_CLAMPED_PARAM(LayPosVar, m_LayPosVar, kLayPosVarRange)
  // Degrees.
  ZX_CLAMPED_PARAM(LayAngle, m_LayAngle, kLayAngleRange)
  ZX_CLAMPED_PARAM(LayAngleVar, m_LayAngleVar, kLayAngleVarRange)
  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGeom, type, "CDumbBellsLay::SetGridType(%d)"); }
  int GetGridType() const { return m_eGeom; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iXSpaces", self.m_iXSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kXSpacesRange.Mid()));
    f("m_iYSpaces", self.m_iYSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kYSpacesRange.Mid()));
    f("m_DiskSize", self.m_DiskSize, PresetGuardOrDefault(kMinPresetDiskSize, kMaxPresetValue, kDiskSizeRange.Mid()));
    f("m_PoleLen", self.m_PoleLen, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kPoleLenRange.Mid()));
    f("m_LayPosVar", self.m_LayPosVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayPosVarRange.Mid()));
    f("m_LayAngle", self.m_LayAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayAngleRange.Mid()));
    f("m_LayAngleVar", self.m_LayAngleVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayAngleVarRange.Mid()));
    f("m_eGeom", self.m_eGeom, kPresetAsEnum);
  }

 private:
  int m_eGeom = kDiamond;
};
