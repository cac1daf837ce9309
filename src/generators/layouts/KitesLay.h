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

  void SetNumKites(int n) { SetClamped(m_iNumKites, n, kNumKitesRange); }
  void SetNumTailSegs(int n) { SetClamped(m_iNumTailSegs, n, kNumTailSegsRange); }
  void SetHeadWidth(double w) { SetClamped(m_HeadWidth, w, kHeadWidthRange); }
  void SetHeadLength(double l) { SetClamped(m_HeadLength, l, kHeadLengthRange); }
  void SetTailLength(double l) { SetClamped(m_TailLength, l, kTailLengthRange); }
  void SetVariation(double v) { SetClamped(m_Variation, v, kVariationRange); }
  void SetDegsAngle(double a) { SetClamped(m_DegsAngle, a, kDegsAngleRange); }
  // Stored as given; a kind above Dot draws no head.
  void SetKiteHead(KiteHead h) { m_eKiteHead = h; }
  int GetNumKites() const { return m_iNumKites; }
  int GetNumTailSegs() const { return m_iNumTailSegs; }
  double GetHeadWidth() const { return m_HeadWidth; }
  double GetHeadLength() const { return m_HeadLength; }
  double GetTailLength() const { return m_TailLength; }
  double GetVariation() const { return m_Variation; }
  double GetDegsAngle() const { return m_DegsAngle; }
  KiteHead GetKiteHead() const { return m_eKiteHead; }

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

 private:
  int m_iNumKites = kNumKitesRange.Mid();
  int m_iNumTailSegs = kNumTailSegsRange.Mid();
  double m_HeadWidth = kHeadWidthRange.Mid();
  double m_HeadLength = kHeadLengthRange.Mid();
  double m_TailLength = kTailLengthRange.Mid();
  double m_Variation = kVariationRange.Mid();
  double m_DegsAngle = 90.0;
  KiteHead m_eKiteHead = KH_DIAMOND;
};
