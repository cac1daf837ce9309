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

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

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
  static constexpr unsigned kTopFillCol = 1;
  static constexpr unsigned kBottomFillCol = 2;
  static constexpr unsigned kTopLineCol = 3;
  static constexpr unsigned kBottomLineCol = 4;
  static constexpr unsigned kTopDotCol = 5;
  static constexpr unsigned kBottomDotCol = 6;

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

  void SetLineWidth(double w) { SetClamped(m_LineWidth, w, kSizeRange); }
  void SetFillRadius(double r) { SetClamped(m_FillRadius, r, kSizeRange); }
  // Stored unchecked: the dialog keeps them in their ranges.
  void SetDotSize(double s) { m_DotSize = s; }
  void SetDotNumSides(unsigned n) { m_iDotNumSides = n; }
  void SetFillNumSides(unsigned n) { m_iFillNumSides = n; }
  void SetLineNumSides(unsigned n) { m_iLineNumSides = n; }
  void SetFillAngDegs(double d) { m_FillAngDegs = d; }
  void SetLineAngDegs(double d) { m_LineAngDegs = d; }
  void SetDotAngDegs(double d) { m_DotAngDegs = d; }
  void SetFillAngOrient(AngOrient e) { m_eFillAngOrient = e; }
  void SetLineAngOrient(AngOrient e) { m_eLineAngOrient = e; }
  void SetDotAngOrient(AngOrient e) { m_eDotAngOrient = e; }

  double GetLineWidth() const { return m_LineWidth; }
  double GetFillRadius() const { return m_FillRadius; }
  double GetDotSize() const { return m_DotSize; }
  unsigned GetDotNumSides() const { return m_iDotNumSides; }
  unsigned GetFillNumSides() const { return m_iFillNumSides; }
  unsigned GetLineNumSides() const { return m_iLineNumSides; }
  double GetFillAngDegs() const { return m_FillAngDegs; }
  double GetLineAngDegs() const { return m_LineAngDegs; }
  double GetDotAngDegs() const { return m_DotAngDegs; }
  AngOrient GetFillAngOrient() const { return m_eFillAngOrient; }
  AngOrient GetLineAngOrient() const { return m_eLineAngOrient; }
  AngOrient GetDotAngOrient() const { return m_eDotAngOrient; }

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

 private:
  double m_LineWidth = kSizeRange.Mid();
  double m_FillRadius = kSizeRange.Mid();
  double m_DotSize = kSizeRange.Mid();
  unsigned m_iDotNumSides = kNumSidesRange.Mid();
  unsigned m_iFillNumSides = kNumSidesRange.Mid();
  unsigned m_iLineNumSides = kNumSidesRange.Mid();
  double m_FillAngDegs = 0;
  double m_LineAngDegs = 0;
  double m_DotAngDegs = 0;
  AngOrient m_eFillAngOrient = AO_RANDOM;
  AngOrient m_eLineAngOrient = AO_RANDOM;
  AngOrient m_eDotAngOrient = AO_RANDOM;
};

// The Outliner rings a closed shape with line polygons, the Filler fills it
// with a grid of fill polygons; the Liner strings line polygons along a line,
// the Pointer sets one dot polygon and the Ellipser fills the ellipse's
// outline.
void CRoughArtIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CRoughArtIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen);
void CRoughArtIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen);
void CRoughArtIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen);
void CRoughArtIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
