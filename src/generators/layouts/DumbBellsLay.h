// "DumbBells": a dumbbell (a short pole with a circle at each end) at every
// point of a jittered rectangular or diamond lattice, the poles turned by an
// angle with random variation.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CDumbBellsLay : public LayGenBase<CDumbBellsLay, 34>, public LatticeKinds {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: disks of no size would refuse each of their circles with a
  // message shown to the user, and more or larger dumbbells, or wider
  // variations, only multiply the work of a drawing. Randomize draws the
  // pole between the disk's size and the longest pole, so up to the largest
  // disk.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "dumbbell , dumb bell";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (XSpaces, m_iXSpaces, Clamped(2, 10).GuardOrDefault()),
      (YSpaces, m_iYSpaces, Clamped(2, 10).GuardOrDefault()),
      (DiskSize, m_DiskSize, Clamped(0.01, 0.12).GuardOrDefault().WithDrawSlack()),
      (PoleLen, m_PoleLen, Clamped(0.01, 0.1).GuardOrDefault(0.01, 0.12).WithDrawSlack()),
      (LayPosVar, m_LayPosVar, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      // Degrees.
      (LayAngle, m_LayAngle, Clamped(-180.0, 180.0).GuardOrDefault().WithDrawSlack()),
      (LayAngleVar, m_LayAngleVar, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      (m_eGeom, Plain<int>(kDiamond).AsEnum()))

  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGeom, type, "CDumbBellsLay::SetGridType(%d)"); }
  int GetGridType() const { return m_eGeom; }
};
