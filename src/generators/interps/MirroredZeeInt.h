// "Mirrored Zee": pairs of zees strung along lines and outlines. A zee is a
// ten-cornered shape like two mirrored letters Z, unchanged by a half turn,
// drawn outlined, filled or both; each pair is an outer zee with a smaller
// inner zee on the same centre and turn. Closed shapes are also crossed by
// chords carrying rows of pairs, ellipses are drawn as their outline and
// points get one pair.
#pragma once

#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenBase.h"
#include "model/Shape.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;
class CColor;

class CMirroredZeeInt : public IntGenBase<CMirroredZeeInt, 43> {
 public:
  static constexpr ParamRange<double> kDensityRange{1.0, 100.0};
  static constexpr ParamRange<double> kSeparationRange{1.0, 100.0};
  static constexpr ParamRange<double> kSizePcentRange{50.0, 200.0};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 100.0};
  static constexpr ParamRange<double> kInnerRange{0.0, 100.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  // What a preset may give. The density sets the pairs along every line and
  // the chords across every closed shape; the sizes and outline widths the
  // work of every zee; the variability beyond 100 would be refused by the
  // wobble with a message for every zee. An outline costs its width at every
  // point of every zee: up to twice the widest the dialog gives.
  static constexpr PresetGuard<double> kDensityGuard{0.0, 200.0};
  static constexpr PresetGuard<double> kSizeGuard{0.0, 1000.0};
  static constexpr PresetGuard<double> kVariabilityGuard{0.0, 100.0};
  static constexpr PresetGuard<double> kOutlineWidthGuard{0.0, 2 * kOutlineWidthRange.max};
  // However long a line, no more pairs along it.
  static constexpr unsigned kMaxPairsPerLine = 10000;
  // The base size of a point's pair.
  static constexpr double kPointBaseSize = 0.05;

  // Colour parts.
  static constexpr unsigned kOuterOutlineCol = 1;
  static constexpr unsigned kOuterFillCol = 2;
  static constexpr unsigned kInnerOutlineCol = 3;
  static constexpr unsigned kInnerFillCol = 4;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CMirroredZeeInt();

  void Randomize() override;

  void SetDensityAlongLine(double v) { SetClamped(m_DensityAlongLine, v, kDensityRange); }
  void SetLineSeparation(double v) { SetClamped(m_LineSeparation, v, kSeparationRange); }
  void SetWidthPcent(double v) { SetClamped(m_WidthPcent, v, kSizePcentRange); }
  void SetHeightPcent(double v) { SetClamped(m_HeightPcent, v, kSizePcentRange); }
  void SetVariabilityPcent(double v) { SetClamped(m_VariabilityPcent, v, kVariabilityRange); }
  void SetInnerWidth(double v) { SetClamped(m_InnerWidth, v, kInnerRange); }
  void SetInnerHeight(double v) { SetClamped(m_InnerHeight, v, kInnerRange); }
  void SetOuterOutlineWidth(double v) { SetClamped(m_OuterOutlineWidth, v, kOutlineWidthRange); }
  void SetInnerOutlineWidth(double v) { SetClamped(m_InnerOutlineWidth, v, kOutlineWidthRange); }
  void SetOuterFillType(OutFill e) { m_eOuterFillType = e; }
  void SetInnerFillType(OutFill e) { m_eInnerFillType = e; }
  double GetDensityAlongLine() const { return m_DensityAlongLine; }
  double GetLineSeparation() const { return m_LineSeparation; }
  double GetWidthPcent() const { return m_WidthPcent; }
  double GetHeightPcent() const { return m_HeightPcent; }
  double GetVariabilityPcent() const { return m_VariabilityPcent; }
  double GetInnerWidth() const { return m_InnerWidth; }
  double GetInnerHeight() const { return m_InnerHeight; }
  double GetOuterOutlineWidth() const { return m_OuterOutlineWidth; }
  double GetInnerOutlineWidth() const { return m_InnerOutlineWidth; }
  OutFill GetOuterFillType() const { return m_eOuterFillType; }
  OutFill GetInnerFillType() const { return m_eInnerFillType; }

  // The pairs along a length: its product with the density, truncated, at
  // least 2 and at most kMaxPairsPerLine.
  unsigned PairCount(double length) const;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_DensityAlongLine", self.m_DensityAlongLine, kDensityGuard);
    f("m_LineSeparation", self.m_LineSeparation);
    f("m_WidthPcent", self.m_WidthPcent, kSizeGuard);
    f("m_HeightPcent", self.m_HeightPcent, kSizeGuard);
    f("m_VariabilityPcent", self.m_VariabilityPcent, kVariabilityGuard);
    f("m_InnerWidth", self.m_InnerWidth, kSizeGuard);
    f("m_InnerHeight", self.m_InnerHeight, kSizeGuard);
    f("m_OuterOutlineWidth", self.m_OuterOutlineWidth, kOutlineWidthGuard);
    f("m_InnerOutlineWidth", self.m_InnerOutlineWidth, kOutlineWidthGuard);
    f("m_eOuterFillType", self.m_eOuterFillType);
    f("m_eInnerFillType", self.m_eInnerFillType);
  }

 private:
  double m_DensityAlongLine = kDensityRange.Mid();
  double m_LineSeparation = kSeparationRange.Mid();
  double m_WidthPcent = kSizePcentRange.Mid();
  double m_HeightPcent = kSizePcentRange.Mid();
  double m_VariabilityPcent = kVariabilityRange.Mid();
  double m_InnerWidth = kInnerRange.Mid();
  double m_InnerHeight = kInnerRange.Mid();
  double m_OuterOutlineWidth = kOutlineWidthRange.Mid();
  double m_InnerOutlineWidth = kOutlineWidthRange.Mid();
  OutFill m_eInnerFillType = OF_OUTLINED_AND_FILLED;
  OutFill m_eOuterFillType = OF_OUTLINED_AND_FILLED;
};

// The zee of ten corners spanning one unit each way, each corner wobbled by
// variability / 10 percent (two draws a corner when above 0).
CShape MakeMirroredZeeShape(double variability);

// The drawing callbacks.
void CMirroredZeeIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                             const CAsIntGen* gen);
void CMirroredZeeIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen);
void CMirroredZeeIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CMirroredZeeIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                            const CAsIntGen* gen);
void CMirroredZeeIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                             const CAsIntGen* gen);
