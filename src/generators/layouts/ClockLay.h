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

  void SetHours(int h) { SetClamped(m_iHours, h, kHoursRange); }
  void SetMinutes(int m) { SetClamped(m_iMinutes, m, kMinutesRange); }
  // Percent; 0 leaves the item out.
  void SetHoursHandRadius(double r) { SetClamped(m_HoursHandRadius, r, kHandRadiusRange); }
  void SetMinutesHandRadius(double r) { SetClamped(m_MinutesHandRadius, r, kHandRadiusRange); }
  void SetCircleRadius(double r) { SetClamped(m_CircleRadius, r, kFaceRadiusRange); }
  void SetFrameRadius(double r) { SetClamped(m_FrameRadius, r, kFaceRadiusRange); }
  void SetHoursPointsRadius(double r) { SetClamped(m_HoursPointsRadius, r, kFaceRadiusRange); }
  // Stored as given; a value other than Square and Disk draws diamonds.
  void SetHoursPointsShape(SimShape s) { m_eHoursPointsShape = s; }
  int GetHours() const { return m_iHours; }
  int GetMinutes() const { return m_iMinutes; }
  double GetHoursHandRadius() const { return m_HoursHandRadius; }
  double GetMinutesHandRadius() const { return m_MinutesHandRadius; }
  double GetCircleRadius() const { return m_CircleRadius; }
  double GetFrameRadius() const { return m_FrameRadius; }
  double GetHoursPointsRadius() const { return m_HoursPointsRadius; }
  SimShape GetHoursPointsShape() const { return m_eHoursPointsShape; }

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

 private:
  int m_iHours = kHoursRange.Mid();
  int m_iMinutes = kMinutesRange.Mid();
  double m_HoursHandRadius = kHandRadiusRange.Mid();
  double m_MinutesHandRadius = kHandRadiusRange.Mid();
  double m_CircleRadius = kFaceRadiusRange.Mid();
  double m_FrameRadius = kFaceRadiusRange.Mid();
  double m_HoursPointsRadius = kFaceRadiusRange.Mid();
  SimShape m_eHoursPointsShape = SS_DIAMOND;
};
