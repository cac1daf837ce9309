// "A B Check Grid": one of two kinds of item, A or B, in alternate tiles of a
// grid, like the two colours of a chequerboard. The form makes no draws.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CVec;

class CABCheckLay : public LayGenBase<CABCheckLay, 38> {
 public:
  static constexpr ParamRange<int> kNumTilesRange{2, 8};
  static constexpr ParamRange<double> kSizeRange{0.01, 2.0};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetTiles = 100;

  static constexpr const char* kKeywords = " check, chequer, geometric, grid ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumXTiles, m_iNumXTiles, kNumTilesRange)
  ZX_CLAMPED_PARAM(NumYTiles, m_iNumYTiles, kNumTilesRange)
  ZX_PLAIN_PARAM(AShape, ABShape, m_eAShape, AB_POINT)
  ZX_PLAIN_PARAM(BShape, ABShape, m_eBShape, AB_SQUARE)
  ZX_CLAMPED_PARAM(ASize, m_ASize, kSizeRange)
  ZX_CLAMPED_PARAM(BSize, m_BSize, kSizeRange)
  // Degrees, stored as given.
  ZX_PLAIN_PARAM(ADegsAngle, double, m_ADegsAngle, 0.0)
  ZX_PLAIN_PARAM(BDegsAngle, double, m_BDegsAngle, 0.0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXTiles", self.m_iNumXTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumTilesRange.Mid()));
    f("m_iNumYTiles", self.m_iNumYTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumTilesRange.Mid()));
    f("m_eAShape", self.m_eAShape);
    f("m_eBShape", self.m_eBShape);
    f("m_ASize", self.m_ASize);
    f("m_BSize", self.m_BSize);
    f("m_ADegsAngle", self.m_ADegsAngle);
    f("m_BDegsAngle", self.m_BDegsAngle);
  }

 private:
  // One item of the kind at the centre, its size vector and angle (degrees).
  static void AddItem(CTeskLay* form, ABShape kind, const CVec& centre, const CVec& size, double degs);
};
