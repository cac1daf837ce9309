/*
 * Draws a clock face from a time: a circle, a square frame, two hands and twelve hour marks.
 * LayOut turns the time into directions with HourAngle and MinuteAngle, and the marks use
 * HourAngle too, so at a full hour the hour hand points straight at its mark. Radii are in
 * hundredths, 50 becoming 0.5, and a part whose radius is not above 0 is left out.
 */
#include "generators/layouts/ClockLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

// Clock angles run clockwise from the top, while cosine and sine expect anticlockwise from the
// right; hence the subtraction and the added quarter turn. Hour 3 gives a full turn, pointing
// right, and each minute takes off another half degree.
double CAsClockLay::HourAngle(int h, int m) {
  return (g_TwoPi - (h / 12.0) * g_TwoPi) + g_Pi / 2 - (g_TwoPi / 12) * (m / 60.0);
}

double CAsClockLay::MinuteAngle(int m) { return (g_TwoPi - (m / 60.0) * g_TwoPi) + g_Pi / 2; }

void CAsClockLay::Randomize() {
  NextRandom();
  m_iHours = GenRandInt(kHoursRange);
  m_iMinutes = GenRandInt(kMinutesRange);
  // The hour hand is never longer than the minute hand.
  const double x = GenRandDouble(kHandRadiusRange);
  m_MinutesHandRadius = x;
  m_HoursHandRadius = GenRandDouble(0.0, x);
  m_CircleRadius = GenRandDouble(kFaceRadiusRange);
  m_FrameRadius = GenRandDouble(kFaceRadiusRange);
  m_HoursPointsRadius = GenRandDouble(37.5, kFaceRadiusRange.max);
  const int r = GenRandIntAlt(1, 3);
  m_eHoursPointsShape = r == 2 ? SS_SQUARE : (r == 3 ? SS_DISK : SS_DIAMOND);
}

bool CAsClockLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  if (m_CircleRadius > 0) form->AddCircle(g_ZeroVec, m_CircleRadius / 100);
  if (m_FrameRadius > 0) {
    form->AddShape(CShape::CShapeRegularPolygon(g_ZeroVec, m_FrameRadius / 100, 4, g_Pi / 4));
  }
  if (m_MinutesHandRadius > 0) {
    const double a = MinuteAngle(m_iMinutes);
    form->AddLineXY(0.0, 0.0, m_MinutesHandRadius * std::cos(a) / 100, m_MinutesHandRadius * std::sin(a) / 100);
  }
  if (m_HoursHandRadius > 0) {
    const double a = HourAngle(m_iHours, m_iMinutes);
    form->AddLineXY(0.0, 0.0, m_HoursHandRadius * std::cos(a) / 100, m_HoursHandRadius * std::sin(a) / 100);
  }
  if (m_HoursPointsRadius > 0) {
    // Each mark is the circumference of the marks' circle over 65 across.
    const double s = (m_HoursPointsRadius / 100 * g_TwoPi) / 65;
    // A marks' radius of 40 makes s about 0.039. Counting from 1 to 12 puts the last mark at the
    // top.
    for (int h = 1; h <= 12; ++h) {
      const double a = HourAngle(h, 0);
      const CVec centre(m_HoursPointsRadius * std::cos(a) / 100, m_HoursPointsRadius * std::sin(a) / 100, 0.0);
      switch (m_eHoursPointsShape) {
        case SS_SQUARE:
          form->AddShape(CShape::CShapeRegularPolygon(centre, s, 4, a + g_QuarterPi / 2));
          break;
        case SS_DISK:
          // Twelve sides stand in for a round disk, so the mark is a polygon like the other kinds.
          form->AddShape(CShape::CShapeRegularPolygon(centre, s, 12, 0.0));
          break;
        default:
          // A diamond, one corner pointing away from the centre.
          form->AddShape(CShape::CShapeRegularPolygon(centre, s, 4, a));
          break;
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsClockLay)
