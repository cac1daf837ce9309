// "Flamed": rows of flames along the form. A flame is an outline of the
// shape catalogue's category FLAMES stood on its base at a point of the form,
// scaled to the flame size with a random variation, turned to point away
// from (or into) the form, and painted with a gradient or, now and then, a
// solid colour. Lines, closed outlines and ellipses get evenly spaced rows of
// flames; a point gets a star of flames.
#pragma once

#include <cstdio>

#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsFlamesInt : public IntGenBase<CAsFlamesInt, 14> {
 public:
  static constexpr ParamRange<unsigned> kFlameDensityRange{10, 100};
  static constexpr ParamRange<double> kFlameSizeRange{0.01, 0.15};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.005};
  static constexpr ParamRange<double> kFlameSizeVarRange{0.0, 0.5};

  // What a preset may give: the density and the flame width set the number
  // of flames along every path, the sizes the area each flame covers, the
  // outline width a pen round each flame. A value outside these, or not a
  // number, takes the default.
  static constexpr PresetGuard<unsigned> kFlameDensityGuard =
      PresetGuardOrDefault(0u, kFlameDensityRange.max, kFlameDensityRange.Mid());
  static constexpr PresetGuard<double> kFlameWidthGuard =
      PresetGuardOrDefault(kFlameSizeRange.min, 0.5, kFlameSizeRange.Mid());
  static constexpr PresetGuard<double> kFlameHeightGuard = PresetGuardOrDefault(0.0, 0.5, kFlameSizeRange.Mid());
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.1, kOutlineWidthRange.Mid());
  static constexpr PresetGuard<double> kFlameSizeVarGuard = PresetGuardOrDefault(0.0, 1.0, kFlameSizeVarRange.Mid());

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

  ZX_CLAMPED_PARAM(FlameDensity, m_iFlameDensity, kFlameDensityRange)
  ZX_CLAMPED_PARAM_INIT(FlameHeight, m_FlameHeight, kFlameSizeRange, 0.08)
  ZX_CLAMPED_PARAM_INIT(FlameWidth, m_FlameWidth, kFlameSizeRange, 0.08)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(FlameSizeVar, m_FlameSizeVar, kFlameSizeVarRange)
  // Stored unchecked; a value outside the four draws as "Outer".
  ZX_PLAIN_PARAM(Sidedness, Sidedness, m_eSidedness, SD_OUTER)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iFlameDensity", self.m_iFlameDensity, kFlameDensityGuard);
    f("m_FlameHeight", self.m_FlameHeight, kFlameHeightGuard);
    f("m_FlameWidth", self.m_FlameWidth, kFlameWidthGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_FlameSizeVar", self.m_FlameSizeVar, kFlameSizeVarGuard);
    f("m_eSidedness", self.m_eSidedness);
  }
};

// One flame standing on p, turned by angle (0 points it towards +y).
void CAsFlamesIntDrawFlame(CGrafDest* dest, const CVec& p, double angle, CTolvanePalette& palette,
                           const CMatrix& device, const CAsFlamesInt& gen);

// Rows of flames along lines, outlines and ellipses, a star of them on a
// point.
DrawPrimCallback CAsFlamesIntOutliner, CAsFlamesIntLiner, CAsFlamesIntPointer, CAsFlamesIntEllipser;
