// "Kites": kites scattered over the layout square, each a head (a triangle,
// an ellipse, a diamond or a dot) with a wobbly tail of straight segments
// trailing behind it. Heads and tails may reach beyond the square.
#pragma once

#include <limits>

#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CKitesLay : public LayGenBase<CKitesLay, 41> {
 public:
  static constexpr ParamRange<int> kNumKitesRange{1, 20};
  static constexpr ParamRange<int> kNumTailSegsRange{g_KitesMinTailSegs, g_KitesMaxTailSegs};
  static constexpr ParamRange<double> kHeadWidthRange{g_KitesMinHeadWidth, g_KitesMaxHeadWidth};
  static constexpr ParamRange<double> kHeadLengthRange{g_KitesMinHeadLength, g_KitesMaxHeadLength};
  static constexpr ParamRange<double> kTailLengthRange{g_KitesMinTailLength, g_KitesMaxTailLength};
  static constexpr ParamRange<double> kVariationRange{0.0, 0.5};
  static constexpr ParamRange<double> kDegsAngleRange{-180.0, 180.0};
  // Points on the outline of an ellipse head.
  static constexpr unsigned kEllipsePoints = 100;
  // Values from a preset outside these bounds are refused: kite and segment
  // counts that are empty or enormous, sizes of 0 or below (an ellipse head
  // refuses its radius), a variation beyond the settings (sizes of 0 or
  // below once varied) and values too large to be meant.
  static constexpr int kMaxPresetKites = 1000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  // Ten draws for each default kite first, then per kite: position (y, x),
  // four variations, one draw per tail segment.
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumKites, m_iNumKites, kNumKitesRange)
  ZX_CLAMPED_PARAM(NumTailSegs, m_iNumTailSegs, kNumTailSegsRange)
  ZX_CLAMPED_PARAM(HeadWidth, m_HeadWidth, kHeadWidthRange)
  ZX_CLAMPED_PARAM(HeadLength, m_HeadLength, kHeadLengthRange)
  ZX_CLAMPED_PARAM(TailLength, m_TailLength, kTailLengthRange)
  ZX_CLAMPED_PARAM(Variation, m_Variation, kVariationRange)
  ZX_CLAMPED_PARAM_INIT(DegsAngle, m_DegsAngle, kDegsAngleRange, 90.0)
  // Stored as given; a kind above Dot draws no head.
  ZX_PLAIN_PARAM(KiteHead, KiteHead, m_eKiteHead, KH_DIAMOND)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    constexpr double tiny = std::numeric_limits<double>::min();
    f("m_HeadWidth", self.m_HeadWidth, PresetGuardOrDefault(tiny, kMaxPresetValue, kHeadWidthRange.Mid()));
    f("m_iNumKites", self.m_iNumKites, PresetGuardOrDefault(1, kMaxPresetKites, kNumKitesRange.Mid()));
    f("m_HeadLength", self.m_HeadLength, PresetGuardOrDefault(tiny, kMaxPresetValue, kHeadLengthRange.Mid()));
    f("m_TailLength", self.m_TailLength, PresetGuardOrDefault(tiny, kMaxPresetValue, kTailLengthRange.Mid()));
    f("m_Variation", self.m_Variation,
      PresetGuardOrDefault(kVariationRange.min, kVariationRange.max, kVariationRange.Mid()));
    f("m_iNumTailSegs", self.m_iNumTailSegs,
      PresetGuardOrDefault(kNumTailSegsRange.min, kNumTailSegsRange.max, kNumTailSegsRange.Mid()));
    f("m_DegsAngle", self.m_DegsAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, 90.0));
    f("m_eKiteHead", self.m_eKiteHead);
  }
};
