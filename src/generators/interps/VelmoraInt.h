// "Velmora": the form in the manner of geometric abstraction. Lines become
// straight strokes, bulging arcs, wavy curves or ladders, each with small
// hand-placed polygons along it; closed shapes, ellipses and points become
// graded, slightly shaken fills with small polygons inside large shapes, all
// outlined with a slightly jittered outline. Widths and positions vary by the
// variability.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CVelmoraInt : public IntGenBase<CVelmoraInt, 40> {
 public:
  // What a preset may give for the counts and widths that drive the drawing:
  // what the dialog and Randomize give (the widths either way); anything
  // else takes the default (the variability is clamped).
  static constexpr PresetGuard<unsigned> kNumNearDisksGuard = PresetGuardOrDefault(0u, 3u, 2u);
  static constexpr PresetGuard<unsigned> kNumInnerDisksGuard = PresetGuardOrDefault(0u, 5u, 2u);
  static constexpr PresetGuard<double> kVariabilityGuard = PresetGuard<double>{0.0, 0.25}.WithDrawSlack();
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(-0.01, 0.01, 0.005);
  static constexpr PresetGuard<double> kLineWidthGuard = PresetGuardOrDefault(-0.01, 0.01, 0.005);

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

  // In preset order.
  ZX_PARAMS(
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).Guard(kOutlineWidthGuard)),
      (NumNearDisks, m_iNumNearDisks, Clamped<unsigned>(0, 3).Init(2).Guard(kNumNearDisksGuard)),
      (Variability, m_Variability, Clamped(0.0, 0.25).Guard(kVariabilityGuard)),
      (NumInnerDisks, m_iNumInnerDisks, Clamped<unsigned>(0, 5).Init(2).Guard(kNumInnerDisksGuard)),
      (LineWidth, m_LineWidth, Clamped(0.0, 0.01).Guard(kLineWidthGuard)),
      // Stored and kept in presets only; the drawing does not read it.
      (NearDiskDistance, m_NearDiskDistance, Clamped(0.0, 0.05)),
      (LineType, m_eLineType, Plain(SIL_SIMPLE)),
      (GradShad, m_eGradShad, Plain(GS_RECTANGULAR)))
};

DrawPrimCallback CVelmoraIntOutliner, CVelmoraIntFiller, CVelmoraIntLiner, CVelmoraIntPointer, CVelmoraIntEllipser;
