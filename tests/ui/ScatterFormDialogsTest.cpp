// The dialogs of the random circles, random ellipses, chevrons and clock face
// forms. Their tables are covered by the tests over every dialog; here their
// own rules.
#include <gtest/gtest.h>

#include "generators/layouts/ChevronsLay.h"
#include "generators/layouts/ClockLay.h"
#include "generators/layouts/RandomEllipsesLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// The angle is shown in degrees within 5..175 and kept in radians.
TEST(ChevDlg, AngleInDegreesAndTheGridRadios) {
  CAsChevronsLay input;
  input.SetLayAngle(g_Pi / 2);
  input.SetGridType(2);
  int seed = 8;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    // Half of pi shows as 90 with two decimals, padded with a space to six characters.
    EXPECT_EQ(TextOf(d, 1091), " 90.00");
    // 2 degrees is below the lower limit, so the generator gets 5 degrees, about 0.087 radians;
    // 180 further down is cut to 175, about 3.054.
    TypeAndLeave(d, 1091, "2");
    EXPECT_DOUBLE_EQ(FormOf<CAsChevronsLay>(d).GetLayAngle(), DegToRad(5.0));
    TypeAndLeave(d, 1091, "180");
    EXPECT_DOUBLE_EQ(FormOf<CAsChevronsLay>(d).GetLayAngle(), DegToRad(175.0));
    // Grid type 2 checks button 1103, and clicking 1102 writes type 1 while the dialog is still
    // open.
    EXPECT_TRUE(IsChecked(d, 1103));
    Click(d, 1102);
    EXPECT_EQ(FormOf<CAsChevronsLay>(d).GetGridType(), 1);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->GetLayAngle(), DegToRad(175.0));
  EXPECT_EQ(out->GetGridType(), 1);
}

TEST(ClockLayDlg, KeepsTheSeedAndWritesTheShapeAtOnce) {
  CAsClockLay input;
  int seed = 5150;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    // This dialog has no "Sample" button, so nothing here draws a new seed and OK must hand back
    // 5150.
    EXPECT_EQ(d.Control(1046), nullptr);
    ChooseItem(d, 1405, "Disk");
    EXPECT_EQ(FormOf<CAsClockLay>(d).GetHoursPointsShape(), SS_DISK);
    EXPECT_TRUE(PreviewIsCurrent(d));
    // 13 hours is over the limit and becomes 12 as soon as the edit is left, while 59 minutes is
    // in range and is kept.
    TypeAndLeave(d, 1065, "13");
    EXPECT_EQ(FormOf<CAsClockLay>(d).GetHours(), 12);
    TypeAndLeave(d, 1395, "59");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 5150);
  EXPECT_EQ(out->GetHoursPointsShape(), SS_DISK);
  EXPECT_EQ(out->GetHours(), 12);
  EXPECT_EQ(out->GetMinutes(), 59);
}

TEST(EllsDlg, RadiiShowThreeDecimalsAndVariabilityTwo) {
  CAsRandomEllipsesLay input;
  input.SetXRadius(0.1234);
  input.SetLayVariability(0.25);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    // Only the text is rounded: 0.1234 shows as 0.123, and the variability is padded to six
    // characters.
    EXPECT_EQ(TextOf(d, 1266), "0.123");
    EXPECT_EQ(TextOf(d, 1040), "  0.25");
    // "Sample" draws a new seed and the preview must follow it; OK then writes that seed over the
    // 0 passed in.
    Click(d, 1046);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_NE(seed, 0);
}

}  // namespace
