// "Clock Face": a clock centred on the origin showing a set time: a circle,
// a square frame, a minute hand, an hour hand and twelve hour marks, each
// left out when its radius is 0. Radii are in percent of the unit length.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsClockLay : public LayGenBase<CAsClockLay, 32> {
 public:
  static constexpr ParamRange<double> kHandRadiusRange{0.0, 50.0};
  static constexpr ParamRange<double> kFaceRadiusRange{0.0, 75.0};
  // Values from a preset outside what the dialog and Randomize give are
  // refused: times past a clock's, and radii past their ranges (hands and
  // faces far past the picture cost interpretations that draw along a line
  // or an outline its whole length). A radius of 0 leaves its item out.
  // Randomize draws the radii up to the tops of their ranges, where a draw
  // can land one rounding step past it: the guards let such values through.

  static constexpr const char* kKeywords = "clock , time , watch , hours , seconds , minutes";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The direction of the hour hand at hour h and minute m, and of the minute
  // hand at minute m: radians counter-clockwise from +x, 12 o'clock straight
  // up, the hands turning clockwise as time goes on.
  static double HourAngle(int h, int m);
  static double MinuteAngle(int m);

  // In preset order.
  ZX_PARAMS(
      (Hours, m_iHours, Clamped(0, 12).GuardOrDefault()),
      (Minutes, m_iMinutes, Clamped(0, 59).GuardOrDefault()),
      // Percent; 0 leaves the item out.
      (HoursHandRadius, m_HoursHandRadius,
       Clamped(kHandRadiusRange).GuardOrDefault(0.0, kHandRadiusRange.max).WithDrawSlack()),
      (MinutesHandRadius, m_MinutesHandRadius,
       Clamped(kHandRadiusRange).GuardOrDefault(0.0, kHandRadiusRange.max).WithDrawSlack()),
      (CircleRadius, m_CircleRadius,
       Clamped(kFaceRadiusRange).GuardOrDefault(0.0, kFaceRadiusRange.max).WithDrawSlack()),
      (FrameRadius, m_FrameRadius,
       Clamped(kFaceRadiusRange).GuardOrDefault(0.0, kFaceRadiusRange.max).WithDrawSlack()),
      (HoursPointsRadius, m_HoursPointsRadius,
       Clamped(kFaceRadiusRange).GuardOrDefault(0.0, kFaceRadiusRange.max).WithDrawSlack()),
      // Stored as given; a value other than Square and Disk draws diamonds.
      (HoursPointsShape, m_eHoursPointsShape, Plain(SS_DIAMOND)))
};
