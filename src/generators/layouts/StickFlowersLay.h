// "Stick Flowers": a lattice of flowers as a child draws them. Each flower is
// a straight stick from its lattice point, a ring of dots around the stick's
// tip and a ring of round petals that all touch the tip.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CStickFlowersLay : public LayGenBase<CStickFlowersLay, 40>, public LatticeKinds {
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

  ZX_CLAMPED_PARAM(LayNumDots, m_iLayNumDots, kLayNumDotsRange)
  ZX_CLAMPED_PARAM(LayNumDisks, m_iLayNumDisks, kLayNumDisksRange)
  ZX_CLAMPED_PARAM(LayNumHoriz, m_iLayNumHoriz, kLayNumHorizRange)
  ZX_CLAMPED_PARAM(LayNumVerti, m_iLayNumVerti, kLayNumVertiRange)
  ZX_CLAMPED_PARAM(StickLen, m_StickLen, kStickLenRange)
  ZX_CLAMPED_PARAM(StickLenVar, m_StickLenVar, kStickLenVarRange)
  // Degrees from upright, counter-clockwise.
  ZX_CLAMPED_PARAM(StickAngle, m_StickAngle, kStickAngleRange)
  // A fraction of a quarter turn either side.
  ZX_CLAMPED_PARAM(StickAngleVar, m_StickAngleVar, kStickAngleVarRange)
  ZX_CLAMPED_PARAM(StickDiskRad, m_StickDiskRad, kStickDiskRadRange)
  ZX_CLAMPED_PARAM(StickDiskRadVar, m_StickDiskRadVar, kStickDiskRadVarRange)
  // Stored as given: a type other than 1 or 2 makes LayOut fail.
  ZX_PLAIN_PARAM(GridType, int, m_eGridType, kGrid)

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
};
