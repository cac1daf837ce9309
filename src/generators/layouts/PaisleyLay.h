// "Paisley": a chequered lattice of paisley drops. Each drop is one closed
// outline of four arcs: a small circle at its top, a concave waist, a small
// circle at its bottom and a large bulging back; with variability each drop
// is stretched by its own random amounts about the centre of the layout.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsPaisleyLay : public LayGenBase<CAsPaisleyLay, 16> {
 public:
  // Values from a preset outside these bounds are refused: lattices larger
  // than the dialog gives, and sizes and jitters outside their ranges
  // (drops far past the picture cost interpretations that draw along
  // an outline its whole length). Randomize draws each of them up to the top
  // of its range, where a draw can land one rounding step past it: the
  // guards let such values through.
  // The points of each of the four arcs of a drop, the first arc's start
  // included: 4 x 59 + 1.
  static constexpr unsigned kArcSteps = 59;

  static constexpr const char* kKeywords = "paisley , traditional , indian , vase , teardrop , pine , cashmere shawl";

  void Randomize() override;
  // False when the drawing is stopped; the drops added so far stay.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      // The diameter of the top circle.
      (LayStartWidth, m_LayStartWidth, Clamped(0.01, 0.15).GuardOrDefault().WithDrawSlack()),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.45).GuardOrDefault().WithDrawSlack()),
      // The diameter of the bottom circle.
      (LayEndWidth, m_LayEndWidth, Clamped(0.01, 0.35).GuardOrDefault().WithDrawSlack()),
      // The distance between the two circles.
      (LayLength, m_LayLength, Clamped(0.05, 0.35).GuardOrDefault().WithDrawSlack()),
      (NumHDrops, m_iNumHDrops, Clamped(1, 6).GuardOrDefault()),
      (NumVDrops, m_iNumVDrops, Clamped(1, 6).GuardOrDefault()))

 private:
  void AddDrop(CTeskLay* form, const CVec& p) const;
};
