// "Packed Disks": disks of random size packed into the square without
// overlap (or with a set small overlap or gap), also across the edges of the
// square as if it were tiled; each disk is then drawn as a circle, as radial
// spokes and as rings of dots, as the flags and the spoke count say.
#pragma once

#include "foundation/Random.h"
#include "model/GenBase.h"

class CDisksOfDotsLay : public LayGenBase<CDisksOfDotsLay, 39> {
 public:
  static constexpr ParamRange<double> kDotDensityRange{0.01, 0.5};
  // After each batch of 5 throws per disk the radius shrinks by this factor,
  // until all disks are placed or it is no more than kSmallestRadius.
  static constexpr double kShrink = 0.95;
  static constexpr double kSmallestRadius = 1e-6;
  // The dots of a disk: their radius at the centre and at the rim.
  static constexpr double kInnerDotRadius = 0.02;
  static constexpr double kOuterDotRadius = 0.0001;
  // Values from a preset outside these bounds are refused: counts that would
  // make the quadratic packing or the spokes take minutes, radii so large
  // that a disk holds a million dots, a variation outside 0..1 (its draw
  // would be skipped with an error), an overlap that lets every disk lie on
  // the others, and values too large to be meant.
  static constexpr int kMaxPresetDisks = 100;
  static constexpr int kMaxPresetRadialLines = 240;
  static constexpr double kMaxPresetRadius = 0.5;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = " disks, dots, circles, circular, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayDiskRadii, m_LayDiskRadii, Clamped(0.01, 0.4).GuardOrDefault(-kMaxPresetValue, kMaxPresetRadius)),
      (NumRadialLines, m_iNumRadialLines, Clamped(0, 24).GuardOrDefault(0, kMaxPresetRadialLines)),
      (NumLayDisks, m_iNumLayDisks, Clamped(1, 50).GuardOrDefault(1, kMaxPresetDisks)),
      (LayDiskVar, m_LayDiskVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (InnerDotDensity, m_InnerDotDensity, Clamped(kDotDensityRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (OuterDotDensity, m_OuterDotDensity, Clamped(kDotDensityRange).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (DiskOverlap, m_DiskOverlap, Clamped(-0.5, 0.5).GuardOrDefault(-0.5, kMaxPresetValue)),
      (LayLineLen, m_LayLineLen, Clamped(0.0, 1.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayHasDots, m_bLayHasDots, Plain(true)),
      (LayHasDisks, m_bLayHasDisks, Plain(false)))
};
