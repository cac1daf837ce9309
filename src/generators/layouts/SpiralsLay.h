// "Spirals": a lattice of Archimedean spirals, each a chain of straight
// segments growing outwards from its lattice point, turning clockwise,
// anti-clockwise or either way at random.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsSpiralsLay : public LayGenBase<CAsSpiralsLay, 24>, public LatticeKinds {
 public:
  static constexpr ParamRange<int> kNumSpiralsRange{1, 5};
  // Lattice kinds other than kGrid and kDiamond (Randomize makes 0) lay out
  // the chequer.
  // Values from a preset outside what the dialog and Randomize give are
  // refused: fewer or more spirals or segments (a spiral of one segment has
  // no line to draw), a variability past its range, and radii and turns
  // outside their ranges (spirals far past the picture, or wound many times,
  // cost interpretations that draw along each segment its whole length).

  static constexpr const char* kKeywords = "spiral , spirals ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumHSpirals, m_iNumHSpirals, Clamped(kNumSpiralsRange).GuardOrDefault()),
      (NumVSpirals, m_iNumVSpirals, Clamped(kNumSpiralsRange).GuardOrDefault()),
      (NumSegments, m_iNumSegments, Clamped(2, 20).GuardOrDefault()),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault()),
      (Radius, m_Radius, Clamped(0.05, 0.35).GuardOrDefault()),
      (Turns, m_Turns, Clamped(0.25, 5.0).GuardOrDefault()),
      // Stored as given; a value other than clockwise and anti-clockwise turns
      // each spiral either way at random.
      (SpiralDir, m_eSpiralDir, Plain(CD_CLOCKWISE)),
      (m_eGrid, Plain<int>(kGrid).AsEnum()))

  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGrid, type, "SGT:SetGridType (%d)"); }
  int GetGridType() const { return m_eGrid; }

 private:
  void AddSpiral(CTeskLay* form, const CVec& centre, double factor) const;
};
