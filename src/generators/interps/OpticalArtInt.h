// "Optical Art": a regular grid of diamonds laid over the picture, on which
// the form acts like a field. A diamond whose centre lies near a primitive
// is drawn larger and turned further the nearer it lies; diamonds beyond the
// field's reach are not drawn, so the form shows as a band of swollen,
// twisted diamonds. The whole form is drawn at once, with every primitive of
// the tile's neighbourhood acting on the grid.
#pragma once

#include <vector>

#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "render/Grid.h"

class COpticalArtInt : public IntGenBase<COpticalArtInt, 29> {
 public:
  static constexpr ParamRange<unsigned> kTilesRange{8, 32};
  // The reach of the field, whatever the stored influence distance.
  static constexpr double kFieldReach = 0.05;

  // Colour parts.
  enum : unsigned { kTopCol = 1, kBottomCol, kOutlineCol };

  static constexpr const char* kKeywords = " optical art, op-art, optical, geometric ";
  static const DrawCallbacks kCallbacks;

  COpticalArtInt();

  void Randomize() override;

  // In preset order. A preset may give the tile counts and the sizes that
  // drive the drawing up to what the dialog and Randomize give (the line
  // width either way); anything else takes the default.
  ZX_PARAMS(
      (OpPolySize, m_OpPolySize, Clamped(0.01, 0.2).GuardOrDefault(0.0, 0.2, 0.105)),
      (NumOpXTiles, m_iNumOpXTiles, Clamped(kTilesRange).GuardOrDefault(1, kTilesRange.max)),
      (NumOpYTiles, m_iNumOpYTiles, Clamped(kTilesRange).GuardOrDefault(1, kTilesRange.max)),
      (OpForce, m_OpForce, Clamped(0.0, 1.0)),
      (OpPolyAngle, m_OpPolyAngle, Clamped(-180.0, 180.0)),
      (OpAngleForce, m_OpAngleForce, Clamped(0.0, 1.0)),
      (OpLineWidth, m_OpLineWidth, Clamped(0.0, 0.01).GuardOrDefault(-0.01, 0.01)),
      // Stored and kept in presets only; the drawing does not read it.
      (OpInfluenceDist, m_OpInfluenceDist, Clamped(0.001, 0.1)))
};

DrawFormCallback COpticalArtIntOveraller;
