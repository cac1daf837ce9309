// "Warp Print": imitates a woven or warp-printed fabric. Every primitive
// becomes a dense row or grid of short parallel strokes ("threads"), all
// vertical or all horizontal, whose lengths vary at random: lines, outlines
// and ellipses get a row of threads along them, closed shapes a grid of
// threads clipped to the shape, a point one thread. The threads alternate
// between two colours or are graded between them.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CAsWarpPrintInt : public IntGenBase<CAsWarpPrintInt, 19> {
 public:
  // Width and length in hundredths of a layout unit.
  static constexpr ParamRange<double> kIntLineWidthRange{0.1, 1.0};
  static constexpr ParamRange<double> kIntLineLengthRange{1.0, 25.0};
  static constexpr ParamRange<double> kIntLineLengthVarRange{0.0, 1.0};
  // What a preset may give. The thread width spaces the threads and the
  // length the rows of a fill, so both divide a run's length into its thread
  // count: a value below the setter's least (0 would be endless threads) or
  // past a layout unit, or not a number, takes the default. The length
  // variation needs no guard: one outside 0..1 is refused when drawing.
  static constexpr PresetGuard<double> kIntLineWidthGuard =
      PresetGuardOrDefault(kIntLineWidthRange.min, 100.0, kIntLineWidthRange.Mid());
  static constexpr PresetGuard<double> kIntLineLengthGuard =
      PresetGuardOrDefault(kIntLineLengthRange.min, 100.0, kIntLineLengthRange.Mid());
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

  ZX_CLAMPED_PARAM(IntLineWidth, m_IntLineWidth, kIntLineWidthRange)
  ZX_CLAMPED_PARAM(IntLineLength, m_IntLineLength, kIntLineLengthRange)
  ZX_CLAMPED_PARAM(IntLineLengthVar, m_IntLineLengthVar, kIntLineLengthVarRange)
  // Stored unchecked, as the settings dialog gives them. Any direction but
  // "Horizontal" draws vertical threads; any colouring but "Alternate" grades.
  ZX_PLAIN_PARAM(WarpDir, HorVer, m_eWarpDir, HV_VERTICAL)
  ZX_PLAIN_PARAM(WarpCol, WarpCol, m_eWarpCol, WC_GRADED)

  // The number of threads along a run of this length (across the threads
  // for a line): two thirds of a thread width apart, so that they overlap.
  unsigned ThreadCount(double runLength) const;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_IntLineWidth", self.m_IntLineWidth, kIntLineWidthGuard);
    f("m_IntLineLength", self.m_IntLineLength, kIntLineLengthGuard);
    f("m_IntLineLengthVar", self.m_IntLineLengthVar);
    f("m_eWarpDir", self.m_eWarpDir);
    f("m_eWarpCol", self.m_eWarpCol);
  }
};

// The Filler covers a closed shape with a grid of threads; the Outliner,
// the Liner and the Ellipser lay a row of threads along their primitive; the
// Pointer draws one thread.
DrawPrimCallback CAsWarpPrintIntOutliner, CAsWarpPrintIntFiller, CAsWarpPrintIntLiner, CAsWarpPrintIntPointer,
                 CAsWarpPrintIntEllipser;
