// "Stick Flowers": a lattice of flowers as a child draws them. Each flower is
// a straight stick from its lattice point, a ring of dots around the stick's
// tip and a ring of round petals that all touch the tip.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/LayoutLattice.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CStickFlowersLay : public LayGenBase<CStickFlowersLay, 40>, public LatticeKinds {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: larger lattices, more dots or petals, or longer sticks and
  // larger petals only multiply the work of a drawing (petals a hundred
  // times the picture hold it for seconds), petals of no size would each be
  // refused with a message shown to the user, and variations outside 0..1
  // are refused by the variation itself, with a message for every flower.
  // Randomize draws the stick's length up to the top of its range, where a
  // draw can land one rounding step past it: its guard lets such values
  // through.

  static constexpr const char* kKeywords = " floral, simple, flower, flowers, children, plant, plants, organic, natural, ";

  void Randomize() override;
  // False, with a logged message and nothing added, for a grid type other
  // than 1 (grid) or 2 (diamond).
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (StickLen, m_StickLen, Clamped(0.0, 0.2).GuardOrDefault().WithDrawSlack()),
      (LayNumDots, m_iLayNumDots, Clamped(0, 12).GuardOrDefault()),
      (LayNumHoriz, m_iLayNumHoriz, Clamped(1, 12).GuardOrDefault()),
      (LayNumVerti, m_iLayNumVerti, Clamped(1, 12).GuardOrDefault()),
      (StickLenVar, m_StickLenVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LayNumDisks, m_iLayNumDisks, Clamped(0, 12).GuardOrDefault()),
      // Degrees from upright, counter-clockwise.
      (StickAngle, m_StickAngle, Clamped(-180.0, 180.0).GuardOrDefault()),
      // A fraction of a quarter turn either side.
      (StickAngleVar, m_StickAngleVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (StickDiskRad, m_StickDiskRad, Clamped(0.0001, 0.05).GuardOrDefault()),
      (StickDiskRadVar, m_StickDiskRadVar, Clamped(0.0, 1.0).GuardOrDefault()),
      // 1 the grid, 2 the diamond, as the dialog gives them; any other
      // value in a preset reads as the default, with a note. Set by hand to
      // another value, it makes LayOut fail.
      (GridType, m_eGridType, Plain(kGrid).AsEnum().GuardOrDefault(kGrid, kDiamond)))

 private:
  void AddFlower(CTeskLay* form, const CVec& p) const;
};
