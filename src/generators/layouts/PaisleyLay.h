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
  // Values from a preset outside these bounds are refused: lattices that
  // would be empty or enormous, and sizes and jitters too large to be meant.
  static constexpr int kMaxPresetDrops = 50;
  static constexpr double kMaxPresetValue = 1e6;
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
      (LayStartWidth, m_LayStartWidth, Clamped(0.01, 0.15).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.45).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // The diameter of the bottom circle.
      (LayEndWidth, m_LayEndWidth, Clamped(0.01, 0.35).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // The distance between the two circles.
      (LayLength, m_LayLength, Clamped(0.05, 0.35).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (NumHDrops, m_iNumHDrops, Clamped(1, 6).GuardOrDefault(1, kMaxPresetDrops)),
      (NumVDrops, m_iNumVDrops, Clamped(1, 6).GuardOrDefault(1, kMaxPresetDrops)))

 private:
  void AddDrop(CTeskLay* form, const CVec& p) const;
};
