// "Stick People": a lattice of stick figures, each with a round head, a body,
// two arms, two legs and, for a chosen share of them, a triangular skirt.
// Each figure is drawn in a unit frame with its hip at the origin, then
// scaled, turned and moved onto its lattice point.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CStickPeopleLay : public LayGenBase<CStickPeopleLay, 49>, public LatticeKinds {
 public:
  // Lattice kind 0, the kind a new generator starts with, lays out the
  // chequer as kDiamond does.
  // Values from a preset outside what the dialog and Randomize give are
  // refused: larger lattices, variations outside 0..1 (refused by the
  // variation itself, with a message for every figure), figures and heads
  // outside their ranges (figures far past the picture cost interpretations
  // that draw along a line its whole length), and angles and shares outside
  // theirs. Randomize draws the share of girls up to the top of its range,
  // where a draw can land one rounding step past it: its guard lets such
  // values through.

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The two variations that start at a third.
  static constexpr double kPosVarDefault = 1.0 / 3;
  static constexpr double kSizeVarDefault = 1.0 / 3;

  // In preset order.
  ZX_PARAMS(
      (PosVar, m_PosVar, Clamped(0.0, 1.0).Init(kPosVarDefault).GuardOrDefault()),
      (NumXPeople, m_iNumXPeople, Clamped(1, 10).GuardOrDefault()),
      (SizeVar, m_SizeVar, Clamped(0.0, 1.0).Init(kSizeVarDefault).GuardOrDefault()),
      (NumYPeople, m_iNumYPeople, Clamped(1, 10).GuardOrDefault()),
      // A fraction of 90 degrees either side.
      (AngleVar, m_AngleVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (Size, m_Size, Clamped(0.01, 0.5).GuardOrDefault()),
      // Degrees, counter-clockwise.
      (DegsAngle, m_DegsAngle, Clamped(-180.0, 180.0).GuardOrDefault()),
      (Vivacity, m_Vivacity, Clamped(0.0, 1.0).GuardOrDefault()),
      // Percent.
      (GirlsVsBoysPcent, m_GirlsVsBoysPcent, Clamped(0.0, 100.0).GuardOrDefault().WithDrawSlack()),
      (HeadSize, m_HeadSize, Clamped(0.0, 0.33).GuardOrDefault()),
      (m_eGridType, Plain(0).AsEnum()))

  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGridType, type, "CStickPeopleLay:SetGridType (%d)"); }
  int GetGridType() const { return m_eGridType; }

 private:
  void AddFigure(CTeskLay* form, const CVec& p, double degs) const;
};
