// "Flamed": rows of flames along the form. A flame is an outline of the
// shape catalogue's category FLAMES stood on its base at a point of the form,
// scaled to the flame size with a random variation, turned to point away
// from (or into) the form, and painted with a gradient or, now and then, a
// solid colour. Lines, closed outlines and ellipses get evenly spaced rows of
// flames; a point gets a star of flames.
#pragma once

#include <cstdio>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsFlamesInt : public IntGenBase<CAsFlamesInt, 14> {
 public:
  // The flames' height and width share one range.
  static constexpr ParamRange<double> kFlameSizeRange{0.01, 0.15};
  static constexpr double kMaxPresetFlameSize = kFlameSizeRange.max;

  // Colour parts.
  enum : unsigned { kOutlineCol = 1, kInnerColA, kInnerColB };

  // The catalogue category the flames come from.
  static constexpr const char* kFlamesCategory = "FLAMES";
  // Of r in 0..100, from this on a flame is painted in a solid colour.
  static constexpr int kSolidFrom = 90;

  static constexpr const char* kKeywords = "flames, fire ";
  static const DrawCallbacks kCallbacks;

  CAsFlamesInt();

  void Randomize() override;

  // Flames along a path of this length: length / width x 5 x density / 100,
  // truncated; fewer than 2 become 2.
  unsigned GetNumFlames(double length) const;

  // What a preset may give: the density and the flame width set the number
  // of flames along every path, the sizes the area each flame covers, the
  // outline width a pen round each flame. A value past what the dialog and
  // Randomize give, or not a number, takes the default.
  ZX_PARAMS(
      (FlameDensity, m_iFlameDensity, Clamped<unsigned>(10, 100).GuardOrDefault(0u, 100u)),
      (FlameHeight, m_FlameHeight,
       Clamped(kFlameSizeRange).Init(0.08).GuardOrDefault(0.0, kMaxPresetFlameSize, kFlameSizeRange.Mid()).WithDrawSlack()),
      (FlameWidth, m_FlameWidth,
       Clamped(kFlameSizeRange).Init(0.08).GuardOrDefault(kFlameSizeRange.min, kMaxPresetFlameSize,
                                                           kFlameSizeRange.Mid()).WithDrawSlack()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.005).GuardOrDefault().WithDrawSlack()),
      (FlameSizeVar, m_FlameSizeVar, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()),
      // Stored unchecked; a value outside the four draws as "Outer".
      (Sidedness, m_eSidedness, Plain(SD_OUTER)))
};

// One flame standing on p, turned by angle (0 points it towards +y).
void CAsFlamesIntDrawFlame(CGrafDest* dest, const CVec& p, double angle, CTolvanePalette& palette,
                           const CMatrix& device, const CAsFlamesInt& gen);

// Rows of flames along lines, outlines and ellipses, a star of them on a
// point.
DrawPrimCallback CAsFlamesIntOutliner, CAsFlamesIntLiner, CAsFlamesIntPointer, CAsFlamesIntEllipser;
