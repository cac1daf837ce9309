// "Flying leaped": lines become rows of filled disks that shrink from the
// start of the line to its end, closed shapes are filled with a linear
// gradient at a random angle (never outlined), points become radially shaded
// disks and ellipses double spirals of dots winding in from the rim.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsFlyInt : public IntGenBase<CAsFlyInt, 3> {
 public:
  // What a preset may give: what the dialog and Randomize give. The radius
  // and the spacing set the disk count of a line and the size of each disk;
  // the spacing stays above -1 so that, varied, the pitch of a row stays
  // positive. The turns set the dots of a spiral.
  static constexpr PresetGuard<double> kDiskRadiusGuard = PresetGuard<double>{0.005, 0.015}.WithDrawSlack();
  static constexpr PresetGuard<double> kDiskSpacingGuard = PresetGuard<double>{-0.45, 2}.WithDrawSlack();
  static constexpr PresetGuard<double> kSpiralTurnsGuard = PresetGuard<double>{0, 6}.WithDrawSlack();
  static constexpr PresetGuard<double> kIntVariationGuard = PresetGuard<double>{0, 0.9}.WithDrawSlack();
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

  // In preset order.
  ZX_PARAMS(
      (DiskRadius, m_DiskRadius, Clamped(0.005, 0.015).Guard(kDiskRadiusGuard)),
      (DiskSpacing, m_DiskSpacing, Clamped<double>(-0.45, 2).Guard(kDiskSpacingGuard)),
      (SpiralTurns, m_SpiralTurns, Clamped<double>(0.5, 6).Guard(kSpiralTurnsGuard)),
      (IntVariation, m_IntVariation, Clamped<double>(0, 0.9).Guard(kIntVariationGuard)),
      // Stored unchecked; a value other than anti-clockwise or random keeps the
      // spirals clockwise.
      (SpiralDirection, m_eSpiralDirection, Plain(CD_CLOCKWISE)))
};

DrawPrimCallback PemrickFiller, PemrickLiner, PemrickPointer, PemrickCircler;
