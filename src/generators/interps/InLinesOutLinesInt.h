// "ILOL" (in lines and out lines): every line is drawn as a banded stroke, two
// thin rails running parallel to it on both sides, a broad middle band along
// the line and a narrower inner band on top. Closed shapes and ellipses are
// drawn edge by edge the same way; a point becomes a ring around two disks.
#pragma once

#include "model/GenBase.h"

class CAsInLinesOutLinesInt : public IntGenBase<CAsInLinesOutLinesInt, 21> {
 public:
  // All four are percentages of the layout square's side.
  static constexpr ParamRange<double> kWidthPcentRange{0.5, 5.0};
  static constexpr ParamRange<double> kOutlineWidthPcentRange{0.05, 1.0};

  // Colour parts. "Shapes" is registered for the user but drawn by nothing.
  enum : unsigned { kInnerLineCol = 1, kMiddleLineCol, kOutLineCol, kShapesCol };

  // The outline of an ellipse is drawn as this many edges.
  static constexpr unsigned kEllipsePoints = 12;

  static constexpr const char* kKeywords = "lines , points , circles , circle, line , point";
  static const DrawCallbacks kCallbacks;

  CAsInLinesOutLinesInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      // The setters do not keep the three widths in order: an inner band wider
      // than the middle one is drawn as set.
      (IntInnerWidthPcent, m_IntInnerWidthPcent, Clamped(kWidthPcentRange)),
      (IntMiddleWidthPcent, m_IntMiddleWidthPcent, Clamped(kWidthPcentRange)),
      (IntOuterWidthPcent, m_IntOuterWidthPcent, Clamped(kWidthPcentRange)),
      (IntOutlineWidthPcent, m_IntOutlineWidthPcent, Clamped(kOutlineWidthPcentRange)))
};

// The drawing callbacks. The Outliner hands each edge to the Liner; the
// Ellipser hands a 12-point outline of its ellipse to the Outliner.
DrawPrimCallback CAsInLinesOutLinesIntOutliner, CAsInLinesOutLinesIntLiner, CAsInLinesOutLinesIntPointer,
                 CAsInLinesOutLinesIntEllipser;
