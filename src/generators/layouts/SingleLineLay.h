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
  void SetLayAngle(double a) { SetClamped(m_LayAngle, a, kLayAngleRange); }
  void SetLayLength(double l) { SetClamped(m_LayLength, l, kLayLengthRange); }
  double GetLayAngle() const { return m_LayAngle; }
  double GetLayLength() const { return m_LayLength; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LayAngle", self.m_LayAngle);
    f("m_LayLength", self.m_LayLength);
  }

 private:
  double m_LayAngle = 0.0;
  double m_LayLength = 1.0;
};
