// "Stick People": a lattice of stick figures, each with a round head, a body,
// two arms, two legs and, for a chosen share of them, a triangular skirt.
// Each figure is drawn in a unit frame with its hip at the origin, then
// scaled, turned and moved onto its lattice point.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CStickPeopleLay : public LayGenBase<CStickPeopleLay, 49>, public LatticeKinds {
 public:
  static constexpr ParamRange<int> kNumXPeopleRange{1, 10};
  static constexpr ParamRange<int> kNumYPeopleRange{1, 10};
  static constexpr ParamRange<double> kPosVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kSizeVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kSizeRange{0.01, 0.5};
  static constexpr ParamRange<double> kDegsAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kVivacityRange{0.0, 1.0};
  static constexpr ParamRange<double> kGirlsVsBoysPcentRange{0.0, 100.0};
  static constexpr ParamRange<double> kHeadSizeRange{0.0, 0.33};
  // Lattice kind 0, the kind a new generator starts with, lays out the
  // chequer as kDiamond does.
  // Values from a preset outside these bounds are refused: lattices that
  // would be empty or enormous, variations outside 0..1 (refused by the
  // variation itself, with a message for every figure), and sizes, angles
  // and shares too large to be meant.
  static constexpr int kMaxPresetLattice = 50;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumXPeople, m_iNumXPeople, kNumXPeopleRange)
  ZX_CLAMPED_PARAM(NumYPeople, m_iNumYPeople, kNumYPeopleRange)
  ZX_CLAMPED_PARAM_INIT(PosVar, m_PosVar, kPosVarRange, kPosVarDefault)
  ZX_CLAMPED_PARAM_INIT(SizeVar, m_SizeVar, kSizeVarRange, kSizeVarDefault)
  // A fraction of 90 degrees either side.
  ZX_CLAMPED_PARAM(AngleVar, m_AngleVar, kAngleVarRange)
  ZX_CLAMPED_PARAM(Size, m_Size, kSizeRange)
  // Degrees, counter-clockwise.
  ZX_CLAMPED_PARAM(DegsAngle, m_DegsAngle, kDegsAngleRange)
  ZX_CLAMPED_PARAM(Vivacity, m_Vivacity, kVivacityRange)
  // Percent.
  ZX_CLAMPED_PARAM(GirlsVsBoysPcent, m_GirlsVsBoysPcent, kGirlsVsBoysPcentRange)
  ZX_CLAMPED_PARAM(HeadSize, m_HeadSize, kHeadSizeRange)
  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGridType, type, "CStickPeopleLay:SetGridType (%d)"); }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_PosVar", self.m_PosVar, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kPosVarDefault));
    f("m_iNumXPeople", self.m_iNumXPeople, PresetGuardOrDefault(1, kMaxPresetLattice, kNumXPeopleRange.Mid()));
    f("m_SizeVar", self.m_SizeVar, PresetGuardOrDefault(kSizeVarRange.min, kSizeVarRange.max, kSizeVarDefault));
    f("m_iNumYPeople", self.m_iNumYPeople, PresetGuardOrDefault(1, kMaxPresetLattice, kNumYPeopleRange.Mid()));
    f("m_AngleVar", self.m_AngleVar, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kAngleVarRange.Mid()));
    f("m_Size", self.m_Size, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kSizeRange.Mid()));
    f("m_DegsAngle", self.m_DegsAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kDegsAngleRange.Mid()));
    f("m_Vivacity", self.m_Vivacity,
      PresetGuardOrDefault(kVivacityRange.min, kVivacityRange.max, kVivacityRange.Mid()));
    f("m_GirlsVsBoysPcent", self.m_GirlsVsBoysPcent,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kGirlsVsBoysPcentRange.Mid()));
    f("m_HeadSize", self.m_HeadSize, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kHeadSizeRange.Mid()));
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  // The two variations that start at a third.
  static constexpr double kPosVarDefault = 1.0 / 3;
  static constexpr double kSizeVarDefault = 1.0 / 3;

  void AddFigure(CTeskLay* form, const CVec& p, double degs) const;

  int m_eGridType = 0;
};
