// "Gridded Shapes": a shape picked at random from the whole shape catalogue
// at every point of a rectangular or diamond lattice, each stretched in x
// and y and turned with random variation.
#pragma once

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CAsGriddedShapesLay : public LayGenBase<CAsGriddedShapesLay, 21>, public LatticeKinds {
 public:
  static constexpr ParamRange<int> kNumRange{2, 12};
  static constexpr ParamRange<double> kLaySizeRange{0.05, 0.25};
  static constexpr ParamRange<double> kLaySizeWobbleRange{0.0, 1.0};
  static constexpr ParamRange<double> kLayAngleRange{-g_Pi, g_Pi};
  static constexpr ParamRange<double> kLayAngleWobbleRange{0.0, 1.0};
  // Values from a preset outside these bounds take the default: counts that
  // would make an empty or an enormous lattice, shapes many times the
  // picture, variations the random variation refuses and absurd angles.
  static constexpr int kMaxPresetNum = 100;
  static constexpr double kMaxPresetSize = 10.0;
  static constexpr double kMaxPresetAngle = 1e6;

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumX, m_iNumX, kNumRange)
  ZX_CLAMPED_PARAM(NumY, m_iNumY, kNumRange)
  ZX_CLAMPED_PARAM(LaySize, m_LaySize, kLaySizeRange)
  ZX_CLAMPED_PARAM(LaySizeWobble, m_LaySizeWobble, kLaySizeWobbleRange)
  // Radians.
  ZX_CLAMPED_PARAM_INIT(LayAngle, m_LayAngle, kLayAngleRange, 0.0)
  ZX_CLAMPED_PARAM(LayAngleWobble, m_LayAngleWobble, kLayAngleWobbleRange)
  // Takes 1 (grid) or 2 (diamond); any other value is ignored.
  void SetGridType(int type) {
    if (type == kGrid || type == kDiamond) m_eGridType = type;
  }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumX", self.m_iNumX, PresetGuardOrDefault(1, kMaxPresetNum, kNumRange.Mid()));
    f("m_iNumY", self.m_iNumY, PresetGuardOrDefault(1, kMaxPresetNum, kNumRange.Mid()));
    f("m_LaySize", self.m_LaySize, PresetGuardOrDefault(0.0, kMaxPresetSize, kLaySizeRange.Mid()));
    f("m_LaySizeWobble", self.m_LaySizeWobble,
      PresetGuardOrDefault(kLaySizeWobbleRange.min, kLaySizeWobbleRange.max, kLaySizeWobbleRange.Mid()));
    f("m_LayAngle", self.m_LayAngle, PresetGuardOrDefault(-kMaxPresetAngle, kMaxPresetAngle, 0.0));
    f("m_LayAngleWobble", self.m_LayAngleWobble,
      PresetGuardOrDefault(kLayAngleWobbleRange.min, kLayAngleWobbleRange.max, kLayAngleWobbleRange.Mid()));
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  int m_eGridType = kGrid;
};
