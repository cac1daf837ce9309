// "Rough Sketch": a form drawn as if sketched in rough, blobby strokes. Lines
// become chains of short thick strokes; closed shapes are filled as a
// roughened copy and then outlined by a chain of short bands that follow the
// outline; ellipses get the band outline only; points become roughened
// ten-sided blobs. Every stroke, band and blob is roughened, optionally
// smoothed and painted with a two-colour gradient that also outlines it.
#pragma once

#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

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
  static constexpr unsigned kOutlineColA = 1;
  static constexpr unsigned kOutlineColB = 2;
  static constexpr unsigned kOutlineOutlineCol = 3;
  static constexpr unsigned kLineColA = 4;
  static constexpr unsigned kLineColB = 5;
  static constexpr unsigned kLineOutlineCol = 6;
  static constexpr unsigned kPointColA = 7;
  static constexpr unsigned kPointColB = 8;
  static constexpr unsigned kPointOutlineCol = 9;
  static constexpr unsigned kFillColA = 10;
  static constexpr unsigned kFillColB = 11;
  static constexpr unsigned kFillOutlineCol = 12;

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

  void SetOutlineSize(double v) { SetClamped(m_OutlineSize, v, kOutlineSizeRange); }
  void SetOutlineSplits(unsigned v) { SetClamped(m_iOutlineSplits, v, kOutlineSplitsRange); }
  void SetOutlineRoughness(double v) { SetClamped(m_OutlineRoughness, v, kRoughnessRange); }
  void SetLineSplits(unsigned v) { SetClamped(m_iLineSplits, v, kLineSplitsRange); }
  void SetOutlineSmoothing(double v) { SetClamped(m_OutlineSmoothing, v, kSmoothingRange); }
  void SetOutlineOutLineWidth(double v) { SetClamped(m_OutlineOutLineWidth, v, kEdgeWidthRange); }
  void SetRSLineSize(double v) { SetClamped(m_RSLineSize, v, kLineSizeRange); }
  void SetLineRoughness(double v) { SetClamped(m_LineRoughness, v, kRoughnessRange); }
  void SetLineSmoothing(double v) { SetClamped(m_LineSmoothing, v, kSmoothingRange); }
  void SetLineOutlineWidth(double v) { SetClamped(m_LineOutlineWidth, v, kEdgeWidthRange); }
  void SetPointSize(double v) { SetClamped(m_PointSize, v, kPointSizeRange); }
  void SetPointRoughness(double v) { SetClamped(m_PointRoughness, v, kRoughnessRange); }
  void SetFillRoughness(double v) { SetClamped(m_FillRoughness, v, kFillRoughnessRange); }
  void SetFillOutlineWidth(double v) { SetClamped(m_FillOutlineWidth, v, kEdgeWidthRange); }

  double GetOutlineSize() const { return m_OutlineSize; }
  unsigned GetOutlineSplits() const { return m_iOutlineSplits; }
  double GetOutlineRoughness() const { return m_OutlineRoughness; }
  unsigned GetLineSplits() const { return m_iLineSplits; }
  double GetOutlineSmoothing() const { return m_OutlineSmoothing; }
  double GetOutlineOutLineWidth() const { return m_OutlineOutLineWidth; }
  double GetRSLineSize() const { return m_RSLineSize; }
  double GetLineRoughness() const { return m_LineRoughness; }
  double GetLineSmoothing() const { return m_LineSmoothing; }
  double GetLineOutlineWidth() const { return m_LineOutlineWidth; }
  double GetPointSize() const { return m_PointSize; }
  double GetPointRoughness() const { return m_PointRoughness; }
  double GetFillRoughness() const { return m_FillRoughness; }
  double GetFillOutlineWidth() const { return m_FillOutlineWidth; }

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

 private:
  double m_OutlineSize = kOutlineSizeRange.Mid();
  unsigned m_iOutlineSplits = kOutlineSplitsRange.Mid();
  double m_OutlineRoughness = kRoughnessRange.Mid();
  unsigned m_iLineSplits = kLineSplitsRange.Mid();
  double m_OutlineSmoothing = kSmoothingRange.Mid();
  double m_OutlineOutLineWidth = kEdgeWidthRange.Mid();
  double m_RSLineSize = kLineSizeRange.Mid();
  double m_LineRoughness = kRoughnessRange.Mid();
  double m_LineSmoothing = kSmoothingRange.Mid();
  double m_LineOutlineWidth = kEdgeWidthRange.Mid();
  double m_PointSize = kPointSizeRange.Mid();
  double m_PointRoughness = kRoughnessRange.Mid();
  double m_FillRoughness = kFillRoughnessRange.Mid();
  double m_FillOutlineWidth = kEdgeWidthRange.Mid();
};

// A closed shape is filled by the Filler, then outlined by the Outliner's
// bands; an ellipse is outlined only.
void CRoughSketchIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                             const CMatrix* matrix, const CAsIntGen* gen);
void RoughSketchIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CRoughSketchIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CRoughSketchIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                            const CAsIntGen* gen);
void CRoughSketchIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                             const CMatrix* matrix, const CAsIntGen* gen);
