// "BioGrowth": branching trees of straight lines grown from the centre of the
// layout square, like a plant or a coral. Several growths leave the centre in
// evenly spread directions; every line forks into a fan of lines at its end,
// to a set depth, and a line that would cross one already drawn is left out
// together with everything that would have grown from it.
#pragma once

#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "model/GenUtils.h"

class CAsBioGrowthLay : public LayGenBase<CAsBioGrowthLay, 12> {
 public:
  // Randomize tries this many sets of fan values before it takes a sparse one.
  static constexpr int kMaxBushyTries = 200;
  // The lines a form may try grow as branches to the power of the depth:
  // preset counts are held to the settings' ranges (at most 15 growths of
  // 4 + 16 + ... + 4096 lines, 81,900 in all). Branching angles, variations
  // and line lengths outside what the dialog gives are refused too (lines far
  // longer than the picture cost interpretations that draw along a line its
  // whole length), and preferred angles outside the half turn either way that
  // the setter wraps them into. Randomize draws the branching angle, the
  // length and the preferred angle up to the tops of their ranges, where a
  // draw can land one rounding step past it: their guards let such values
  // through.

  static constexpr const char* kKeywords = "biological , organic , natural";

  void Randomize() override;
  // One draw per growth direction, per fan and per line tried, depth first.
  // False when the drawing was stopped; the lines made so far stay.
  bool LayOut(CTeskLay* form) override;

  // Whether the branching angle, branch count and depth make too dense a
  // tree for Randomize to keep.
  bool IsTooBushy() const;

  // In preset order.
  ZX_PARAMS(
      (NumGrowths, m_iNumGrowths, Clamped(1, 15).GuardOrDefault()),
      (NumBranches, m_iNumBranches, Clamped(2, 4).GuardOrDefault()),
      (MaxRecurse, m_iMaxRecurse, Clamped(2, 5).GuardOrDefault()),
      // Radians: 10 to 90 degrees.
      (BranchingAngle, m_BranchingAngle,
       Clamped<double>(g_BioGrowthMinAngle, g_BioGrowthMaxAngle)
           .GuardOrDefault().WithDrawSlack()),
      (LayAngularVar, m_LayAngularVar, Clamped(0.0, 0.5).GuardOrDefault()),
      (LayLengthVar, m_LayLengthVar, Clamped(0.0, 0.5).GuardOrDefault()),
      (LayLength, m_LayLength, Clamped(0.01, 0.25).Init(0.13).GuardOrDefault().WithDrawSlack()),
      (m_LayPreferredAngle, Plain<double>(g_HalfPi).GuardOrDefault(-g_Pi, g_Pi).WithDrawSlack()))

  // Any angle, brought into -pi..pi.
  void SetLayPreferredAngle(double a) { m_LayPreferredAngle = WrapAngle(a); }
  double GetLayPreferredAngle() const { return m_LayPreferredAngle; }

 private:
  void BioGrowBranches(CTeskLay* form, const CVec& start, double direction, int depth) const;
};
