// "Polygonal Art": everything is built from small regular polygons painted
// with a rectangular two-colour gradient. Lines and outlines become rows of
// overlapping polygons, closed shapes and ellipses are filled with a jittered
// grid of polygons, and a point becomes one polygon. Fill, line and dot
// polygons each have their own size, number of sides and angle rule (random,
// following the form, or fixed).
#pragma once

#include <cstdio>

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CRoughArtInt : public IntGenBase<CRoughArtInt, 28> {
 public:
  static constexpr ParamRange<double> kSizeRange{0.01, 0.1};
  // The ranges the settings dialog offers; the setters of these members store
  // unchecked.
  static constexpr ParamRange<unsigned> kNumSidesRange{3, 24};
  static constexpr ParamRange<double> kAngDegsRange{-180.0, 180.0};

  // What a preset may give. The fill pitch sets the number of grid tiles and
  // the sizes the area every polygon covers; a side count is the polygon's
  // number of points. A value past what the dialog and Randomize give, or
  // not a number, takes the default.
  static constexpr double kMinPresetSize = kSizeRange.min;
  static constexpr double kMaxPresetSize = kSizeRange.max;
  static constexpr PresetGuard<double> kSizeGuard =
      PresetGuardOrDefault(kMinPresetSize, kMaxPresetSize, kSizeRange.Mid()).WithDrawSlack();
  static constexpr PresetGuard<unsigned> kNumSidesGuard =
      PresetGuardOrDefault(kNumSidesRange.min, kNumSidesRange.max, kNumSidesRange.Mid());

  // Colour parts: a pair of gradient colours for each family.
  enum : unsigned { kTopFillCol = 1, kBottomFillCol, kTopLineCol, kBottomLineCol, kTopDotCol, kBottomDotCol };

  // Points of the outline an ellipse is filled as.
  static constexpr unsigned kEllipsePoints = 36;

  static constexpr const char* kKeywords = " polygon, graded, shaded, regular polygon,";
  static const DrawCallbacks kCallbacks;

  CRoughArtInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (FillRadius, m_FillRadius, Clamped(kSizeRange).GuardOrDefault(kSizeRange.min, kMaxPresetSize).WithDrawSlack()),
      (LineWidth, m_LineWidth, Clamped(kSizeRange).Guard(kSizeGuard)),
      // The rest are stored unchecked: the dialog keeps them in their ranges.
      (FillAngOrient, m_eFillAngOrient, Plain(AO_RANDOM).GuardOrDefault(AO_RANDOM, AO_FIXED)),
      (LineAngOrient, m_eLineAngOrient, Plain(AO_RANDOM).GuardOrDefault(AO_RANDOM, AO_FIXED)),
      (DotAngOrient, m_eDotAngOrient, Plain(AO_RANDOM).GuardOrDefault(AO_RANDOM, AO_FIXED)),
      (FillAngDegs, m_FillAngDegs, Plain(0.0)),
      (LineAngDegs, m_LineAngDegs, Plain(0.0)),
      (DotAngDegs, m_DotAngDegs, Plain(0.0)),
      (DotNumSides, m_iDotNumSides, Plain(kNumSidesRange.Mid()).Guard(kNumSidesGuard)),
      (FillNumSides, m_iFillNumSides, Plain(kNumSidesRange.Mid()).Guard(kNumSidesGuard)),
      (LineNumSides, m_iLineNumSides, Plain(kNumSidesRange.Mid()).Guard(kNumSidesGuard)),
      // Stored unchecked. Presets written before the dot size was kept hold
      // no such line: the generator's own size stays, without a message.
      (DotSize, m_DotSize, Plain(kSizeRange.Mid()).Guard(kSizeGuard).IfMissing()))
};

// The Outliner rings a closed shape with line polygons, the Filler fills it
// with a grid of fill polygons; the Liner strings line polygons along a line,
// the Pointer sets one dot polygon and the Ellipser fills the ellipse's
// outline.
DrawPrimCallback CRoughArtIntOutliner, CRoughArtIntFiller, CRoughArtIntLiner, CRoughArtIntPointer, CRoughArtIntEllipser;
