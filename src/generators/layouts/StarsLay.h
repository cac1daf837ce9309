// "Stars": a pointed star, a closed outline of alternating inner and outer
// corners, at each position of a jittered square or diamond lattice, with
// random variation of its size and turn.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsStarsLay : public LayGenBase<CAsStarsLay, 26> {
 public:
  static constexpr ParamRange<int> kNumPointsRange{3, 8};
  static constexpr ParamRange<double> kInnerRadRange{0.001, 0.1};
  static constexpr ParamRange<double> kOuterRadRange{0.002, 0.15};
  static constexpr ParamRange<double> kLaySizeVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kLayPosVarRange{0.0, 0.75};
  static constexpr ParamRange<double> kLayAngleVarRange{0.0, 1.0};
  // Radians; the settings dialog shows 0 to 90 degrees.
  static constexpr ParamRange<double> kLayAngleRange{0.0, g_Pi / 2};
  static constexpr ParamRange<int> kNumStarsRange{2, 8};
  // 1 is the square lattice; every other value the diamond.
  static constexpr int kSquareGrid = 1;
  static constexpr int kDiamondGrid = 2;
  // What Randomize stores for the diamond lattice.
  static constexpr int kRandomDiamondGrid = 0;
  // Values from a preset outside these bounds are refused: fewer than two
  // points (an outline of under three corners, or a division by zero) or so
  // many that the outline is refused, lattices that would be empty or
  // enormous, variations outside 0..1 (each star would log a refusal) and
  // sizes too large to be meant.
  static constexpr int kMinPresetPoints = 2;
  static constexpr int kMaxPresetPoints = 1000;
  static constexpr int kMaxPresetStars = 100;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords =
      "stellar , stars , astrological , astronomy , astronomical , astrology, night sky, night";

  void Randomize() override;
  // The lattice's draws, then three per star. False when the drawing was
  // stopped: the stars added so far stay.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumPoints, m_iNumPoints, kNumPointsRange)
  // The inner radius may exceed the outer one; each star swaps them.
  ZX_CLAMPED_PARAM(InnerRad, m_InnerRad, kInnerRadRange)
  ZX_CLAMPED_PARAM(OuterRad, m_OuterRad, kOuterRadRange)
  ZX_CLAMPED_PARAM(LaySizeVar, m_LaySizeVar, kLaySizeVarRange)
  ZX_CLAMPED_PARAM(LayPosVar, m_LayPosVar, kLayPosVarRange)
  ZX_CLAMPED_PARAM_INIT(LayAngleVar, m_LayAngleVar, kLayAngleVarRange, 0.0)
  // Radians.
  ZX_CLAMPED_PARAM_INIT(LayAngle, m_LayAngle, kLayAngleRange, 0.0)
  ZX_CLAMPED_PARAM(NumXStars, m_iNumXStars, kNumStarsRange)
  ZX_CLAMPED_PARAM(NumYStars, m_iNumYStars, kNumStarsRange)
  // 1 stays 1; every other value becomes 2.
  void SetGridType(int t) { m_eGridType = t == kSquareGrid ? kSquareGrid : kDiamondGrid; }
  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumPoints", self.m_iNumPoints,
      PresetGuardOrDefault(kMinPresetPoints, kMaxPresetPoints, kNumPointsRange.Mid()));
    f("m_InnerRad", self.m_InnerRad, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kInnerRadRange.Mid()));
    f("m_OuterRad", self.m_OuterRad, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kOuterRadRange.Mid()));
    f("m_LaySizeVar", self.m_LaySizeVar, PresetGuardOrDefault(0.0, 1.0, kLaySizeVarRange.Mid()));
    f("m_LayPosVar", self.m_LayPosVar, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayPosVarRange.Mid()));
    f("m_LayAngleVar", self.m_LayAngleVar, PresetGuardOrDefault(0.0, 1.0, 0.0));
    f("m_LayAngle", self.m_LayAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, 0.0));
    f("m_iNumXStars", self.m_iNumXStars, PresetGuardOrDefault(1, kMaxPresetStars, kNumStarsRange.Mid()));
    f("m_iNumYStars", self.m_iNumYStars, PresetGuardOrDefault(1, kMaxPresetStars, kNumStarsRange.Mid()));
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
  }

 private:
  // One star about the centre: three draws.
  void AddStar(CTeskLay* form, const CVec& centre) const;

  int m_eGridType = kSquareGrid;
};
