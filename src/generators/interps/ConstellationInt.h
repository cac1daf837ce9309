// "Constellation": the form drawn like a star chart. Stars (shaded spheres,
// or empty or filled pointed stars of 4, 5 or 6 points) sit on points, along
// lines and at the corners of closed outlines, and thin connecting lines,
// shortened by a margin at both ends, join them along lines and outline edges.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CConstellationInt : public IntGenBase<CConstellationInt, 39> {
 public:
  static constexpr ParamRange<unsigned> kLineStarDensityRange{0, 25};
  static constexpr ParamRange<double> kStarSizeRange{0.005, 0.05};
  static constexpr ParamRange<double> kStarOutlineWidthRange{0, 0.01};
  static constexpr ParamRange<double> kVariabilityRange{0, 1};
  static constexpr ParamRange<double> kMarginSizeRange{0, 0.15};
  static constexpr ParamRange<double> kConnectingLineWidthRange{0, 0.025};
  // What a preset may give: the density sets the stars of every line;
  // sizes and widths beyond a picture's side draw nothing more. An outline
  // costs its width at every point of every star: up to ten times the
  // widest the dialog gives.
  static constexpr PresetGuard<unsigned> kLineStarDensityGuard{0, 100};
  static constexpr PresetGuard<double> kSizeGuard{0, 1};
  static constexpr PresetGuard<double> kStarOutlineWidthGuard{0, 10 * kStarOutlineWidthRange.max};
  static constexpr PresetGuard<double> kVariabilityGuard{0, 1};
  // Outlines of more points than this get this many stars along them.
  static constexpr unsigned kMaxCornerStars = 12;

  // Colour parts.
  enum : unsigned { kConnectingLinesCol = 1, kStarOutlineCol, kStarFillCol };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CConstellationInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM_INIT(LineStarDensity, m_iLineStarDensity, kLineStarDensityRange, 6)
  ZX_CLAMPED_PARAM(StarSize, m_StarSize, kStarSizeRange)
  ZX_CLAMPED_PARAM_INIT(StarOutlineWidth, m_StarOutlineWidth, kStarOutlineWidthRange, 0.0025)
  ZX_CLAMPED_PARAM_INIT(Variability, m_Variability, kVariabilityRange, 0.25)
  ZX_CLAMPED_PARAM(MarginSize, m_MarginSize, kMarginSizeRange)
  ZX_CLAMPED_PARAM(ConnectingLineWidth, m_ConnectingLineWidth, kConnectingLineWidthRange)
  // Stored unchecked; a value other than 0..6 draws empty 4-pointed stars.
  ZX_PLAIN_PARAM(StarType, StarType, m_eStarType, ST_FILLED_5)
  // The pointed stars that are only outlined (types 1 to 3).
  bool IsEmptyStar() const { return m_eStarType >= ST_EMPTY_4 && m_eStarType <= ST_EMPTY_6; }

  // One star of the star type at p: a spherical star draws nothing at
  // random, a pointed star one draw (its turn).
  void DrawStar(CGrafDest* dest, const CVec& p, double r, const CColor& fill, const CColor& outline,
                const CMatrix& device) const;

  // Preset order differs from the member order.
  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_StarSize", self.m_StarSize, kSizeGuard);
    f("m_iLineStarDensity", self.m_iLineStarDensity, kLineStarDensityGuard);
    f("m_Variability", self.m_Variability, kVariabilityGuard);
    f("m_StarOutlineWidth", self.m_StarOutlineWidth, kStarOutlineWidthGuard);
    f("m_MarginSize", self.m_MarginSize, kSizeGuard);
    f("m_ConnectingLineWidth", self.m_ConnectingLineWidth, kSizeGuard);
    f("m_eStarType", self.m_eStarType);
  }
};

DrawPrimCallback CConstellationIntOutliner, CConstellationIntFiller, CConstellationIntLiner, CConstellationIntPointer,
                 CConstellationIntEllipser;
