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
  static constexpr ParamRange<int> kHoursRange{0, 12};
  static constexpr ParamRange<int> kMinutesRange{0, 59};
  static constexpr ParamRange<double> kHandRadiusRange{0.0, 50.0};
  static constexpr ParamRange<double> kFaceRadiusRange{0.0, 75.0};
  // Values from a preset outside these bounds are refused as too large to
  // be meant; any value inside them draws as it stands.
  static constexpr int kMaxPresetTime = 1000000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "clock , time , watch , hours , seconds , minutes";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The direction of the hour hand at hour h and minute m, and of the minute
  // hand at minute m: radians counter-clockwise from +x, 12 o'clock straight
  // up, the hands turning clockwise as time goes on.
  static double HourAngle(int h, int m);
  static double MinuteAngle(int m);

  ZX_CLAMPED_PARAM(Hours, m_iHours, kHoursRange)
  ZX_CLAMPED_PARAM(Minutes, m_iMinutes, kMinutesRange)
  // Percent; 0 leaves the item out.
  ZX_CLAMPED_PARAM(HoursHandRadius, m_HoursHandRadius, kHandRadiusRange)
  ZX_CLAMPED_PARAM(MinutesHandRadius, m_MinutesHandRadius, kHandRadiusRange)
  ZX_CLAMPED_PARAM(CircleRadius, m_CircleRadius, kFaceRadiusRange)
  ZX_CLAMPED_PARAM(FrameRadius, m_FrameRadius, kFaceRadiusRange)
  ZX_CLAMPED_PARAM(HoursPointsRadius, m_HoursPointsRadius, kFaceRadiusRange)
  // Stored as given; a value other than Square and Disk draws diamonds.
  ZX_PLAIN_PARAM(HoursPointsShape, SimShape, m_eHoursPointsShape, SS_DIAMOND)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iHours", self.m_iHours, PresetGuardOrDefault(-kMaxPresetTime, kMaxPresetTime, kHoursRange.Mid()));
    f("m_iMinutes", self.m_iMinutes, PresetGuardOrDefault(-kMaxPresetTime, kMaxPresetTime, kMinutesRange.Mid()));
    f("m_HoursHandRadius", self.m_HoursHandRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kHandRadiusRange.Mid()));
    f("m_MinutesHandRadius", self.m_MinutesHandRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kHandRadiusRange.Mid()));
    f("m_CircleRadius", self.m_CircleRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFaceRadiusRange.Mid()));
    f("m_FrameRadius", self.m_FrameRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFaceRadiusRange.Mid()));
    f("m_HoursPointsRadius", self.m_HoursPointsRadius,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFaceRadiusRange.Mid()));
    f("m_eHoursPointsShape", self.m_eHoursPointsShape);
  }
};
