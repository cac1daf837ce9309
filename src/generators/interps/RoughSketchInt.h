// "Rough Sketch": a form drawn as if sketched in rough, blobby strokes. Lines
// become chains of short thick strokes; closed shapes are filled as a
// roughened copy and then outlined by a chain of short bands that follow the
// outline; ellipses get the band outline only; points become roughened
// ten-sided blobs. Every stroke, band and blob is roughened, optionally
// smoothed and painted with a two-colour gradient that also outlines it.
#pragma once

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CRoughSketchInt : public IntGenBase<CRoughSketchInt, 32> {
 public:
  static constexpr ParamRange<double> kRoughnessRange{0.0, 1.0};
  static constexpr ParamRange<double> kSmoothingRange{0.0, 0.1};
  static constexpr ParamRange<double> kEdgeWidthRange{0.0, 0.025};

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

  // In preset order, with what a preset may give: what the dialog and
  // Randomize give. Pieces per unit of length drive the stroke and band
  // loops; band widths, blob sizes and roughness decide how much of the
  // picture each piece covers; a pen costs its width at every vertex. A
  // value outside its guard, or not a number, takes the member's default.
  ZX_PARAMS(
      (OutlineSize, m_OutlineSize, Clamped(0.001, 0.05).GuardOrDefault(0.0, 0.05, 0.0255).WithDrawSlack()),
      (OutlineSplits, m_iOutlineSplits, Clamped<unsigned>(2, 10).GuardOrDefault(0, 10)),
      (OutlineRoughness, m_OutlineRoughness, Clamped(kRoughnessRange).GuardOrDefault(0.0, 1.0).WithDrawSlack()),
      (LineSplits, m_iLineSplits, Clamped<unsigned>(1, 10).GuardOrDefault(0, 10)),
      (OutlineSmoothing, m_OutlineSmoothing, Clamped(kSmoothingRange).GuardOrDefault(0.0, 0.1).WithDrawSlack()),
      (OutlineOutLineWidth, m_OutlineOutLineWidth, Clamped(kEdgeWidthRange).GuardOrDefault(0.0, 0.025)),
      (RSLineSize, m_RSLineSize, Clamped(0.001, 0.05).GuardOrDefault(0.0, 0.05, 0.0255).WithDrawSlack()),
      (LineRoughness, m_LineRoughness, Clamped(kRoughnessRange).GuardOrDefault(0.0, 1.0).WithDrawSlack()),
      (LineSmoothing, m_LineSmoothing, Clamped(kSmoothingRange).GuardOrDefault(0.0, 0.1).WithDrawSlack()),
      (LineOutlineWidth, m_LineOutlineWidth, Clamped(kEdgeWidthRange).GuardOrDefault(0.0, 0.025)),
      (PointSize, m_PointSize, Clamped(0.02, 0.06).GuardOrDefault(0.0, 0.06).WithDrawSlack()),
      (PointRoughness, m_PointRoughness, Clamped(kRoughnessRange).GuardOrDefault(0.0, 1.0).WithDrawSlack()),
      (FillRoughness, m_FillRoughness, Clamped(0.0, 0.25).GuardOrDefault().WithDrawSlack()),
      (FillOutlineWidth, m_FillOutlineWidth, Clamped(kEdgeWidthRange).GuardOrDefault(0.0, 0.025).WithDrawSlack()))
};

// A closed shape is filled by the Filler, then outlined by the Outliner's
// bands; an ellipse is outlined only.
DrawPrimCallback CRoughSketchIntOutliner, RoughSketchIntFiller, CRoughSketchIntLiner, CRoughSketchIntPointer,
                 CRoughSketchIntEllipser;
