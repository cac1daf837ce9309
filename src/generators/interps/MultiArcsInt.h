// "Grass": every primitive becomes a row of grass tufts, each a pair of
// circular arcs swinging out to either side of a place on the primitive,
// like two blades of grass. Lines, outlines and ellipses carry evenly spaced
// tufts shaded along a blend of two colours; a point gets one tuft. Closed
// shapes are not filled.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CColor;

class CAsMultiArcsInt : public IntGenBase<CAsMultiArcsInt, 20> {
 public:
  static constexpr ParamRange<double> kThicknessRange{0.1, 2.0};
  static constexpr ParamRange<double> kArcSizeRange{10.0, 180.0};
  static constexpr ParamRange<double> kArcRadiusRange{1.0, 20.0};
  static constexpr ParamRange<double> kArcDensityRange{1.0, 100.0};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 0.2};
  // What a preset may give: what the dialog and Randomize give. The
  // thickness is the pen, which costs its width along every arc; the radius
  // and span the size of every arc, and a variability outside 0..1 would
  // skip the variation draw. The density needs none: the tuft count is held
  // to kMinTufts..kMaxTufts.
  static constexpr PresetGuard<double> kThicknessGuard = PresetGuard<double>{0.0, kThicknessRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kArcSizeGuard = PresetGuard<double>{0.0, kArcSizeRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kArcRadiusGuard = PresetGuard<double>{0.0, kArcRadiusRange.max}.WithDrawSlack();
  static constexpr PresetGuard<double> kVariabilityGuard{0.0, kVariabilityRange.max};
  static constexpr unsigned kMinTufts = 2;
  static constexpr unsigned kMaxTufts = 500;

  // Colour parts.
  enum : unsigned { kLineCol1 = 1, kLineCol2, kShapeCol1, kShapeCol2, kDotCol, kEllipseCol1, kEllipseCol2 };

  static constexpr const char* kKeywords =
      "colorful , shaded , gradient , gradients, grass, grasses, natural, nature, curves, ";
  static const DrawCallbacks kCallbacks;

  CAsMultiArcsInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (ThicknessPcent, m_ThicknessPcent, Clamped(kThicknessRange).Guard(kThicknessGuard)),
      (IntArcSizeDegs, m_IntArcSizeDegs, Clamped(kArcSizeRange).Guard(kArcSizeGuard)),
      (IntArcRadiusPcent, m_IntArcRadiusPcent, Clamped(kArcRadiusRange).Guard(kArcRadiusGuard)),
      (IntArcDensityPcent, m_IntArcDensityPcent, Clamped(kArcDensityRange)),
      (IntVariability, m_IntVariability, Clamped(kVariabilityRange).Guard(kVariabilityGuard)))

  // The tufts along a length: its product with the density, truncated,
  // held to 2..500.
  unsigned TuftCount(double length) const;
};

// One tuft at p, its two arcs mirrored across the direction: two draws.
void DrawMultiArcsTuft(CGrafDest* dest, const CMatrix& matrix, const CVec& p, double direction, const CColor& colour,
                       const CAsMultiArcsInt& gen);

// The drawing callbacks. No Filler: closed shapes are not filled.
DrawPrimCallback CAsMultiArcsIntOutliner, CAsMultiArcsIntLiner, CAsMultiArcsIntPointer, CAsMultiArcsIntEllipser;
