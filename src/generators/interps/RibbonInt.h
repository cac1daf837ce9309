// "Ribboned": every line and closed outline becomes a chain of S-shaped
// ribbon pieces, each two opposite half circles stroked many times side by
// side, shifted a little each time and shaded from an upper to a lower
// colour, like a twisted band of cloth. A point is one piece in a random
// direction; an ellipse a stack of shifted, shaded ellipse outlines. Closed
// shapes are not filled.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsRibbonInt : public IntGenBase<CAsRibbonInt, 8> {
 public:
  static constexpr ParamRange<unsigned> kDensityRange{10, 100};
  static constexpr ParamRange<double> kFatnessRange{0.01, 0.25};
  static constexpr ParamRange<double> kLengthRange{0.02, 0.2};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 0.5};
  // What a preset may give: what the dialog and Randomize give. The piece
  // length divides every line into its pieces: 0 or less would mean endless
  // pieces, and shorter ones only make drawing slow. The fatness sets the
  // stroke width, which a huge value would make cover everything slowly.
  static constexpr PresetGuard<double> kLengthGuard = PresetGuard<double>{kLengthRange.min, kLengthRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kFatnessGuard = PresetGuard<double>{0.0, kFatnessRange.max}.WithDrawSlack();
  // Lines far outside the picture still get a bounded chain.
  static constexpr unsigned kMaxPiecesPerLine = 10000;
  // Strokes per ribbon piece and per ellipse.
  static constexpr unsigned kPieceStrokes = 37;
  static constexpr unsigned kEllipseStrokes = 15;

  // Colour parts.
  enum : unsigned { kUpperCol = 1, kLowerCol };

  static constexpr const char* kKeywords =
      "ribbons , ribbon, bands, cloth , twisted , material , s shaped , s shaped";
  static const DrawCallbacks kCallbacks;

  CAsRibbonInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      // Kept, randomised, copied and saved; the drawing does not use them.
      (IntDensity, m_IntDensity, Clamped(kDensityRange)),
      (IntFatness, m_IntFatness, Clamped(kFatnessRange).Guard(kFatnessGuard)),
      (IntLength, m_IntLength, Clamped(kLengthRange).Guard(kLengthGuard)),
      (IntVariability, m_IntVariability, Clamped(kVariabilityRange)))
};

// One ribbon piece from a to b: 37 S strokes of two half circles of radius
// |b - a| / 4, slid along a -> b and shaded from the upper to the lower
// colour. Fetches both colours, then draws.
void CAsRibbonIntSegment(CGrafDest* dest, CTolvanePalette& palette, const CVec& a, const CVec& b,
                         const CAsRibbonInt& gen, const CMatrix& matrix);

// The drawing callbacks. The Filler only checks its generator.
DrawPrimCallback CAsRibbonIntOutliner, CAsRibbonIntFiller, CAsRibbonIntLiner, CAsRibbonIntPointer, CAsRibbonIntEllipser;
