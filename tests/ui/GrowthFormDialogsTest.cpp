// The dialogs of the bubble, circle, scatter and growth forms: Bubble
// Streams, Celtic Circles, Order From Chaos and Biological Growth. Their
// tables are covered by the tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include "generators/layouts/BioGrowthLay.h"
#include "generators/layouts/BubbleStreamLay.h"
#include "generators/layouts/CelticCirclesLay.h"
#include "generators/layouts/OrderChaosLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// Renders the dialog's current preview form and a null form at the same 60 by 60 size and compares
// the results, so a preview counts as empty when it looks exactly like having no form. Keep both
// sizes equal, or the comparison means nothing.
bool PreviewIsEmpty(SettingsDialog& d) {
  return SettingsDialog::RenderPreview(d.PreviewForm(), 60, 60) == SettingsDialog::RenderPreview(nullptr, 60, 60);
}

TEST(BubStrDlg, StreamsClampAndShowAtOnce) {
  CAsBubbleStreamLay input;
  int seed = 33;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    // The edit is not left here, so 31 must already have reached the preview's form as 30. The 0
    // further down goes through the leaving path and ends at the lower bound, 1.
    TypeInto(d, 1365, "31");
    EXPECT_EQ(FormOf<CAsBubbleStreamLay>(d).GetNumStreams(), 30);
    EXPECT_TRUE(PreviewIsCurrent(d));
    TypeAndLeave(d, 1365, "0");
    EXPECT_EQ(FormOf<CAsBubbleStreamLay>(d).GetNumStreams(), 1);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumStreams(), 1);
}

// Unchecking both boxes empties the preview at once and OK refuses; checking
// either box again lets OK close.
TEST(CelCircsDlg, OkNeedsLinesOrCircles) {
  // Each pass checks a different box again, so both states with only one box checked are shown to
  // be enough for OK.
  for (const int again : {1361, 1362}) {
    CAsCelticCirclesLay input;
    input.SetLayCircles(true);
    input.SetLayLines(true);
    int seed = 6;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
      Click(d, 1361);
      Click(d, 1362);
      EXPECT_TRUE(PreviewIsEmpty(d));
      Click(d, IDOK);
      // Kept outside the script so that a script that never ran also fails the test: the flag
      // would still be false.
      refused = d.isVisible();
      EXPECT_TRUE(Messages().Contains("Either lines or circles or both\nmust be on"));
      Click(d, again);
      return true;
    });
    EXPECT_TRUE(refused);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetLayCircles(), again == 1361);
    EXPECT_EQ(out->GetLayLines(), again == 1362);
    EXPECT_EQ(seed, 6);
  }
}

TEST(ChaosOrderDlg, OkNeedsOneObjectAndSizesShowAtOnce) {
  for (const int edit : {1069, 1146, 1359}) {
    CAsOrderChaosLay input;
    int seed = 1;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
      for (const int id : {1069, 1146, 1359}) TypeAndLeave(d, id, "0");
      EXPECT_TRUE(PreviewIsEmpty(d));
      Click(d, IDOK);
      refused = d.isVisible();
      EXPECT_TRUE(Messages().Contains("I need at least one object.\nYou have set them all to 0!"));
      // With the other two counts left at 0, one object of any of the three kinds must satisfy OK,
      // and the three counts sum to exactly 1 in the result.
      TypeAndLeave(d, edit, "1");
      TypeInto(d, 1389, "12.5");
      EXPECT_EQ(FormOf<CAsOrderChaosLay>(d).GetAvgCircleSizePcent(), 12.5);
      EXPECT_TRUE(PreviewIsCurrent(d));
      return true;
    });
    EXPECT_TRUE(refused);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetNumLines() + out->GetNumPoints() + out->GetNumCircles(), 1);
  }
}

TEST(ChaosOrderDlg, SymmetryIsChosenByText) {
  CAsOrderChaosLay input;
  input.SetSymmetry(SY_NONE);
  int seed = 1;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1391)->currentText(), "No Symmetry");
    // The entry is picked by its wording rather than its position, so the test pins which text
    // belongs to which enum value.
    ChooseItem(d, 1391, "Top Bottom Symmetry");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetSymmetry(), SY_TOP_BOTTOM);
}

// The branching angle is shown in degrees within 10..90 and stored in radians.
TEST(BioDlg, BranchingAngleInDegrees) {
  CAsBioGrowthLay input;
  input.SetBranchingAngle(g_Pi / 4);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(TextOf(d, 1091), " 45.00");
    // 95 comes back as 90 and 5 as 10, while 30 lies inside the range and is kept.
    TypeAndLeave(d, 1091, "95");
    EXPECT_EQ(TextOf(d, 1091), " 90.00");
    TypeAndLeave(d, 1091, "5");
    EXPECT_EQ(TextOf(d, 1091), " 10.00");
    TypeAndLeave(d, 1091, "30");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  // Compared with a tolerance of a few rounding steps, because the value has passed through a
  // conversion from degrees to radians.
  EXPECT_DOUBLE_EQ(out->GetBranchingAngle(), DegToRad(30.0));
}

}  // namespace
