// "Crazy Paving": the layout square cut again and again into two
// quadrilaterals by a line between two opposite sides, at random points of
// those sides, until the pieces are small. Every final piece is added as a
// four-cornered shape, shrunk or grown about its centre of gravity.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"

class CRecRecLay : public LayGenBase<CRecRecLay, 42> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused and read as the default: a minimum size below the setter's
  // minimum (0 would cut without end, and the minimum itself is the finest
  // paving, the dearest to draw) or past it, a variation outside 0..1 (cuts
  // beyond the sides, pieces that never shrink) and a coverage outside its
  // range (pieces grown far past the square cost interpretations that draw
  // along an outline its whole length). Randomize draws the minimum size and
  // the coverage up to the tops of their ranges, where a draw can land one
  // rounding step past it: their guards let such values through. A piece
  // this many cuts deep is added as it stands; in-range values stay below
  // depth 25.
  static constexpr int kMaxDepth = 64;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  // Three draws per cut, depth first: the first piece is cut completely
  // before the second makes a draw.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (Var, m_Var, Clamped(0.0, 1.0).GuardOrDefault()),
      (MinSize, m_MinSize, Clamped(0.025, 0.25).GuardOrDefault().WithDrawSlack()),
      (Coverage, m_Coverage, Clamped(0.75, 1.25).GuardOrDefault().WithDrawSlack()))

 private:
  void Split(CTeskLay* form, const CVec& q0, const CVec& q1, const CVec& q2, const CVec& q3, int depth) const;
};
