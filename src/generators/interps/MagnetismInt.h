// "Colorful Magnetism": like iron filings around a magnet, a regular grid of
// short strokes over the picture, each near the form drawn longer, turned
// further and coloured further along the colour ramp the nearer the form
// lies; grid points beyond the field's reach stay empty. The whole form is
// drawn at once.
#pragma once

#include <vector>

#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "render/Grid.h"

class CAsMagnetismInt : public IntGenBase<CAsMagnetismInt, 22> {
 public:
  static constexpr ParamRange<unsigned> kDivsRange{5, 60};
  // What a preset may give for the divisions and for the values that size
  // the strokes: what the dialog and Randomize give (the strength and the
  // width either way); anything else takes the default.
  static constexpr PresetGuard<unsigned> kDivsGuard = PresetGuardOrDefault(1u, kDivsRange.max, 32u);
  static constexpr PresetGuard<double> kSizeStrengthGuard =
      PresetGuardOrDefault(-1.0, 1.0, 0.5).WithDrawSlack();
  static constexpr PresetGuard<double> kInfluenceDistGuard = PresetGuardOrDefault(0.0, 0.2, 0.105).WithDrawSlack();
  static constexpr PresetGuard<double> kLineWidthPcentGuard = PresetGuardOrDefault(-1.0, 1.0, 0.6);

  static constexpr const char* kKeywords = "magnetic , poles, scientific , field , fields , technological , lines ";
  static const DrawCallbacks kCallbacks;

  CAsMagnetismInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (XDivs, m_iXDivs, Clamped(kDivsRange).Guard(kDivsGuard)),
      (YDivs, m_iYDivs, Clamped(kDivsRange).Guard(kDivsGuard)),
      (AngleStrength, m_AngleStrength, Clamped(-1.0, 1.0)),
      (SizeStrength, m_SizeStrength, Clamped(0.0, 1.0).Guard(kSizeStrengthGuard)),
      (InfluenceDist, m_InfluenceDist, Clamped(0.01, 0.2).Guard(kInfluenceDistGuard)),
      (LineWidthPcent, m_LineWidthPcent, Clamped(0.2, 1.0).Guard(kLineWidthPcentGuard)))
};

DrawFormCallback CAsMagnetismIntOveraller;
