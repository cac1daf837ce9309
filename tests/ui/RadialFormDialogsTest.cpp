// The dialogs of the line and radial forms: Stripes, Trellis, String Art,
// Spoked Wheel and Spirals. Their tables are covered by the tests over every
// dialog; here their own rules.
#include <gtest/gtest.h>

#include "generators/layouts/SpiralsLay.h"
#include "generators/layouts/StripesLay.h"
#include "generators/layouts/WheelLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// FormOf reads the generator inside the open dialog, so these checks prove each click is written
// before OK; the checks on out then prove that OK keeps it.
TEST(StrpsDlg, OrientationAndSpacingArriveAtOnce) {
  CAsStripesLay input;
  input.SetLayVHOrient(HV_HORIZONTAL);
  input.SetEvenSpacing(false);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1163));
    Click(d, 1162);
    EXPECT_EQ(FormOf<CAsStripesLay>(d).GetLayVHOrient(), HV_VERTICAL);
    EXPECT_TRUE(PreviewIsCurrent(d));
    // The box starts clear because the input has even spacing off, so one click turns it on.
    Click(d, 1161);
    EXPECT_TRUE(FormOf<CAsStripesLay>(d).GetEvenSpacing());
    // 11 lies past the top of the row's range, so the stripe count comes back as 10.
    TypeAndLeave(d, 1159, "11");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLayVHOrient(), HV_VERTICAL);
  EXPECT_TRUE(out->GetEvenSpacing());
  EXPECT_EQ(out->GetNumStripes(), 10);
}

// Zero is allowed for either count alone, but 0 and 0 together must keep the dialog open with a
// message.
TEST(WheelDlg, OkNeedsSpokesOrCircles) {
  for (const auto& [spokes, circles, closes] : {std::tuple{"0", "0", false}, {"0", "3", true}, {"2", "0", true}}) {
    CAsWheelLay input;
    int seed = 44;
    // The first case raises the message; without clearing, the later cases would still find it.
    Messages().Clear();
    bool refused = false;
    // The init captures copy the structured bindings, which a C++17 lambda cannot capture by name.
    auto out = RunForm(input, &seed, [&, spokes = spokes, circles = circles](SettingsDialog& d) {
      TypeAndLeave(d, 1077, spokes);
      TypeAndLeave(d, 1138, circles);
      TypeAndLeave(d, 1079, "0.7");
      TypeAndLeave(d, 1081, "0.1");
      Click(d, IDOK);
      // A dialog still visible after OK has refused to close.
      refused = d.isVisible();
      // One circle makes the refused 0 and 0 case valid, so the closing OK can return a generator.
      TypeAndLeave(d, 1138, "1");
      return true;
    });
    EXPECT_EQ(refused, !closes);
    EXPECT_EQ(Messages().Contains("Either the spokes or the circles (or both)\nhave to be more than zero!"), !closes);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(seed, 44);
    EXPECT_GT(out->GetInnerRadius(), out->GetRadius()) << "the radii may cross";
  }
}

TEST(SpirLayD, DirectionAndGridArriveAtOnce) {
  CAsSpiralsLay input;
  input.SetSpiralDir(CD_RANDOM);
  input.SetGridType(2);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1245)->currentText(), "Random");
    ChooseItem(d, 1245, "Anti-Clockwise");
    EXPECT_EQ(FormOf<CAsSpiralsLay>(d).GetSpiralDir(), CD_ANTI_CLOCKWISE);
    EXPECT_TRUE(IsChecked(d, 1103));
    Click(d, 1102);
    EXPECT_EQ(FormOf<CAsSpiralsLay>(d).GetGridType(), 1);
    EXPECT_TRUE(PreviewIsCurrent(d));
    // 0.1 turns is below the minimum and is raised to 0.25.
    TypeAndLeave(d, 1076, "0.1");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetSpiralDir(), CD_ANTI_CLOCKWISE);
  EXPECT_EQ(out->GetGridType(), 1);
  EXPECT_EQ(out->GetTurns(), 0.25);
}

}  // namespace
