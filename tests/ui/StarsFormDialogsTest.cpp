// The dialogs of the stars, flying leap and random scatter forms. Their
// tables are covered by the tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include <array>

#include "generators/layouts/FlyLeapGen.h"
#include "generators/layouts/RndShpLayGen.h"
#include "generators/layouts/TavoStarsLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// dots per arc, dotted arcs, circles, leaps; and whether OK closes.
struct LeapCase {
  std::array<const char*, 4> values;
  bool closes;
};

TEST(LeapLayDlg, OkNeedsObjects) {
  const LeapCase cases[] = {
      {{"50", "0", "0", "0"}, false}, {{"0", "5", "0", "0"}, false}, {{"5", "2", "0", "0"}, true},
      {{"0", "0", "0", "1"}, true},   {{"0", "0", "1", "0"}, true},
  };
  for (const LeapCase& c : cases) {
    SCOPED_TRACE(std::string(c.values[0]) + " " + c.values[1] + " " + c.values[2] + " " + c.values[3]);
    CFlyLeapGen input;
    int seed = 0;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
      const int edits[4] = {1054, 1058, 1055, 1057};
      for (int i = 0; i < 4; ++i) TypeAndLeave(d, edits[i], c.values[static_cast<std::size_t>(i)]);
      Click(d, IDOK);
      refused = d.isVisible();
      // After a refusal one leap lets OK close.
      TypeAndLeave(d, 1057, "1");
      return true;
    });
    EXPECT_EQ(refused, !c.closes);
    EXPECT_EQ(Messages().Contains("There are no objects in the layout,\nincrease one of the sliders"), !c.closes);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->HasObjects());
  }
}

TEST(TavoStarsDlg, ClampsAndHelp) {
  CAsTavoStarsLay input;
  int seed = 1;
  std::vector<std::string> help;
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    TypeAndLeave(d, 1409, "0");
    TypeAndLeave(d, 1415, "30");
    EXPECT_TRUE(PreviewIsCurrent(d));
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetHStars(), 1);
  EXPECT_EQ(out->GetArmLenPcent(), 25.0);
  EXPECT_EQ(help, std::vector<std::string>{"CTavoStarsDlg"});
}

// The sliders' ends are the class's ends: 0.999 and 0.005, which the edit
// shows with two decimals.
TEST(RndShpDlg, SliderEndsAreTheClassEnds) {
  CAsRndShpLayGen input;
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    SliderOf(d, 1037)->setValue(SliderOf(d, 1037)->maximum());
    SliderOf(d, 1035)->setValue(SliderOf(d, 1035)->minimum());
    EXPECT_EQ(TextOf(d, 1034), "  0.01");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->GetLayVariation(), 0.999);
  EXPECT_DOUBLE_EQ(out->GetLayAvgSize(), 0.005);
}

}  // namespace
