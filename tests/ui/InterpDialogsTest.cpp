// The interpretation dialogs built so far, each through the interpretation
// dispatcher: Standard (the worked example), Ostrevant, Breakup, Gradient
// Triangles, Velmora. Their values reach the generator only in OK.
#include <gtest/gtest.h>

#include "generators/interps/BreakupInt.h"
#include "generators/interps/GradiTrigInt.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/StdInt.h"
#include "generators/interps/VelmoraInt.h"
#include "ui/DialogTestSupport.h"

namespace {

template <class Int>
std::unique_ptr<Int> RunInterp(const Int& input, std::function<bool(SettingsDialog&)> script) {
  ScriptRunner runner(std::move(script));
  std::unique_ptr<CAsIntGen> out = UserInterpDialog(&input);
  if (out == nullptr) return nullptr;
  return std::unique_ptr<Int>(static_cast<Int*>(out.release()));
}

TEST(StdIntDlg, ValuesReachTheGeneratorOnlyAtOkAndForeColourIsKept) {
  CAsStdInt input;
  input.SetForeCol(7);
  input.SetFilled(true);
  input.SetSameCol(true);
  std::vector<std::string> help;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    const std::string before = PresetTextOf(*d.Generator());
    TypeAndLeave(d, 1042, "0.015");
    qobject_cast<QCheckBox*>(d.Control(1032))->click();
    qobject_cast<QCheckBox*>(d.Control(1033))->click();
    EXPECT_EQ(PresetTextOf(*d.Generator()), before) << "nothing is written before OK";
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntThickness(), static_cast<double>(0.015f)) << "typed text is read as a float";
  EXPECT_FALSE(out->GetFilled());
  EXPECT_FALSE(out->GetSameCol());
  EXPECT_EQ(out->GetForeCol(), 7u);
  EXPECT_TRUE(help.empty()) << "the dialog's text offers help it does not give";
  EXPECT_TRUE(input.GetFilled()) << "the input is never changed";
}

// Escape and the close box end the dialog as Cancel does.
TEST(StdIntDlg, EscapeAndTheCloseBoxReturnNothing) {
  CAsStdInt input;
  const std::string before = PresetTextOf(input);
  EXPECT_EQ(RunInterp(input, [](SettingsDialog& d) {
              TypeAndLeave(d, 1042, "0.002");
              QTest::keyClick(&d, Qt::Key_Escape);
              return true;
            }),
            nullptr);
  EXPECT_EQ(RunInterp(input, [](SettingsDialog& d) {
              d.close();
              return true;
            }),
            nullptr);
  EXPECT_EQ(PresetTextOf(input), before);
}

// Return in an edit commits the typed text before the default button closes
// the dialog, so nothing typed is lost.
TEST(StdIntDlg, ReturnInAnEditClosesWithTheTypedValue) {
  CAsStdInt input;
  auto out = RunInterp(input, [](SettingsDialog& d) {
    TypeInto(d, 1072, "0.0175");
    QTest::keyClick(EditOf(d, 1072), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetIntDotRadius(), static_cast<double>(0.0175f));
}

TEST(OstrevantAndBreakupDlgs, CombosReadBackTheChosenText) {
  COstrevantInt ostrevant;
  auto o = RunInterp(ostrevant, [](SettingsDialog& d) {
    ChooseItem(d, 1487, "Disk Shading");
    return true;
  });
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetGradShad(), GS_DISK);

  CBreakupInt breakup;
  breakup.SetBreakupType(BT_FROM_CENTER);
  auto b = RunInterp(breakup, [](SettingsDialog& d) {
    ChooseItem(d, 1486, "Break in stripes");
    return true;
  });
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetBreakupType(), BT_IN_STRIPES);
}

TEST(GradiTrigDlg, CentreOffsetSpansBothSignsAndF1OpensTheContents) {
  CGradiTrigInt input;
  input.SetCenterYOffset(0.0);
  std::vector<std::string> help;
  auto out = RunInterp(input, [&](SettingsDialog& d) {
    EXPECT_EQ(SliderOf(d, 1004)->value(), 5000) << "0 is the middle of -1.5..1.5";
    SliderOf(d, 1004)->setValue(0);
    EXPECT_EQ(EditOf(d, 1005)->text(), "-1.5000");
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetCenterYOffset(), -1.5);
  EXPECT_EQ(help, std::vector<std::string>{"(contents)"});
}

// The near-disk distance cannot be seen, yet every slider movement re-reads
// its slider: the value drops to its slider step.
TEST(VelmoraIntDlg, HiddenDistanceFollowsItsSliderAndZeroDisksAreAccepted) {
  CVelmoraInt input;
  input.SetNearDiskDistance(0.0123456);
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_TRUE(EditOf(d, 1011)->isHidden());
    EXPECT_TRUE(SliderOf(d, 1010)->isHidden());
    TypeAndLeave(d, 1007, "0");
    TypeAndLeave(d, 1009, "0");
    SliderOf(d, 1000)->setValue(SliderOf(d, 1000)->value() + 1);
    return true;
  });
  ASSERT_NE(out, nullptr);
  const int position = static_cast<int>(0.0123456 * 10000 / 0.05);
  EXPECT_EQ(out->GetNearDiskDistance(), 0.05 * position / 10000);
  EXPECT_EQ(out->GetNumNearDisks(), 0u);
  EXPECT_EQ(out->GetNumInnerDisks(), 0u);
}

// A line type without a list entry selects nothing; OK then reads the
// reader's fallback and says so.
TEST(VelmoraIntDlg, UnlistedLineTypeFallsBackToTheFirstAtOk) {
  CVelmoraInt input;
  input.SetLineType(static_cast<SILineType>(7));
  auto out = RunInterp(input, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1486)->currentIndex(), -1);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetLineType(), SIL_SIMPLE);
  EXPECT_TRUE(Messages().Contains("GetSILineTypeFromCb Could not get string selection"));
}

}  // namespace
