// "Colorful Magnetism": like iron filings around a magnet, a regular grid of
// short strokes over the picture, each near the form drawn longer, turned
// further and coloured further along the colour ramp the nearer the form
// lies; grid points beyond the field's reach stay empty. The whole form is
// drawn at once.
#pragma once

#include <vector>

#include "model/GenBase.h"
#include "render/Grid.h"

class CAsMagnetismInt : public IntGenBase<CAsMagnetismInt, 22> {
 public:
  static constexpr ParamRange<unsigned> kDivsRange{5, 60};
  static constexpr ParamRange<double> kAngleStrengthRange{-1.0, 1.0};
  static constexpr ParamRange<double> kSizeStrengthRange{0.0, 1.0};
  static constexpr ParamRange<double> kInfluenceDistRange{0.01, 0.2};
  static constexpr ParamRange<double> kLineWidthPcentRange{0.2, 1.0};
  // What a preset may give for the divisions (the grid's own limits) and for
  // the values that size the strokes; anything else takes the default.
  static constexpr PresetGuard<unsigned> kDivsGuard = PresetGuardOrDefault(1u, CRectGrid::kMaxTiles, 32u);
  static constexpr PresetGuard<double> kSizeStrengthGuard = PresetGuardOrDefault(-100.0, 100.0, 0.5);
  static constexpr PresetGuard<double> kInfluenceDistGuard = PresetGuardOrDefault(0.0, 10.0, 0.105);
  static constexpr PresetGuard<double> kLineWidthPcentGuard = PresetGuardOrDefault(-100.0, 100.0, 0.6);

  static constexpr const char* kKeywords = "magnetic , poles, scientific , field , fields , technological , lines ";
  static const DrawCallbacks kCallbacks;

  CAsMagnetismInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(XDivs, m_iXDivs, kDivsRange)
  ZX_CLAMPED_PARAM(YDivs, m_iYDivs, kDivsRange)
  ZX_CLAMPED_PARAM(AngleStrength, m_AngleStrength, kAngleStrengthRange)
  ZX_CLAMPED_PARAM(SizeStrength, m_SizeStrength, kSizeStrengthRange)
  ZX_CLAMPED_PARAM(InfluenceDist, m_InfluenceDist, kInfluenceDistRange)
  ZX_CLAMPED_PARAM(LineWidthPcent, m_LineWidthPcent, kLineWidthPcentRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iXDivs", self.m_iXDivs, kDivsGuard);
    f("m_iYDivs", self.m_iYDivs, kDivsGuard);
    f("m_AngleStrength", self.m_AngleStrength);
    f("m_SizeStrength", self.m_SizeStrength, kSizeStrengthGuard);
    f("m_InfluenceDist", self.m_InfluenceDist, kInfluenceDistGuard);
    f("m_LineWidthPcent", self.m_LineWidthPcent, kLineWidthPcentGuard);
  }
};

DrawFormCallback CAsMagnetismIntOveraller;
