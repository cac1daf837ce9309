// "CelticCircles": a ring of equal circles set between an inner and an outer
// circle about the origin, each optionally joined to the inner circle by a
// pair of lines. Radii are in units of 1/200 of the layout square.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsCelticCirclesLay : public LayGenBase<CAsCelticCirclesLay, 29> {
 public:
  // Values from a preset outside these bounds are refused: a ring too large
  // to be meant, and radii of 0 or below (their circles would be refused
  // with a message shown to the user).
  static constexpr int kMaxPresetCircles = 10000;
  static constexpr double kMinPresetRadius = 1e-9;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "celtic , circles, geometric, geometrical, circular,";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (LayNumCircles, m_LayNumCircles, Clamped(2, 12).GuardOrDefault(0, kMaxPresetCircles)),
      (LayOuterRadius, m_LayOuterRadius, Clamped(65.0, 150.0).GuardOrDefault(kMinPresetRadius, kMaxPresetValue)),
      (LayInnerRadius, m_LayInnerRadius, Clamped(10.0, 60.0).GuardOrDefault(kMinPresetRadius, kMaxPresetValue)),
      (LayCircles, m_LayCircles, Plain(true)),
      (LayLines, m_LayLines, Plain(true)))
};
