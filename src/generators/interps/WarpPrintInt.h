// "Warp Print": imitates a woven or warp-printed fabric. Every primitive
// becomes a dense row or grid of short parallel strokes ("threads"), all
// vertical or all horizontal, whose lengths vary at random: lines, outlines
// and ellipses get a row of threads along them, closed shapes a grid of
// threads clipped to the shape, a point one thread. The threads alternate
// between two colours or are graded between them.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsWarpPrintInt : public IntGenBase<CAsWarpPrintInt, 19> {
 public:
  // The most threads one run or one fill grid is given: far beyond any form
  // that fits a picture (a run 11000 layout units long at the thinnest
  // threads), so only forms blown up past all reason meet it.
  static constexpr unsigned kMaxThreads = 1u << 24;

  // Colour parts.
  enum : unsigned { kLineCol1 = 1, kLineCol2, kFillCol1, kFillCol2 };

  static constexpr const char* kKeywords = "warp print , warp , weft , print , traditional ";
  static const DrawCallbacks kCallbacks;

  CAsWarpPrintInt();

  void Randomize() override;

  // Width and length in hundredths of a layout unit. What a preset may give:
  // the thread width spaces the threads and the length the rows of a fill,
  // so both divide a run's length into its thread count: a value below the
  // setter's least (0 would be endless threads) or past what the dialog and
  // Randomize give, or not a number, takes the default. A length variation
  // outside 0..1, which the variation itself would refuse, and a direction
  // or colouring that no choice gives take the default too.
  ZX_PARAMS(
      (IntLineWidth, m_IntLineWidth, Clamped(0.1, 1.0).GuardOrDefault().WithDrawSlack()),
      (IntLineLength, m_IntLineLength, Clamped(1.0, 25.0).GuardOrDefault().WithDrawSlack()),
      (IntLineLengthVar, m_IntLineLengthVar, Clamped(0.0, 1.0).GuardOrDefault()),
      // Stored as the settings dialog gives them.
      (WarpDir, m_eWarpDir, Plain(HV_VERTICAL).GuardOrDefault(HV_HORIZONTAL, HV_VERTICAL)),
      (WarpCol, m_eWarpCol, Plain(WC_GRADED).GuardOrDefault(WC_ALTERNATE, WC_GRADED)))

  // The number of threads along a run of this length (across the threads
  // for a line): two thirds of a thread width apart, so that they overlap.
  unsigned ThreadCount(double runLength) const;
};

// The Filler covers a closed shape with a grid of threads; the Outliner,
// the Liner and the Ellipser lay a row of threads along their primitive; the
// Pointer draws one thread.
DrawPrimCallback CAsWarpPrintIntOutliner, CAsWarpPrintIntFiller, CAsWarpPrintIntLiner, CAsWarpPrintIntPointer,
                 CAsWarpPrintIntEllipser;
