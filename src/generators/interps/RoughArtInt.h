// "Polygonal Art": everything is built from small regular polygons painted
// with a rectangular two-colour gradient. Lines and outlines become rows of
// overlapping polygons, closed shapes and ellipses are filled with a jittered
// grid of polygons, and a point becomes one polygon. Fill, line and dot
// polygons each have their own size, number of sides and angle rule (random,
// following the form, or fixed).
#pragma once

#include <cstdio>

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
  // number of points. A value outside these, or not a number, takes the
  // default.
  static constexpr double kMinPresetSize = 0.005;
  static constexpr double kMaxPresetSize = 0.5;
  static constexpr PresetGuard<double> kFillRadiusGuard =
      PresetGuardOrDefault(kSizeRange.min, kMaxPresetSize, kSizeRange.Mid());
  static constexpr PresetGuard<double> kSizeGuard =
      PresetGuardOrDefault(kMinPresetSize, kMaxPresetSize, kSizeRange.Mid());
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
  // The eleven members of the list below, then the dot size; a preset
  // without the dot size keeps the generator's own.
  void SaveToPreset(std::FILE* file) const override;
  void LoadFromPreset(std::FILE* file) override;

  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kSizeRange)
  ZX_CLAMPED_PARAM(FillRadius, m_FillRadius, kSizeRange)
  // Stored unchecked: the dialog keeps them in their ranges.
  ZX_PLAIN_PARAM(DotSize, double, m_DotSize, kSizeRange.Mid())
  ZX_PLAIN_PARAM(DotNumSides, unsigned, m_iDotNumSides, kNumSidesRange.Mid())
  ZX_PLAIN_PARAM(FillNumSides, unsigned, m_iFillNumSides, kNumSidesRange.Mid())
  ZX_PLAIN_PARAM(LineNumSides, unsigned, m_iLineNumSides, kNumSidesRange.Mid())
  ZX_PLAIN_PARAM(FillAngDegs, double, m_FillAngDegs, 0)
  ZX_PLAIN_PARAM(LineAngDegs, double, m_LineAngDegs, 0)
  ZX_PLAIN_PARAM(DotAngDegs, double, m_DotAngDegs, 0)
  ZX_PLAIN_PARAM(FillAngOrient, AngOrient, m_eFillAngOrient, AO_RANDOM)
  ZX_PLAIN_PARAM(LineAngOrient, AngOrient, m_eLineAngOrient, AO_RANDOM)
  ZX_PLAIN_PARAM(DotAngOrient, AngOrient, m_eDotAngOrient, AO_RANDOM)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_FillRadius", self.m_FillRadius, kFillRadiusGuard);
    f("m_LineWidth", self.m_LineWidth, kSizeGuard);
    f("m_eFillAngOrient", self.m_eFillAngOrient);
    f("m_eLineAngOrient", self.m_eLineAngOrient);
    f("m_eDotAngOrient", self.m_eDotAngOrient);
    f("m_FillAngDegs", self.m_FillAngDegs);
    f("m_LineAngDegs", self.m_LineAngDegs);
    f("m_DotAngDegs", self.m_DotAngDegs);
    f("m_iDotNumSides", self.m_iDotNumSides, kNumSidesGuard);
    f("m_iFillNumSides", self.m_iFillNumSides, kNumSidesGuard);
    f("m_iLineNumSides", self.m_iLineNumSides, kNumSidesGuard);
  }
};

// The Outliner rings a closed shape with line polygons, the Filler fills it
// with a grid of fill polygons; the Liner strings line polygons along a line,
// the Pointer sets one dot polygon and the Ellipser fills the ellipse's
// outline.
DrawPrimCallback CRoughArtIntOutliner, CRoughArtIntFiller, CRoughArtIntLiner, CRoughArtIntPointer, CRoughArtIntEllipser;
