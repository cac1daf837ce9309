// "Wrigglies": everything drawn with short jagged strokes, the wriggles. A
// line becomes a chain of wriggles that follow it, an outline such a chain
// on every edge, and the inside of a closed shape, an ellipse or a dot is
// strewn with single wriggles of one length, turned about a common
// direction, that stay inside the shape and do not cross each other.
#pragma once

#include "model/GenBase.h"

class CWriggliesInt : public IntGenBase<CWriggliesInt, 36> {
 public:
  static constexpr ParamRange<double> kLengthRange{0.01, 0.1};
  static constexpr ParamRange<double> kDensityRange{0.0, 1.0};
  static constexpr ParamRange<double> kDegsAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kWrigglinessRange{0.0, 1.0};
  static constexpr ParamRange<double> kAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kLineWidthRange{0.0001, 0.01};
  static constexpr ParamRange<double> kLineWidthVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kDotDiamRange{0.0, 0.05};
  // What a preset may give. The wriggle length divides every line and fill
  // count (0 would make endless wriggles before the count's own limit); the
  // stroke width is the pen of every wriggle.
  static constexpr PresetGuard<double> kLengthGuard{0.001, 1.0};
  static constexpr PresetGuard<double> kLineWidthGuard{0.0, 0.02};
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

  ZX_CLAMPED_PARAM(Length, m_Length, kLengthRange)
  ZX_CLAMPED_PARAM(Density, m_Density, kDensityRange)
  ZX_CLAMPED_PARAM(DegsAngle, m_DegsAngle, kDegsAngleRange)
  ZX_CLAMPED_PARAM(Wriggliness, m_Wriggliness, kWrigglinessRange)
  ZX_CLAMPED_PARAM(AngleVar, m_AngleVar, kAngleVarRange)
  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  ZX_CLAMPED_PARAM(LineWidthVar, m_LineWidthVar, kLineWidthVarRange)
  ZX_CLAMPED_PARAM(DotDiam, m_DotDiam, kDotDiamRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Length", self.m_Length, kLengthGuard);
    f("m_Density", self.m_Density);
    f("m_DotDiam", self.m_DotDiam);
    f("m_DegsAngle", self.m_DegsAngle);
    f("m_Wriggliness", self.m_Wriggliness);
    f("m_AngleVar", self.m_AngleVar);
    f("m_LineWidth", self.m_LineWidth, kLineWidthGuard);
    f("m_LineWidthVar", self.m_LineWidthVar);
  }
};

// A line as a chain of wriggles in colour part `part`: the Liner draws with
// the line colour, the Outliner each edge with the outline colour.
void CWriggliesIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen, unsigned part);

// The drawing callbacks.
DrawPrimCallback CWriggliesIntLinerCallback, CWriggliesIntOutliner, CWriggliesIntFiller, CWriggliesIntPointer,
                 CWriggliesIntEllipser;
