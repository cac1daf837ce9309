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

  // The setters do not keep the three widths in order: an inner band wider
  // than the middle one is drawn as set.
  ZX_CLAMPED_PARAM(IntInnerWidthPcent, m_IntInnerWidthPcent, kWidthPcentRange)
  ZX_CLAMPED_PARAM(IntMiddleWidthPcent, m_IntMiddleWidthPcent, kWidthPcentRange)
  ZX_CLAMPED_PARAM(IntOuterWidthPcent, m_IntOuterWidthPcent, kWidthPcentRange)
  ZX_CLAMPED_PARAM(IntOutlineWidthPcent, m_IntOutlineWidthPcent, kOutlineWidthPcentRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_IntInnerWidthPcent", self.m_IntInnerWidthPcent);
    f("m_IntMiddleWidthPcent", self.m_IntMiddleWidthPcent);
    f("m_IntOuterWidthPcent", self.m_IntOuterWidthPcent);
    f("m_IntOutlineWidthPcent", self.m_IntOutlineWidthPcent);
  }
};

// The drawing callbacks. The Outliner hands each edge to the Liner; the
// Ellipser hands a 12-point outline of its ellipse to the Outliner.
DrawPrimCallback CAsInLinesOutLinesIntOutliner, CAsInLinesOutLinesIntLiner, CAsInLinesOutLinesIntPointer,
                 CAsInLinesOutLinesIntEllipser;
