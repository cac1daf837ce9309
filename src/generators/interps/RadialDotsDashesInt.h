// "Radial Dots And Lines": lines, closed outlines and ellipses are decorated
// with rows of small dots and short dashes set beside them. Along a line the
// elements stand off to one or both sides by a distance that swells towards
// the line's middle; around an outline or an ellipse they stand off by a
// distance that rises and falls once around the shape. Closed shapes and
// ellipses can also be filled with a radial gradient; points become dots.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CRadialDotsDashesInt : public IntGenBase<CRadialDotsDashesInt, 41> {
 public:
  static constexpr ParamRange<unsigned> kDecorationFreqRange{1, 100};
  static constexpr ParamRange<double> kDotSizeRange{0.0, 0.05};
  static constexpr ParamRange<double> kLineWidthRange{0.0, 0.02};
  static constexpr ParamRange<double> kOffsetDeltaRange{0.0, 0.1};
  static constexpr ParamRange<double> kTraceDistanceRange{0.0, 0.2};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 0.5};
  // What a preset may give. The frequency sizes every row of elements (0
  // gives none, as it always did); the dot size, the dash width and the
  // stand-off scale what is drawn, so a value past a whole picture or not a
  // number takes the default. The variability needs no guard: one outside
  // 0..1 is refused when drawing.
  static constexpr PresetGuard<unsigned> kDecorationFreqGuard{0, kDecorationFreqRange.max};
  static constexpr double kMaxPresetSize = 1.0;
  static constexpr PresetGuard<double> kDotSizeGuard =
      PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, kDotSizeRange.Mid());
  static constexpr PresetGuard<double> kLineWidthGuard = PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, 0.0);
  static constexpr PresetGuard<double> kOffsetDeltaGuard =
      PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, kOffsetDeltaRange.Mid());
  // The most elements one row is given: only forms blown up far past the
  // picture (a run 160000 layout units long) meet it.
  static constexpr unsigned kMaxElements = 1u << 24;

  // Colour parts.
  enum : unsigned { kDotCol = 1, kLineCol, kInnerFillCol, kOuterFillCol };

  static const DrawCallbacks kCallbacks;

  CRadialDotsDashesInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(DecorationFreq, m_iDecorationFreq, kDecorationFreqRange)
  ZX_CLAMPED_PARAM(DotSize, m_DotSize, kDotSizeRange)
  // The one default that is not its range's midpoint: no dashes.
  ZX_CLAMPED_PARAM_INIT(LineWidth, m_LineWidth, kLineWidthRange, 0.0)
  ZX_CLAMPED_PARAM(OffsetDelta, m_OffsetDelta, kOffsetDeltaRange)
  // Kept, randomised, copied and saved; the drawing does not use it.
  ZX_CLAMPED_PARAM(TraceDistance, m_TraceDistance, kTraceDistanceRange)
  ZX_CLAMPED_PARAM(Variability, m_Variability, kVariabilityRange)
  // Stored unchecked, as the settings dialog gives them.
  ZX_PLAIN_PARAM(DotSidedness, Sidedness, m_eDotSidedness, SD_OUTER)
  ZX_PLAIN_PARAM(LineSidedness, Sidedness, m_eLineSidedness, SD_INNER)
  ZX_PLAIN_PARAM(HasFill, bool, m_bHasFill, true)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_DotSize", self.m_DotSize, kDotSizeGuard);
    f("m_iDecorationFreq", self.m_iDecorationFreq, kDecorationFreqGuard);
    f("m_LineWidth", self.m_LineWidth, kLineWidthGuard);
    f("m_OffsetDelta", self.m_OffsetDelta, kOffsetDeltaGuard);
    f("m_TraceDistance", self.m_TraceDistance);
    f("m_Variability", self.m_Variability);
    f("m_eDotSidedness", self.m_eDotSidedness);
    f("m_eLineSidedness", self.m_eLineSidedness);
    f("m_bHasFill", self.m_bHasFill);
  }
};

// The Liner sets dashes and then dots beside a line, the Outliner and the
// Ellipser around their primitive; the Filler and the Ellipser add the
// gradient fill; the Pointer draws one dot.
DrawPrimCallback CRadialDotsDashesIntOutliner, CRadialDotsDashesIntFiller, CRadialDotsDashesIntLineCallback,
                 CRadialDotsDashesIntPointer, CRadialDotsDashesIntEllipser;
