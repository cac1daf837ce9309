/*
 * Checks the clock face generator from its settings to the shapes it adds to a form. Radii are set
 * in hundredths and come out as distances from the origin, so a hand of 25 ends 0.25 from the
 * centre. Shapes are read back by index, which relies on a fixed order: circle, frame, minute
 * hand, hour hand, then marks 1 to 12, with a part of radius 0 left out and the later ones moving
 * up. Raw random draws are queued by hand, so the number and order of draws are tested along with
 * the values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/ClockLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"

// Nine draws set eight members, and the first queued value shows up in none of them. The minute
// hand has to be drawn before the hour hand because its length is the upper limit of the hour
// hand's range: raw 16383 gives 50 x 16383 / 32767, about 25, and the highest draw for the hour
// hand then gives exactly the same length.
TEST(ClockFaceLayout, RandomizeDrawsInOrderAndTheHourHandIsNeverLonger) {
  struct Case {
    int rawShape;
    SimShape shape;
  };
  const Case cases[] = {{RawForInt(1, 3, 1), SS_DIAMOND}, {RawForInt(1, 3, 2), SS_SQUARE}, {kRawHigh, SS_DISK}};
  for (const Case& c : cases) {
    CAsClockLay gen;
    RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(0, 12, 12), RawForInt(0, 59, 7), 16383, kRawHigh, kRawLow,
                                    kRawHigh, kRawLow, c.rawShape});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 9u);
    EXPECT_EQ(gen.GetHours(), 12);
    EXPECT_EQ(gen.GetMinutes(), 7);
    EXPECT_DOUBLE_EQ(gen.GetMinutesHandRadius(), 50.0 * 16383 / 32767);
    EXPECT_EQ(gen.GetHoursHandRadius(), gen.GetMinutesHandRadius());
    EXPECT_EQ(gen.GetCircleRadius(), 0.0);
    EXPECT_EQ(gen.GetFrameRadius(), 75.0);
    // The mark radius is queued at its lowest draw, so 37.5 is the bottom of its random range,
    // while the circle's range starts at 0.
    EXPECT_EQ(gen.GetHoursPointsRadius(), 37.5);
    EXPECT_EQ(gen.GetHoursPointsShape(), c.shape);
  }
}

TEST(ClockFaceLayout, DefaultsDrawCircleFrameHandsAndTwelveDiamonds) {
  CAsClockLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 0u);
  // Circle, frame, two hands and twelve marks, so mark h has index 3 + h in the checks below.
  ASSERT_EQ(out.form.GetNumPrims(), 1u + 1u + 2u + 12u);
  const auto* circle = static_cast<const CGEllipse*>(out.form.GetShape(0));
  EXPECT_EQ(circle->GetXRadius(), 0.375);
  const auto& frame = static_cast<const CShape*>(out.form.GetShape(1))->GetPoints();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_NEAR(frame[0].x, frame[3].x, 1e-12);  // sides parallel to the axes
  EXPECT_NEAR(frame[0].y, frame[1].y, 1e-12);
  EXPECT_DOUBLE_EQ(std::hypot(frame[0].x, frame[0].y), 0.375);

  const auto* minute = static_cast<const CGLine*>(out.form.GetShape(2));
  const auto* hour = static_cast<const CGLine*>(out.form.GetShape(3));
  EXPECT_XY(minute->GetStart(), 0.0, 0.0);
  // Angles grow anticlockwise from the x axis but a clock runs clockwise from the top, so the turn
  // is subtracted from a full circle and a quarter turn is added. For 29 minutes that is 360 - 174
  // + 90 = 276 degrees, just right of straight down.
  const double ma = (g_TwoPi - (29 / 60.0) * g_TwoPi) + g_Pi / 2;
  EXPECT_XY(minute->GetEnd(), 0.25 * std::cos(ma), 0.25 * std::sin(ma));
  // Just before half past six: a little left of straight down.
  const double ha = (g_TwoPi - 0.5 * g_TwoPi) + g_Pi / 2 - (g_TwoPi / 12) * (29 / 60.0);
  // The hour hand moves on with the minutes: 270 degrees for six o'clock less 29/60 of 30 degrees
  // gives 255.5, so it ends near (-0.063, -0.242).
  EXPECT_XY(hour->GetEnd(), 0.25 * std::cos(ha), 0.25 * std::sin(ha));
  EXPECT_LT(hour->GetEnd().x, 0.0);
  EXPECT_LT(hour->GetEnd().y, -0.24);

  // A mark's size is 1/65 of the circumference through the mark centres, here about 0.036.
  const double s = 0.375 * g_TwoPi / 65;
  for (unsigned h = 1; h <= 12; ++h) {
    const auto& mark = static_cast<const CShape*>(out.form.GetShape(3 + h))->GetPoints();
    ASSERT_EQ(mark.size(), 4u);
    const double a = CAsClockLay::HourAngle(static_cast<int>(h), 0);
    const CVec centre(0.375 * std::cos(a), 0.375 * std::sin(a), 0.0);
    // The first corner points straight away from the centre.
    EXPECT_XY(mark[0], centre.x + s * std::cos(a), centre.y + s * std::sin(a));
  }
  // Mark 12 straight above the centre, mark 3 to the right.
  EXPECT_NEAR(static_cast<const CShape*>(out.form.GetShape(15))->GetPoints()[0].x, 0.0, 1e-9);
  EXPECT_NEAR(static_cast<const CShape*>(out.form.GetShape(6))->GetPoints()[0].y, 0.0, 1e-9);
}

TEST(ClockFaceLayout, HourMarkShapesAndTheHourHandAtZeroAndTwelve) {
  struct Case {
    int shape;
    unsigned points;
    double startOffset;  // added to the mark's hour angle; NAN: the disk's fixed 0
  };
  // A shape value outside the enum, such as 7, is drawn like the diamond. The disk is a polygon of
  // 12 points whose first corner stays at angle 0 instead of turning with the hour.
  const Case cases[] = {{SS_DIAMOND, 4, 0.0}, {SS_SQUARE, 4, g_QuarterPi / 2}, {SS_DISK, 12, NAN}, {7, 4, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CAsClockLay gen;
    // With the other four radii at 0 the marks are the only shapes, so mark 1 moves to index 0 and
    // mark 3 to index 2.
    gen.SetCircleRadius(0.0);
    gen.SetFrameRadius(0.0);
    gen.SetMinutesHandRadius(0.0);
    gen.SetHoursHandRadius(0.0);
    gen.SetHoursPointsRadius(50.0);
    gen.SetHoursPointsShape(static_cast<SimShape>(c.shape));
    LaidOut out;
    LayOutCounting(gen, out);
    ASSERT_EQ(out.form.GetNumPrims(), 12u);
    const auto& mark = static_cast<const CShape*>(out.form.GetShape(2))->GetPoints();  // 3 o'clock
    ASSERT_EQ(mark.size(), c.points);
    const double a = CAsClockLay::HourAngle(3, 0);
    const double start = std::isnan(c.startOffset) ? 0.0 : a + c.startOffset;
    const double s = 0.5 * g_TwoPi / 65;
    EXPECT_XY(mark[0], 0.5 * std::cos(a) + s * std::cos(start), 0.5 * std::sin(a) + s * std::sin(start));
  }

  // Both clocks keep the default 29 minutes. Comparing end points instead of angles lets the two
  // hours differ by a whole turn.
  CAsClockLay zero;
  zero.SetHours(0);
  CAsClockLay twelve;
  twelve.SetHours(12);
  LaidOut a;
  LaidOut b;
  LayOutCounting(zero, a);
  LayOutCounting(twelve, b);
  const CVec endA = static_cast<const CGLine*>(a.form.GetShape(3))->GetEnd();
  const CVec endB = static_cast<const CGLine*>(b.form.GetShape(3))->GetEnd();
  EXPECT_NEAR(endA.x, endB.x, 1e-12);
  EXPECT_NEAR(endA.y, endB.y, 1e-12);
}

// An empty form still counts as success: the layout returns true although it added nothing.
TEST(ClockFaceLayout, AllRadiiZeroAddsNothing) {
  CAsClockLay gen;
  gen.SetCircleRadius(0.0);
  gen.SetFrameRadius(0.0);
  gen.SetMinutesHandRadius(0.0);
  gen.SetHoursHandRadius(0.0);
  gen.SetHoursPointsRadius(0.0);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(ClockFaceLayout, SettersPresetOrderAndAbsurdValues) {
  CAsClockLay gen;
  // The setters move a value to the nearest limit: 13 hours become 12, a hand of 60 becomes 50,
  // and a circle of 80 becomes 75.
  gen.SetHours(13);
  gen.SetMinutes(-1);
  gen.SetHoursHandRadius(60.0);
  gen.SetMinutesHandRadius(-1.0);
  gen.SetCircleRadius(80.0);
  gen.SetFrameRadius(-5.0);
  gen.SetHoursPointsRadius(76.0);
  EXPECT_EQ(gen.GetHours(), 12);
  EXPECT_EQ(gen.GetMinutes(), 0);
  EXPECT_EQ(gen.GetHoursHandRadius(), 50.0);
  EXPECT_EQ(gen.GetMinutesHandRadius(), 0.0);
  EXPECT_EQ(gen.GetCircleRadius(), 75.0);
  EXPECT_EQ(gen.GetFrameRadius(), 0.0);
  EXPECT_EQ(gen.GetHoursPointsRadius(), 75.0);
  // The preset order differs from the draw order: the hour hand is written before the minute hand,
  // though Randomize needs the minute hand first.
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iHours", "m_iMinutes", "m_HoursHandRadius", "m_MinutesHandRadius",
                                      "m_CircleRadius", "m_FrameRadius", "m_HoursPointsRadius",
                                      "m_eHoursPointsShape"}));

  CAsClockLay loaded;
  // Loading does not clamp as the setters do. A number out of range is replaced by its default, so
  // -1e300 for the minute hand gives 25 and not 0.
  const std::string log = LoadPresetAndLog(loaded,
                                           "m_iHours=4294967295\nm_iMinutes=100\nm_HoursHandRadius=1e300\n"
                                           "m_MinutesHandRadius=-1e300\nm_CircleRadius=-1\nm_FrameRadius=100\n"
                                           "m_eHoursPointsShape=7\n");
  EXPECT_EQ(loaded.GetHours(), 6);
  // A time and a radius the dialog does not give take the defaults too.
  EXPECT_EQ(loaded.GetMinutes(), 29);
  EXPECT_EQ(loaded.GetHoursHandRadius(), 25.0);
  EXPECT_EQ(loaded.GetMinutesHandRadius(), 25.0);
  EXPECT_EQ(loaded.GetCircleRadius(), 37.5);
  EXPECT_EQ(loaded.GetFrameRadius(), 37.5);
  // A missing key reads as 0, which is a valid radius, so the default of 37.5 does not step in and
  // the marks disappear.
  EXPECT_EQ(loaded.GetHoursPointsRadius(), 0.0);  // the missing key
  // The shape is kept as loaded, even outside the enum, because drawing copes with such a value.
  EXPECT_EQ(static_cast<int>(loaded.GetHoursPointsShape()), 7);
  // Each of the six replaced values must leave a line in the log with its key.
  for (const char* key : {"m_iHours=", "m_iMinutes=100 taken as 29", "m_HoursHandRadius=", "m_MinutesHandRadius=",
                          "m_CircleRadius=-1 taken as 37.5", "m_FrameRadius="}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
}

// Hands and faces larger than the dialog gives cost the interpretations that
// draw along a line or an outline its whole length.
TEST(ClockFaceLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // The circle and frame are 10 times the setters' limit of 75, the hands 100 times their limit of
  // 50, and the marks 100 times 75.
  preset_work::ExpectModestWorkFromPresets(
      CAsClockLay(), {{"Warp Print", {"m_CircleRadius=750", "m_FrameRadius=750"}},
                      {"Flamed", {"m_MinutesHandRadius=5000", "m_HoursHandRadius=5000"}},
                      {"Graphic leaved", {"m_HoursPointsRadius=7500"}}});
}

// This holds only while Randomize stays inside the ranges that loading accepts, since a value
// outside them would come back as the default.
TEST(ClockFaceLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsClockLay()); }

TEST(ClockFaceLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsClockLay());
  // On failure the hash is printed in hex, the same notation as the constant.
  EXPECT_EQ(hash, 0xed1470c522a7d6c4u) << std::hex << hash;
}
