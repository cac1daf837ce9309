// The dialogs of the stick forms: Stick Flowers, Stick People and Random
// Sticks. Their tables are covered by the tests over every dialog; here their
// own rules.
#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/layouts/RndStxLayGen.h"
#include "generators/layouts/StickFlowersLay.h"
#include "generators/layouts/StickPeopleLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// Grid type 2 opens as "Diamond Grid"; "Square Grid" writes 1. "Sample"
// takes its seed from the clock, not from the shared random stream.
TEST(StickFlowersDlg, GridRadiosAndAClockSample) {
  CStickFlowersLay input;
  input.SetGridType(2);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1103));
    Click(d, 1102);
    EXPECT_EQ(FormOf<CStickFlowersLay>(d).GetGridType(), 1);
    RandomTestHooks::ResetDrawCount();
    d.OnSample();
    EXPECT_GE(d.GetCurrentSeed(), 0);
    const auto draws = RandomTestHooks::DrawCount();
    RandomTestHooks::ResetDrawCount();
    const CTeskLay preview(static_cast<CAsLayGen*>(d.Generator()), d.GetCurrentSeed());
    EXPECT_EQ(draws, RandomTestHooks::DrawCount()) << "the preview build draws, Sample does not";
    EXPECT_TRUE(PreviewIsCurrent(d));
    TypeAndLeave(d, 1016, "0");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetGridType(), 1);
  EXPECT_EQ(out->GetLayNumHoriz(), 1);
}

// Three presses hand back the fourth seed of the ring (slot 3).
TEST(StickPeopleDlg, OkAfterThreeSamplesHandsBackSlotThree) {
  CStickPeopleLay input;
  SeedRandom(31);
  std::vector<int> ring{808};
  for (int i = 1; i < 30; ++i) ring.push_back(RandIntAlt(0, 30000));
  SeedRandom(31);
  int seed = 808;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    for (int i = 0; i < 3; ++i) Click(d, 1046);
    TypeAndLeave(d, 1013, "200");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, ring[3]);
  EXPECT_EQ(out->GetGirlsVsBoysPcent(), 100.0);
}

TEST(StxIntDlg, SticksClampAndTheLengthEditTakes32Characters) {
  CAsRndStxLayGen input;
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1039, "3");
    TypeInto(d, 1042, "0.1000000000000000000000000000000000000");
    EXPECT_EQ(EditOf(d, 1042)->text().size(), 32);
    LeaveEdit(d, 1042);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumStix(), 5);
  EXPECT_EQ(out->GetLayLength(), static_cast<double>(0.1f));
}

}  // namespace
