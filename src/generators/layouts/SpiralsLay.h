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
  static constexpr ParamRange<int> kNumSegmentsRange{2, 20};
  static constexpr ParamRange<double> kLayVariabilityRange{0.0, 0.5};
  static constexpr ParamRange<double> kRadiusRange{0.05, 0.35};
  static constexpr ParamRange<double> kTurnsRange{0.25, 5.0};
  // Lattice kinds other than kGrid and kDiamond (Randomize makes 0) lay out
  // the chequer.
  // Values from a preset outside these bounds are refused: lattices and
  // spirals too large to be meant, and a variability the variation of the
  // turning would refuse (with a message) for every spiral.
  static constexpr int kMaxPresetSpirals = 20;
  static constexpr int kMaxPresetSegments = 200;
  static constexpr double kMaxPresetVariability = 1.0;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "spiral , spirals ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumHSpirals, m_iNumHSpirals, kNumSpiralsRange)
  ZX_CLAMPED_PARAM(NumVSpirals, m_iNumVSpirals, kNumSpiralsRange)
  ZX_CLAMPED_PARAM(NumSegments, m_iNumSegments, kNumSegmentsRange)
  ZX_CLAMPED_PARAM(LayVariability, m_LayVariability, kLayVariabilityRange)
  ZX_CLAMPED_PARAM(Radius, m_Radius, kRadiusRange)
  ZX_CLAMPED_PARAM(Turns, m_Turns, kTurnsRange)
  // Stored as given; a value other than clockwise and anti-clockwise turns
  // each spiral either way at random.
  ZX_PLAIN_PARAM(SpiralDir, ClockDir, m_eSpiralDir, CD_CLOCKWISE)
  // Takes 1 (grid) or 2 (diamond); any other value is logged and the old one
  // kept.
  void SetGridType(int type) { SetLatticeKind(m_eGrid, type, "SGT:SetGridType (%d)"); }
  int GetGridType() const { return m_eGrid; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumHSpirals", self.m_iNumHSpirals, PresetGuardOrDefault(1, kMaxPresetSpirals, kNumSpiralsRange.Mid()));
    f("m_iNumVSpirals", self.m_iNumVSpirals, PresetGuardOrDefault(1, kMaxPresetSpirals, kNumSpiralsRange.Mid()));
    f("m_iNumSegments", self.m_iNumSegments, PresetGuardOrDefault(1, kMaxPresetSegments, kNumSegmentsRange.Mid()));
    f("m_LayVariability", self.m_LayVariability,
      PresetGuardOrDefault(0.0, kMaxPresetVariability, kLayVariabilityRange.Mid()));
    f("m_Radius", self.m_Radius, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kRadiusRange.Mid()));
    f("m_Turns", self.m_Turns, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kTurnsRange.Mid()));
    f("m_eSpiralDir", self.m_eSpiralDir);
    f("m_eGrid", self.m_eGrid, kPresetAsEnum);
  }

 private:
  void AddSpiral(CTeskLay* form, const CVec& centre, double factor) const;

  int m_eGrid = kGrid;
};
