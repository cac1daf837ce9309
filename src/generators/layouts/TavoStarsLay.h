// "Tavo' Stars": a star of straight arms from a centre at each tile of a
// square grid, the centre wobbled within its tile and the arms turned by a
// random start angle.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsTavoStarsLay : public LayGenBase<CAsTavoStarsLay, 33> {
 public:
  static constexpr ParamRange<int> kStarsRange{1, 10};
  static constexpr ParamRange<int> kNumArmsRange{1, 12};
  // A fraction of half the tile's diagonal.
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 1.0};
  // In percent of the unit square.
  static constexpr ParamRange<double> kArmLenPcentRange{1.0, 25.0};
  // Values from a preset outside these bounds are refused: grids that would
  // be empty or enormous, arm counts that would make an enormous form, and
  // sizes too large to be meant. No arms at all leaves the form empty.
  static constexpr int kMaxPresetStars = 100;
  static constexpr int kMaxPresetArms = 100;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "stars , Tavo' , Tavo , stellar , christmas";

  void Randomize() override;
  // Four draws per star: the centre's wobble (x, y, z), then the start angle.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(HStars, m_iHStars, kStarsRange)
  ZX_CLAMPED_PARAM(VStars, m_iVStars, kStarsRange)
  ZX_CLAMPED_PARAM(NumArms, m_iNumArms, kNumArmsRange)
  ZX_CLAMPED_PARAM(LayWobble, m_LayWobble, kLayWobbleRange)
  ZX_CLAMPED_PARAM(ArmLenPcent, m_ArmLenPcent, kArmLenPcentRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iHStars", self.m_iHStars, PresetGuardOrDefault(1, kMaxPresetStars, kStarsRange.Mid()));
    f("m_iVStars", self.m_iVStars, PresetGuardOrDefault(1, kMaxPresetStars, kStarsRange.Mid()));
    f("m_iNumArms", self.m_iNumArms, PresetGuardOrDefault(0, kMaxPresetArms, kNumArmsRange.Mid()));
    f("m_LayWobble", self.m_LayWobble, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayWobbleRange.Mid()));
    f("m_ArmLenPcent", self.m_ArmLenPcent,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kArmLenPcentRange.Mid()));
  }
};
