// "Flying leaped": lines become rows of filled disks that shrink from the
// start of the line to its end, closed shapes are filled with a linear
// gradient at a random angle (never outlined), points become radially shaded
// disks and ellipses double spirals of dots winding in from the rim.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CAsFlyInt : public IntGenBase<CAsFlyInt, 3> {
 public:
  static constexpr ParamRange<double> kDiskRadiusRange{0.005, 0.015};
  static constexpr ParamRange<double> kDiskSpacingRange{-0.45, 2};
  static constexpr ParamRange<double> kSpiralTurnsRange{0.5, 6};
  static constexpr ParamRange<double> kIntVariationRange{0, 0.9};
  // What a preset may give. The radius and the spacing set the disk count of
  // a line; the spacing stays above -1 so that, varied by up to 100 %, the
  // pitch of a row stays positive. The turns set the dots of a spiral: up
  // to eight times the most the dialog gives.
  static constexpr PresetGuard<double> kDiskRadiusGuard{0.001, 1};
  static constexpr PresetGuard<double> kDiskSpacingGuard{-0.9, 100};
  static constexpr PresetGuard<double> kSpiralTurnsGuard{0, 50};
  static constexpr PresetGuard<double> kIntVariationGuard{0, 1};
  // A spiral pass never draws more dots than this (a degenerate ellipse
  // would otherwise never leave the rim).
  static constexpr unsigned kMaxSpiralDots = 20000;

  // Colour parts.
  enum : unsigned {
    kDiskLineCol1 = 1, kDiskLineCol2, kShapeCol1, kShapeCol2, kSpiralCol1, kSpiralCol2, kDotCol1, kDotCol2
  };

  static constexpr const char* kKeywords = "complex , random ";
  static const DrawCallbacks kCallbacks;

  CAsFlyInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(DiskRadius, m_DiskRadius, kDiskRadiusRange)
  ZX_CLAMPED_PARAM(DiskSpacing, m_DiskSpacing, kDiskSpacingRange)
  ZX_CLAMPED_PARAM(SpiralTurns, m_SpiralTurns, kSpiralTurnsRange)
  ZX_CLAMPED_PARAM(IntVariation, m_IntVariation, kIntVariationRange)
  // Stored unchecked; a value other than anti-clockwise or random keeps the
  // spirals clockwise.
  ZX_PLAIN_PARAM(SpiralDirection, ClockDir, m_eSpiralDirection, CD_CLOCKWISE)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_DiskRadius", self.m_DiskRadius, kDiskRadiusGuard);
    f("m_DiskSpacing", self.m_DiskSpacing, kDiskSpacingGuard);
    f("m_SpiralTurns", self.m_SpiralTurns, kSpiralTurnsGuard);
    f("m_IntVariation", self.m_IntVariation, kIntVariationGuard);
    f("m_eSpiralDirection", self.m_eSpiralDirection);
  }
};

DrawPrimCallback PemrickFiller, PemrickLiner, PemrickPointer, PemrickCircler;
