// "Stick Flowers": a lattice of flowers as a child draws them. Each flower is
// a straight stick from its lattice point, a ring of dots around the stick's
// tip and a ring of round petals that all touch the tip.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CStickFlowersLay : public LayGenBase<CStickFlowersLay, 40> {
 public:
  static constexpr ParamRange<int> kLayNumDotsRange{0, 12};
  static constexpr ParamRange<int> kLayNumDisksRange{0, 12};
  static constexpr ParamRange<int> kLayNumHorizRange{1, 12};
  static constexpr ParamRange<int> kLayNumVertiRange{1, 12};
  static constexpr ParamRange<double> kStickLenRange{0.0, 0.2};
  static constexpr ParamRange<double> kStickLenVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kStickAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kStickAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kStickDiskRadRange{0.0001, 0.05};
  static constexpr ParamRange<double> kStickDiskRadVarRange{0.0, 1.0};
  // The lattices: cell centres, or the chequer of a doubled lattice.
  static constexpr int kGrid = 1;
  static constexpr int kDiamond = 2;
  // Values from a preset outside these bounds are refused: lattices that
  // would be empty or enormous, rings of more dots or petals than can be
  // told apart, petals of no size (each would be refused with a message
  // shown to the user), variations outside 0..1 (refused by the variation
  // itself, with a message for every flower), and lengths and angles too
  // large to be meant.
  static constexpr int kMaxPresetLattice = 50;
  static constexpr int kMaxPresetRing = 50;
  static constexpr double kMinPresetDiskRad = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = " floral, simple, flower, flowers, children, plant, plants, organic, natural, ";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  void SetLayNumDots(int n) { SetClamped(m_iLayNumDots, n, kLayNumDotsRange); }
  void SetLayNumDisks(int n) { SetClamped(m_iLayNumDisks, n, kLayNumDisksRange); }
  void SetLayNumHoriz(int n) { SetClamped(m_iLayNumHoriz, n, kLayNumHorizRange); }
  void SetLayNumVerti(int n) { SetClamped(m_iLayNumVerti, n, kLayNumVertiRange); }
  void SetStickLen(double l) { SetClamped(m_StickLen, l, kStickLenRange); }
  void SetStickLenVar(double v) { SetClamped(m_StickLenVar, v, kStickLenVarRange); }
  // Degrees from upright, counter-clockwise.
  void SetStickAngle(double a) { SetClamped(m_StickAngle, a, kStickAngleRange); }
  // A fraction of a quarter turn either side.
  void SetStickAngleVar(double v) { SetClamped(m_StickAngleVar, v, kStickAngleVarRange); }
  void SetStickDiskRad(double r) { SetClamped(m_StickDiskRad, r, kStickDiskRadRange); }
  void SetStickDiskRadVar(double v) { SetClamped(m_StickDiskRadVar, v, kStickDiskRadVarRange); }
  // Stored as given: a type other than 1 or 2 makes LayOut fail.
  void SetGridType(int type) { m_eGridType = type; }
  int GetLayNumDots() const { return m_iLayNumDots; }
  int GetLayNumDisks() const { return m_iLayNumDisks; }
  int GetLayNumHoriz() const { return m_iLayNumHoriz; }
  int GetLayNumVerti() const { return m_iLayNumVerti; }
  double GetStickLen() const { return m_StickLen; }
  double GetStickLenVar() const { return m_StickLenVar; }
  double GetStickAngle() const { return m_StickAngle; }
  double GetStickAngleVar() const { return m_StickAngleVar; }
  double GetStickDiskRad() const { return m_StickDiskRad; }
  double GetStickDiskRadVar() const { return m_StickDiskRadVar; }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_StickLen", self.m_StickLen, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kStickLenRange.Mid()));
    f("m_iLayNumDots", self.m_iLayNumDots, PresetGuardOrDefault(0, kMaxPresetRing, kLayNumDotsRange.Mid()));
    f("m_iLayNumHoriz", self.m_iLayNumHoriz, PresetGuardOrDefault(1, kMaxPresetLattice, kLayNumHorizRange.Mid()));
    f("m_iLayNumVerti", self.m_iLayNumVerti, PresetGuardOrDefault(1, kMaxPresetLattice, kLayNumVertiRange.Mid()));
    f("m_StickLenVar", self.m_StickLenVar,
      PresetGuardOrDefault(kStickLenVarRange.min, kStickLenVarRange.max, kStickLenVarRange.Mid()));
    f("m_iLayNumDisks", self.m_iLayNumDisks, PresetGuardOrDefault(0, kMaxPresetRing, kLayNumDisksRange.Mid()));
    f("m_StickAngle", self.m_StickAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kStickAngleRange.Mid()));
    f("m_StickAngleVar", self.m_StickAngleVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kStickAngleVarRange.Mid()));
    f("m_StickDiskRad", self.m_StickDiskRad,
      PresetGuardOrDefault(kMinPresetDiskRad, kMaxPresetValue, kStickDiskRadRange.Mid()));
    f("m_StickDiskRadVar", self.m_StickDiskRadVar,
      PresetGuardOrDefault(kStickDiskRadVarRange.min, kStickDiskRadVarRange.max, kStickDiskRadVarRange.Mid()));
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  void AddFlower(CTeskLay* form, const CVec& p) const;

  int m_iLayNumDots = kLayNumDotsRange.Mid();
  int m_iLayNumDisks = kLayNumDisksRange.Mid();
  int m_iLayNumHoriz = kLayNumHorizRange.Mid();
  int m_iLayNumVerti = kLayNumVertiRange.Mid();
  double m_StickLen = kStickLenRange.Mid();
  double m_StickLenVar = kStickLenVarRange.Mid();
  double m_StickAngle = kStickAngleRange.Mid();
  double m_StickAngleVar = kStickAngleVarRange.Mid();
  double m_StickDiskRad = kStickDiskRadRange.Mid();
  double m_StickDiskRadVar = kStickDiskRadVarRange.Mid();
  int m_eGridType = kGrid;
};
