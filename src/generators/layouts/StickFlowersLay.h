// "Stick Flowers": a lattice of flowers as a child draws them. Each flower is
// a straight stick from its lattice point, a ring of dots around the stick's
// tip and a ring of round petals that all touch the tip.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenBase.h"

class CStickFlowersLay : public LayGenBase<CStickFlowersLay, 40>, public LatticeKinds {
 public:
  // Values from a preset outside these bounds are refused: lattices that
  // would be empty or enormous, rings of more dots or petals than can be
  // told apart, petals of no size (each would be refused with a message
  // shown to the user), variations outside 0..1 (refused by the variation
  // itself, with a message for every flower), and lengths and angles too
  // large to be meant.
  static constexpr int kMaxPresetLattice = 50;
  static constexpr int kMaxPresetRing = 50;
  static constexpr double kMinPresetDiskRad = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = " floral, simple, flower, flowers, children, plant, plants, organic, natural, ";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (StickLen, m_StickLen, Clamped(0.0, 0.2).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (LayNumDots, m_iLayNumDots, Clamped(0, 12).GuardOrDefault(0, kMaxPresetRing)),
      (LayNumHoriz, m_iLayNumHoriz, Clamped(1, 12).GuardOrDefault(1, kMaxPresetLattice)),
      (LayNumVerti, m_iLayNumVerti, Clamped(1, 12).GuardOrDefault(1, kMaxPresetLattice)),
      (StickLenVar, m_StickLenVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LayNumDisks, m_iLayNumDisks, Clamped(0, 12).GuardOrDefault(0, kMaxPresetRing)),
      // Degrees from upright, counter-clockwise.
      (StickAngle, m_StickAngle, Clamped(-180.0, 180.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      // A fraction of a quarter turn either side.
      (StickAngleVar, m_StickAngleVar, Clamped(0.0, 1.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (StickDiskRad, m_StickDiskRad, Clamped(0.0001, 0.05).GuardOrDefault(kMinPresetDiskRad, kMaxPresetValue)),
      (StickDiskRadVar, m_StickDiskRadVar, Clamped(0.0, 1.0).GuardOrDefault()),
      // 1 the grid, 2 the diamond, as the dialog gives them; any other
      // value in a preset reads as the default, with a note. Set by hand to
      // another value, it makes LayOut fail.
      (GridType, m_eGridType, Plain(kGrid).AsEnum().GuardOrDefault(kGrid, kDiamond)))

 private:
  void AddFlower(CTeskLay* form, const CVec& p) const;
};
