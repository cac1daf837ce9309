// "Wallpaper": one small motif (a line, a row of dots, an ellipse, a diamond,
// a rectangle or a cross) repeated on a brick-like lattice, every odd row
// shifted by half a column and each item moved a little at random. Shifted
// rows are not cut at the right edge: they end half a column beyond it.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CWallpaperLay : public LayGenBase<CWallpaperLay, 44> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused (with one rounding step of slack for a draw at a range's top):
  // counts outside the dialog's, item sizes of 0 or below (an ellipse item
  // would be refused with a message shown to the user), and larger sizes and
  // jitters, which cost a drawing far more.
  // The points of a row of dots, from the bottom of the item to its top.
  static constexpr int kNumDots = 7;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (ItemLength, m_ItemLength, Clamped(0.1, 2.0).GuardOrDefault().WithDrawSlack()),
      (ItemWidth, m_ItemWidth, Clamped(0.05, 0.5).GuardOrDefault().WithDrawSlack()),
      // The counts default to 10, the midpoint made even.
      (NumHItems, m_iNumHItems, Clamped(2, 20).Init(10).GuardOrDefault()),
      (Variability, m_Variability, Clamped(0.0, 0.25).GuardOrDefault().WithDrawSlack()),
      (NumVItems, m_iNumVItems, Clamped(2, 20).Init(10).GuardOrDefault()),
      // Stored as given; an item type above 5 lays out nothing.
      (ItemType, m_eItemType, Plain(WP_LINE).GuardOrDefault(WP_LINE, WP_CROSS)))
};
