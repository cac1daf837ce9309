// The dialogs of the line, sticks-and-waves and paisley forms. Their tables
// are covered by the tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include "generators/layouts/PaisleyLay.h"
#include "generators/layouts/SingleLineLay.h"
#include "generators/layouts/SticksAndWavesLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

TEST(SawDlg, OkNeedsSticksOrWaves) {
  for (const auto& [sticks, waves, closes] :
       {std::tuple{"0", "0", false}, {"0", "1", true}, {"1", "0", true}}) {
    CAsSticksAndWavesLay input;
    int seed = 0;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&, sticks = sticks, waves = waves](SettingsDialog& d) {
      TypeAndLeave(d, 1065, sticks);
      // Typed and OK pressed at once: OK sees what the edit shows.
      TypeInto(d, 1067, waves);
      Click(d, IDOK);
      refused = d.isVisible();
      TypeAndLeave(d, 1067, "2");
      return true;
    });
    EXPECT_EQ(refused, !closes);
    EXPECT_EQ(Messages().Contains("Sorry sunshine. One or both of the sticks\nor waves sliders should be more than 0"),
              !closes);
    ASSERT_NE(out, nullptr);
  }
}

TEST(SawDlg, TopWobbleIsTheEndWobbleAndTheHorizonClamps) {
  CAsSticksAndWavesLay input;
  input.SetStartWobble(0.1);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1073, "0.3");
    TypeAndLeave(d, 1072, "-0.7");
    EXPECT_EQ(TextOf(d, 1072), " -0.50");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetEndWobble(), static_cast<double>(0.3f));
  EXPECT_EQ(out->GetStartWobble(), 0.1);
  EXPECT_EQ(out->GetHorizon(), -0.5);
}

TEST(LineDlg, AngleAndLengthClampAndTheSeedStays) {
  CAsSingleLineLay input;
  int seed = 606;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(d.Control(1046), nullptr);
    TypeAndLeave(d, 1091, "270");
    EXPECT_EQ(TextOf(d, 1091), "180.000");
    TypeAndLeave(d, 1042, "0");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 606);
  EXPECT_DOUBLE_EQ(out->GetLayAngle(), g_Pi);
  EXPECT_EQ(out->GetLayLength(), 0.01);
}

// The vertical drops edit takes a text of any length and clamps its number.
TEST(PaisDlg, DropsClampAndWidthsShowTwoDecimals) {
  CAsPaisleyLay input;
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1142, "00000000000000000000000000000000004");
    TypeAndLeave(d, 1134, "7");
    TypeAndLeave(d, 1136, "0.005");
    EXPECT_EQ(TextOf(d, 1136), "  0.01");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumVDrops(), 4);
  EXPECT_EQ(out->GetNumHDrops(), 6);
  EXPECT_EQ(out->GetLayStartWidth(), 0.01);
}

}  // namespace
