// "Mirrored Zee": pairs of zees strung along lines and outlines. A zee is a
// ten-cornered shape like two mirrored letters Z, unchanged by a half turn,
// drawn outlined, filled or both; each pair is an outer zee with a smaller
// inner zee on the same centre and turn. Closed shapes are also crossed by
// chords carrying rows of pairs, ellipses are drawn as their outline and
// points get one pair.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"
#include "render/Shape.h"

class CColor;

class CMirroredZeeInt : public IntGenBase<CMirroredZeeInt, 43> {
 public:
  static constexpr ParamRange<double> kSizePcentRange{50.0, 200.0};
  static constexpr ParamRange<double> kInnerRange{0.0, 100.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  // What a preset may give: what the dialog and Randomize give. The density
  // sets the pairs along every line and the chords across every closed
  // shape; the sizes and outline widths the work of every zee; the
  // variability beyond 100 would be refused by the wobble with a message for
  // every zee. An outline costs its width at every point of every zee.
  static constexpr PresetGuard<double> kSizeGuard = PresetGuard<double>{0.0, kSizePcentRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kInnerGuard = PresetGuard<double>{0.0, kInnerRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kOutlineWidthGuard{0.0, kOutlineWidthRange.max};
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

  // In preset order.
  ZX_PARAMS(
      (DensityAlongLine, m_DensityAlongLine, Clamped(1.0, 100.0).Guard(0.0, 100.0)),
      (LineSeparation, m_LineSeparation, Clamped(1.0, 100.0)),
      (WidthPcent, m_WidthPcent, Clamped(kSizePcentRange).Guard(kSizeGuard)),
      (HeightPcent, m_HeightPcent, Clamped(kSizePcentRange).Guard(kSizeGuard)),
      (VariabilityPcent, m_VariabilityPcent, Clamped(0.0, 100.0).Guard()),
      (InnerWidth, m_InnerWidth, Clamped(kInnerRange).Guard(kInnerGuard)),
      (InnerHeight, m_InnerHeight, Clamped(kInnerRange).Guard(kInnerGuard)),
      (OuterOutlineWidth, m_OuterOutlineWidth, Clamped(kOutlineWidthRange).Guard(kOutlineWidthGuard)),
      (InnerOutlineWidth, m_InnerOutlineWidth, Clamped(kOutlineWidthRange).Guard(kOutlineWidthGuard)),
      (OuterFillType, m_eOuterFillType, Plain(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)),
      (InnerFillType, m_eInnerFillType, Plain(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)))

  // The pairs along a length: its product with the density, truncated, at
  // least 2 and at most kMaxPairsPerLine.
  unsigned PairCount(double length) const;
};

// The zee of ten corners spanning one unit each way, each corner wobbled by
// variability / 10 percent (two draws a corner when above 0).
CShape MakeMirroredZeeShape(double variability);

// The drawing callbacks.
DrawPrimCallback CMirroredZeeIntOutliner, CMirroredZeeIntFiller, CMirroredZeeIntLiner, CMirroredZeeIntPointer,
                 CMirroredZeeIntEllipser;
