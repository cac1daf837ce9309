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
  // would make an empty lattice, more or larger shapes than the dialog and
  // Randomize give (they only multiply the work of the interpretations that
  // draw along an outline), variations the random variation refuses and
  // angles past a half turn either way.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumX, m_iNumX, Clamped(kNumRange).GuardOrDefault()),
      (NumY, m_iNumY, Clamped(kNumRange).GuardOrDefault()),
      (LaySize, m_LaySize, Clamped(0.05, 0.25).GuardOrDefault().WithDrawSlack()),
      (LaySizeWobble, m_LaySizeWobble, Clamped(0.0, 1.0).GuardOrDefault()),
      // Radians.
      (LayAngle, m_LayAngle, Clamped<double>(-g_Pi, g_Pi).Init(0.0).GuardOrDefault().WithDrawSlack()),
      (LayAngleWobble, m_LayAngleWobble, Clamped(0.0, 1.0).GuardOrDefault()),
      (m_eGridType, Plain<int>(kGrid).AsEnum()))

  // Takes 1 (grid) or 2 (diamond); any other value is ignored.
  void SetGridType(int type) {
    if (type == kGrid || type == kDiamond) m_eGridType = type;
  }
  int GetGridType() const { return m_eGridType; }
};
