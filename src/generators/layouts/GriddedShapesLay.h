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
  // Values from a preset outside these bounds take the default: counts that
  // would make an empty or an enormous lattice, shapes many times the
  // picture, variations the random variation refuses and absurd angles.
  static constexpr int kMaxPresetNum = 100;
  static constexpr double kMaxPresetSize = 10.0;
  static constexpr double kMaxPresetAngle = 1e6;

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumX, m_iNumX, Clamped(kNumRange).GuardOrDefault(1, kMaxPresetNum)),
      (NumY, m_iNumY, Clamped(kNumRange).GuardOrDefault(1, kMaxPresetNum)),
      (LaySize, m_LaySize, Clamped(0.05, 0.25).GuardOrDefault(0.0, kMaxPresetSize)),
      (LaySizeWobble, m_LaySizeWobble, Clamped(0.0, 1.0).GuardOrDefault()),
      // Radians.
      (LayAngle, m_LayAngle, Clamped<double>(-g_Pi, g_Pi).Init(0.0).GuardOrDefault(-kMaxPresetAngle, kMaxPresetAngle)),
      (LayAngleWobble, m_LayAngleWobble, Clamped(0.0, 1.0).GuardOrDefault()),
      (m_eGridType, Plain<int>(kGrid).AsEnum()))

  // Takes 1 (grid) or 2 (diamond); any other value is ignored.
  void SetGridType(int type) {
    if (type == kGrid || type == kDiamond) m_eGridType = type;
  }
  int GetGridType() const { return m_eGridType; }
};
