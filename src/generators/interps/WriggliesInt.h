// "Wrigglies": everything drawn with short jagged strokes, the wriggles. A
// line becomes a chain of wriggles that follow it, an outline such a chain
// on every edge, and the inside of a closed shape, an ellipse or a dot is
// strewn with single wriggles of one length, turned about a common
// direction, that stay inside the shape and do not cross each other.
#pragma once

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CWriggliesInt : public IntGenBase<CWriggliesInt, 36> {
 public:
  // The most wriggles along one line or edge and inside one shape, and the
  // tries to place one wriggle of a fill.
  static constexpr unsigned kMaxWriggles = 200;
  static constexpr unsigned kPlacementTries = 20;

  // Colour parts.
  enum : unsigned { kFillColor1 = 1, kFillColor2, kOutlineColor, kLineColor };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CWriggliesInt();

  void Randomize() override;

  // In preset order. What a preset may give, up to what the dialog and
  // Randomize give; any other value, or not a number, takes the default. The
  // wriggle length divides every line and fill count (0 would make endless
  // wriggles before the count's own limit); the stroke width is the pen of
  // every wriggle; the two variations are refused by the variation itself
  // outside 0..1, and a wriggliness past 1 by the jagged line.
  ZX_PARAMS(
      (Length, m_Length, Clamped(0.01, 0.1).Guard().WithDrawSlack()),
      (Density, m_Density, Clamped(0.0, 1.0).GuardOrDefault()),
      (DotDiam, m_DotDiam, Clamped(0.0, 0.05).GuardOrDefault()),
      (DegsAngle, m_DegsAngle, Clamped(-180.0, 180.0).GuardOrDefault()),
      (Wriggliness, m_Wriggliness, Clamped(0.0, 1.0).GuardOrDefault()),
      (AngleVar, m_AngleVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LineWidth, m_LineWidth, Clamped(0.0001, 0.01).Guard(0.0, 0.01)),
      (LineWidthVar, m_LineWidthVar, Clamped(0.0, 1.0).GuardOrDefault()))
};

// A line as a chain of wriggles in colour part `part`: the Liner draws with
// the line colour, the Outliner each edge with the outline colour.
void CWriggliesIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen, unsigned part);

// The drawing callbacks.
DrawPrimCallback CWriggliesIntLinerCallback, CWriggliesIntOutliner, CWriggliesIntFiller, CWriggliesIntPointer,
                 CWriggliesIntEllipser;
