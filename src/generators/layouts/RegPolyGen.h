// "Regular Polygon": one closed regular polygon centred on the origin.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "render/VertList.h"

class CRegPolyGen : public LayGenBase<CRegPolyGen, 6> {
 public:
  // Values from a preset outside these bounds are refused: corners and
  // radii outside the ranges (more or larger than the dialog and Randomize
  // give only multiply the work of the interpretations that draw along an
  // outline), and angles outside the half turn either way that the setter
  // wraps them into and Randomize draws up to.
  static constexpr int kDefNumSides = 4;

  static constexpr const char* kKeywords = "polygon , geometric, geometrical, geometry, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayNumSides, m_LayNumSides, Clamped(3, 24).Init(kDefNumSides).GuardOrDefault()),
      (LayRadius, m_LayRadius, Clamped(0.05, 1.0).GuardOrDefault()),
      (m_LayRadsAngle, Plain<double>(g_Pi / 4).GuardOrDefault(-g_Pi, g_Pi).WithDrawSlack()))

  // Radians, brought into [-pi, pi] by whole turns rather than clamped.
  void SetLayRadsAngle(double a) { m_LayRadsAngle = WrapAngle(a); }
  double GetLayRadsAngle() const { return m_LayRadsAngle; }
};
