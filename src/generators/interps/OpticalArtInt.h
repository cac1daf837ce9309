// "Optical Art": a regular grid of diamonds laid over the picture, on which
// the form acts like a field. A diamond whose centre lies near a primitive
// is drawn larger and turned further the nearer it lies; diamonds beyond the
// field's reach are not drawn, so the form shows as a band of swollen,
// twisted diamonds. The whole form is drawn at once, with every primitive of
// the tile's neighbourhood acting on the grid.
#pragma once

#include <vector>

#include "model/GenBase.h"
#include "render/Grid.h"

class COpticalArtInt : public IntGenBase<COpticalArtInt, 29> {
 public:
  static constexpr ParamRange<unsigned> kTilesRange{8, 32};
  static constexpr ParamRange<double> kOpPolySizeRange{0.01, 0.2};
  static constexpr ParamRange<double> kOpForceRange{0.0, 1.0};
  static constexpr ParamRange<double> kOpPolyAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kOpAngleForceRange{0.0, 1.0};
  static constexpr ParamRange<double> kOpLineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kOpInfluenceDistRange{0.001, 0.1};
  // What a preset may give for the tile counts (the grid's own limits) and
  // for the sizes that drive the drawing; anything else takes the default.
  static constexpr PresetGuard<unsigned> kTilesGuard = PresetGuardOrDefault(1u, CRectGrid::kMaxTiles, 20u);
  static constexpr PresetGuard<double> kOpPolySizeGuard = PresetGuardOrDefault(0.0, 10.0, 0.105);
  static constexpr PresetGuard<double> kOpLineWidthGuard = PresetGuardOrDefault(-1.0, 1.0, 0.005);
  // The reach of the field, whatever the stored influence distance.
  static constexpr double kFieldReach = 0.05;

  // Colour parts.
  enum : unsigned { kTopCol = 1, kBottomCol, kOutlineCol };

  static constexpr const char* kKeywords = " optical art, op-art, optical, geometric ";
  static const DrawCallbacks kCallbacks;

  COpticalArtInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(NumOpXTiles, m_iNumOpXTiles, kTilesRange)
  ZX_CLAMPED_PARAM(NumOpYTiles, m_iNumOpYTiles, kTilesRange)
  ZX_CLAMPED_PARAM(OpPolySize, m_OpPolySize, kOpPolySizeRange)
  ZX_CLAMPED_PARAM(OpForce, m_OpForce, kOpForceRange)
  ZX_CLAMPED_PARAM(OpPolyAngle, m_OpPolyAngle, kOpPolyAngleRange)
  ZX_CLAMPED_PARAM(OpAngleForce, m_OpAngleForce, kOpAngleForceRange)
  ZX_CLAMPED_PARAM(OpLineWidth, m_OpLineWidth, kOpLineWidthRange)
  // Stored and kept in presets only; the drawing does not read it.
  ZX_CLAMPED_PARAM(OpInfluenceDist, m_OpInfluenceDist, kOpInfluenceDistRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_OpPolySize", self.m_OpPolySize, kOpPolySizeGuard);
    f("m_iNumOpXTiles", self.m_iNumOpXTiles, kTilesGuard);
    f("m_iNumOpYTiles", self.m_iNumOpYTiles, kTilesGuard);
    f("m_OpForce", self.m_OpForce);
    f("m_OpPolyAngle", self.m_OpPolyAngle);
    f("m_OpAngleForce", self.m_OpAngleForce);
    f("m_OpLineWidth", self.m_OpLineWidth, kOpLineWidthGuard);
    f("m_OpInfluenceDist", self.m_OpInfluenceDist);
  }
};

DrawFormCallback COpticalArtIntOveraller;
