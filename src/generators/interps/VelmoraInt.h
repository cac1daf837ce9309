// "Velmora": the form in the manner of geometric abstraction. Lines become
// straight strokes, bulging arcs, wavy curves or ladders, each with small
// hand-placed polygons along it; closed shapes, ellipses and points become
// graded, slightly shaken fills with small polygons inside large shapes, all
// outlined with a slightly jittered outline. Widths and positions vary by the
// variability.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CVelmoraInt : public IntGenBase<CVelmoraInt, 40> {
 public:
  static constexpr ParamRange<unsigned> kNumNearDisksRange{0, 3};
  static constexpr ParamRange<unsigned> kNumInnerDisksRange{0, 5};
  static constexpr ParamRange<double> kNearDiskDistanceRange{0.0, 0.05};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 0.25};
  static constexpr ParamRange<double> kLineWidthRange{0.0, 0.01};
  // What a preset may give for the counts and widths that drive the drawing;
  // anything else takes the default (the variability is clamped to what a
  // variation can be).
  static constexpr PresetGuard<unsigned> kNumDisksGuard = PresetGuardOrDefault(0u, 100u, 2u);
  static constexpr PresetGuard<double> kVariabilityGuard{0.0, 1.0};
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(-1.0, 1.0, 0.005);
  static constexpr PresetGuard<double> kLineWidthGuard = PresetGuardOrDefault(-1.0, 1.0, 0.005);

  // Colour parts.
  enum : unsigned {
    kPolygonInnerCol = 1, kPolygonOuterCol, kShapeInnerCol, kShapeOuterCol, kLineCol, kShapeOutlineCol = 10
  };
  // The points of the outline an ellipse is drawn as.
  static constexpr unsigned kEllipsePoints = 20;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CVelmoraInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM_INIT(NumNearDisks, m_iNumNearDisks, kNumNearDisksRange, 2)
  ZX_CLAMPED_PARAM_INIT(NumInnerDisks, m_iNumInnerDisks, kNumInnerDisksRange, 2)
  // Stored and kept in presets only; the drawing does not read it.
  ZX_CLAMPED_PARAM(NearDiskDistance, m_NearDiskDistance, kNearDiskDistanceRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(Variability, m_Variability, kVariabilityRange)
  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  ZX_PLAIN_PARAM(LineType, SILineType, m_eLineType, SIL_SIMPLE)
  ZX_PLAIN_PARAM(GradShad, GradShad, m_eGradShad, GS_RECTANGULAR)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_iNumNearDisks", self.m_iNumNearDisks, kNumDisksGuard);
    f("m_Variability", self.m_Variability, kVariabilityGuard);
    f("m_iNumInnerDisks", self.m_iNumInnerDisks, kNumDisksGuard);
    f("m_LineWidth", self.m_LineWidth, kLineWidthGuard);
    f("m_NearDiskDistance", self.m_NearDiskDistance);
    f("m_eLineType", self.m_eLineType);
    f("m_eGradShad", self.m_eGradShad);
  }
};

DrawPrimCallback CVelmoraIntOutliner, CVelmoraIntFiller, CVelmoraIntLiner, CVelmoraIntPointer, CVelmoraIntEllipser;
