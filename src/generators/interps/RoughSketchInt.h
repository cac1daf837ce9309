// "Rough Sketch": a form drawn as if sketched in rough, blobby strokes. Lines
// become chains of short thick strokes; closed shapes are filled as a
// roughened copy and then outlined by a chain of short bands that follow the
// outline; ellipses get the band outline only; points become roughened
// ten-sided blobs. Every stroke, band and blob is roughened, optionally
// smoothed and painted with a two-colour gradient that also outlines it.
#pragma once

#include "model/GenBase.h"

class CRoughSketchInt : public IntGenBase<CRoughSketchInt, 32> {
 public:
  static constexpr ParamRange<double> kOutlineSizeRange{0.001, 0.05};
  static constexpr ParamRange<unsigned> kOutlineSplitsRange{2, 10};
  static constexpr ParamRange<double> kRoughnessRange{0.0, 1.0};
  static constexpr ParamRange<unsigned> kLineSplitsRange{1, 10};
  static constexpr ParamRange<double> kSmoothingRange{0.0, 0.1};
  static constexpr ParamRange<double> kEdgeWidthRange{0.0, 0.025};
  static constexpr ParamRange<double> kLineSizeRange{0.001, 0.05};
  static constexpr ParamRange<double> kPointSizeRange{0.02, 0.06};
  static constexpr ParamRange<double> kFillRoughnessRange{0.0, 0.25};

  // What a preset may give. Pieces per unit of length drive the stroke and
  // band loops (five times the dialog's most at most); band widths, blob sizes and roughness decide how much of the
  // picture each piece covers; a pen costs its width at every vertex. A value
  // outside its guard, or not a number, takes the member's default.
  static constexpr PresetGuard<unsigned> kOutlineSplitsGuard = PresetGuardOrDefault(0u, 50u, 6u);
  static constexpr PresetGuard<unsigned> kLineSplitsGuard = PresetGuardOrDefault(0u, 50u, 5u);
  static constexpr PresetGuard<double> kSizeGuard = PresetGuardOrDefault(0.0, 0.5, 0.0255);
  static constexpr PresetGuard<double> kPointSizeGuard = PresetGuardOrDefault(0.0, 0.5, 0.04);
  static constexpr PresetGuard<double> kRoughnessGuard = PresetGuardOrDefault(0.0, 10.0, 0.5);
  static constexpr PresetGuard<double> kFillRoughnessGuard = PresetGuardOrDefault(0.0, 10.0, 0.125);
  static constexpr PresetGuard<double> kSmoothingGuard = PresetGuardOrDefault(0.0, 1.0, 0.05);
  static constexpr PresetGuard<double> kEdgeWidthGuard = PresetGuardOrDefault(0.0, 0.25, 0.0125);

  // Colour parts.
  enum : unsigned {
    kOutlineColA = 1, kOutlineColB, kOutlineOutlineCol, kLineColA, kLineColB, kLineOutlineCol, kPointColA, kPointColB,
    kPointOutlineCol, kFillColA, kFillColB, kFillOutlineCol
  };

  // Points of the outline copy the bands walk along, corners per band side,
  // corners of a point blob, points of an ellipse's outline, and the fixed
  // smoothing of a roughened fill.
  static constexpr unsigned kDetailedPoints = 100;
  static constexpr unsigned kBandSteps = 10;
  static constexpr unsigned kBlobCorners = 10;
  static constexpr unsigned kEllipsePoints = 36;
  static constexpr double kFillSmoothing = 0.025;
  // The most strokes or bands one primitive is drawn in, whatever its length.
  static constexpr unsigned kMaxPieces = 10000;

  static constexpr const char* kKeywords = " rough, blobby, rounded, random, sketch, stone, rocky, rocks,";
  static const DrawCallbacks kCallbacks;

  CRoughSketchInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(OutlineSize, m_OutlineSize, kOutlineSizeRange)
  ZX_CLAMPED_PARAM(OutlineSplits, m_iOutlineSplits, kOutlineSplitsRange)
  ZX_CLAMPED_PARAM(OutlineRoughness, m_OutlineRoughness, kRoughnessRange)
  ZX_CLAMPED_PARAM(LineSplits, m_iLineSplits, kLineSplitsRange)
  ZX_CLAMPED_PARAM(OutlineSmoothing, m_OutlineSmoothing, kSmoothingRange)
  ZX_CLAMPED_PARAM(OutlineOutLineWidth, m_OutlineOutLineWidth, kEdgeWidthRange)
  ZX_CLAMPED_PARAM(RSLineSize, m_RSLineSize, kLineSizeRange)
  ZX_CLAMPED_PARAM(LineRoughness, m_LineRoughness, kRoughnessRange)
  ZX_CLAMPED_PARAM(LineSmoothing, m_LineSmoothing, kSmoothingRange)
  ZX_CLAMPED_PARAM(LineOutlineWidth, m_LineOutlineWidth, kEdgeWidthRange)
  ZX_CLAMPED_PARAM(PointSize, m_PointSize, kPointSizeRange)
  ZX_CLAMPED_PARAM(PointRoughness, m_PointRoughness, kRoughnessRange)
  ZX_CLAMPED_PARAM(FillRoughness, m_FillRoughness, kFillRoughnessRange)
  ZX_CLAMPED_PARAM(FillOutlineWidth, m_FillOutlineWidth, kEdgeWidthRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_OutlineSize", self.m_OutlineSize, kSizeGuard);
    f("m_iOutlineSplits", self.m_iOutlineSplits, kOutlineSplitsGuard);
    f("m_OutlineRoughness", self.m_OutlineRoughness, kRoughnessGuard);
    f("m_iLineSplits", self.m_iLineSplits, kLineSplitsGuard);
    f("m_OutlineSmoothing", self.m_OutlineSmoothing, kSmoothingGuard);
    f("m_OutlineOutLineWidth", self.m_OutlineOutLineWidth, kEdgeWidthGuard);
    f("m_RSLineSize", self.m_RSLineSize, kSizeGuard);
    f("m_LineRoughness", self.m_LineRoughness, kRoughnessGuard);
    f("m_LineSmoothing", self.m_LineSmoothing, kSmoothingGuard);
    f("m_LineOutlineWidth", self.m_LineOutlineWidth, kEdgeWidthGuard);
    f("m_PointSize", self.m_PointSize, kPointSizeGuard);
    f("m_PointRoughness", self.m_PointRoughness, kRoughnessGuard);
    f("m_FillRoughness", self.m_FillRoughness, kFillRoughnessGuard);
    f("m_FillOutlineWidth", self.m_FillOutlineWidth, kEdgeWidthGuard);
  }
};

// A closed shape is filled by the Filler, then outlined by the Outliner's
// bands; an ellipse is outlined only.
DrawPrimCallback CRoughSketchIntOutliner, RoughSketchIntFiller, CRoughSketchIntLiner, CRoughSketchIntPointer,
                 CRoughSketchIntEllipser;
