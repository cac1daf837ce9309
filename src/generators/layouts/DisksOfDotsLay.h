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
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more, larger or denser disks, more or longer spokes or a larger
  // overlap only multiply the work of the packing and of the
  // interpretations that draw along an outline, a variation outside 0..1
  // would skip its draw with an error, and an overlap past the range lets
  // every disk lie on the others.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = " disks, dots, circles, circular, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayDiskRadii, m_LayDiskRadii, Clamped(0.01, 0.4).GuardOrDefault().WithDrawSlack()),
      (NumRadialLines, m_iNumRadialLines, Clamped(0, 24).GuardOrDefault()),
      (NumLayDisks, m_iNumLayDisks, Clamped(1, 50).GuardOrDefault()),
      (LayDiskVar, m_LayDiskVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (InnerDotDensity, m_InnerDotDensity, Clamped(kDotDensityRange).GuardOrDefault().WithDrawSlack()),
      (OuterDotDensity, m_OuterDotDensity, Clamped(kDotDensityRange).GuardOrDefault().WithDrawSlack()),
      (DiskOverlap, m_DiskOverlap, Clamped(-0.5, 0.5).GuardOrDefault()),
      (LayLineLen, m_LayLineLen, Clamped(0.0, 1.0).GuardOrDefault().WithDrawSlack()),
      (LayHasDots, m_bLayHasDots, Plain(true)),
      (LayHasDisks, m_bLayHasDisks, Plain(false)))
};
