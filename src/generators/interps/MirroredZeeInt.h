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
  enum : unsigned { kOuterOutlineCol = 1, kOuterFillCol, kInnerOutlineCol, kInnerFillCol };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CMirroredZeeInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(DensityAlongLine, m_DensityAlongLine, kDensityRange)
  ZX_CLAMPED_PARAM(LineSeparation, m_LineSeparation, kSeparationRange)
  ZX_CLAMPED_PARAM(WidthPcent, m_WidthPcent, kSizePcentRange)
  ZX_CLAMPED_PARAM(HeightPcent, m_HeightPcent, kSizePcentRange)
  ZX_CLAMPED_PARAM(VariabilityPcent, m_VariabilityPcent, kVariabilityRange)
  ZX_CLAMPED_PARAM(InnerWidth, m_InnerWidth, kInnerRange)
  ZX_CLAMPED_PARAM(InnerHeight, m_InnerHeight, kInnerRange)
  ZX_CLAMPED_PARAM(OuterOutlineWidth, m_OuterOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(InnerOutlineWidth, m_InnerOutlineWidth, kOutlineWidthRange)
  ZX_PLAIN_PARAM(OuterFillType, OutFill, m_eOuterFillType, OF_OUTLINED_AND_FILLED)
  ZX_PLAIN_PARAM(InnerFillType, OutFill, m_eInnerFillType, OF_OUTLINED_AND_FILLED)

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
};

// The zee of ten corners spanning one unit each way, each corner wobbled by
// variability / 10 percent (two draws a corner when above 0).
CShape MakeMirroredZeeShape(double variability);

// The drawing callbacks.
DrawPrimCallback CMirroredZeeIntOutliner, CMirroredZeeIntFiller, CMirroredZeeIntLiner, CMirroredZeeIntPointer,
                 CMirroredZeeIntEllipser;
