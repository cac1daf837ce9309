// "Single Line": one straight line through the centre of the unit square, of
// a set length and angle.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsSingleLineLay : public LayGenBase<CAsSingleLineLay, 15> {
 public:
  static const ParamRange<double> kLayAngleRange;
  static constexpr ParamRange<double> kLayLengthRange{0.01, 1.0};

  static constexpr const char* kKeywords = "Line , lines ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // Radians.
  ZX_CLAMPED_PARAM_INIT(LayAngle, m_LayAngle, kLayAngleRange, 0.0)
  ZX_CLAMPED_PARAM_INIT(LayLength, m_LayLength, kLayLengthRange, 1.0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayAngle", self.m_LayAngle);
    f("m_LayLength", self.m_LayLength);
  }
};
