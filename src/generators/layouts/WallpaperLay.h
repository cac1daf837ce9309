// "Wallpaper": one small motif (a line, a row of dots, an ellipse, a diamond,
// a rectangle or a cross) repeated on a brick-like lattice, every odd row
// shifted by half a column and each item moved a little at random. Shifted
// rows are not cut at the right edge: they end half a column beyond it.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CWallpaperLay : public LayGenBase<CWallpaperLay, 44> {
 public:
  static constexpr ParamRange<int> kNumHItemsRange{2, 20};
  static constexpr ParamRange<int> kNumVItemsRange{2, 20};
  static constexpr ParamRange<double> kItemLengthRange{0.1, 2.0};
  static constexpr ParamRange<double> kItemWidthRange{0.05, 0.5};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 0.25};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous pattern, item sizes of 0 or below (an
  // ellipse item would be refused with a message shown to the user), and
  // sizes and jitters too large to be meant.
  static constexpr int kMaxPresetCount = 100;
  static constexpr double kMinPresetItemSize = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;
  // The points of a row of dots, from the bottom of the item to its top.
  static constexpr int kNumDots = 7;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The counts default to the midpoint made even.
  ZX_CLAMPED_PARAM_INIT(NumHItems, m_iNumHItems, kNumHItemsRange, kNumHItemsRange.Mid() & ~1)
  ZX_CLAMPED_PARAM_INIT(NumVItems, m_iNumVItems, kNumVItemsRange, kNumVItemsRange.Mid() & ~1)
  ZX_CLAMPED_PARAM(ItemLength, m_ItemLength, kItemLengthRange)
  ZX_CLAMPED_PARAM(ItemWidth, m_ItemWidth, kItemWidthRange)
  ZX_CLAMPED_PARAM(Variability, m_Variability, kVariabilityRange)
  // Stored as given; an item type above 5 lays out nothing.
  ZX_PLAIN_PARAM(ItemType, WpItem, m_eItemType, WP_LINE)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_ItemLength", self.m_ItemLength,
      PresetGuardOrDefault(kMinPresetItemSize, kMaxPresetValue, kItemLengthRange.Mid()));
    f("m_ItemWidth", self.m_ItemWidth,
      PresetGuardOrDefault(kMinPresetItemSize, kMaxPresetValue, kItemWidthRange.Mid()));
    f("m_iNumHItems", self.m_iNumHItems, PresetGuardOrDefault(1, kMaxPresetCount, kNumHItemsRange.Mid() & ~1));
    f("m_Variability", self.m_Variability,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kVariabilityRange.Mid()));
    f("m_iNumVItems", self.m_iNumVItems, PresetGuardOrDefault(1, kMaxPresetCount, kNumVItemsRange.Mid() & ~1));
    f("m_eItemType", self.m_eItemType);
  }
};
