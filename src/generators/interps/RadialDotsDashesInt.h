// "Radial Dots And Lines": lines, closed outlines and ellipses are decorated
// with rows of small dots and short dashes set beside them. Along a line the
// elements stand off to one or both sides by a distance that swells towards
// the line's middle; around an outline or an ellipse they stand off by a
// distance that rises and falls once around the shape. Closed shapes and
// ellipses can also be filled with a radial gradient; points become dots.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CRadialDotsDashesInt : public IntGenBase<CRadialDotsDashesInt, 41> {
 public:
  // The most elements one row is given: only forms blown up far past the
  // picture (a run 160000 layout units long) meet it.
  static constexpr unsigned kMaxElements = 1u << 24;

  // Colour parts.
  enum : unsigned { kDotCol = 1, kLineCol, kInnerFillCol, kOuterFillCol };

  static const DrawCallbacks kCallbacks;

  CRadialDotsDashesInt();

  void Randomize() override;

  // What a preset may give. The frequency sizes every row of elements (0
  // gives none, as it always did); the dot size, the dash width and the
  // stand-off scale what is drawn, so a value past what the dialog and
  // Randomize give (either way), or not a number, takes the default. So does
  // a variability outside 0..1, which the variation itself would refuse, a
  // trace distance past its range and a sidedness that no choice gives.
  ZX_PARAMS(
      (DotSize, m_DotSize, Clamped(0.0, 0.05).GuardOrDefault(-0.05, 0.05)),
      (DecorationFreq, m_iDecorationFreq, Clamped<unsigned>(1, 100).Guard(0u, 100u)),
      // The one default that is not its range's midpoint: no dashes.
      (LineWidth, m_LineWidth, Clamped(0.0, 0.02).Init(0.0).GuardOrDefault(-0.02, 0.02)),
      (OffsetDelta, m_OffsetDelta,
       Clamped(0.0, 0.1).GuardOrDefault(-0.1, 0.1).WithDrawSlack()),
      // Kept, randomised, copied and saved; the drawing does not use it.
      (TraceDistance, m_TraceDistance, Clamped(0.0, 0.2).GuardOrDefault()),
      (Variability, m_Variability, Clamped(0.0, 0.5).GuardOrDefault(0.0, 1.0)),
      // Stored as the settings dialog gives them.
      (DotSidedness, m_eDotSidedness, Plain(SD_OUTER).GuardOrDefault(SD_INNER, SD_RANDOMLY)),
      (LineSidedness, m_eLineSidedness, Plain(SD_INNER).GuardOrDefault(SD_INNER, SD_RANDOMLY)),
      (HasFill, m_bHasFill, Plain(true)))
};

// The Liner sets dashes and then dots beside a line, the Outliner and the
// Ellipser around their primitive; the Filler and the Ellipser add the
// gradient fill; the Pointer draws one dot.
DrawPrimCallback CRadialDotsDashesIntOutliner, CRadialDotsDashesIntFiller, CRadialDotsDashesIntLineCallback,
                 CRadialDotsDashesIntPointer, CRadialDotsDashesIntEllipser;
