// The dialogs of the crazy paving, packed triangles and rose window forms.
// Their tables are covered by the tests over every dialog; here their own
// rules.
#include <gtest/gtest.h>

#include "generators/layouts/PackedTrianglesLay.h"
#include "generators/layouts/RecRecLay.h"
#include "generators/layouts/RoseWindowLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

TEST(RecRecDlg, ValuesClampOnLeavingAndHelpIsItsOwnPage) {
  CRecRecLay input;
  int seed = 1;
  std::vector<std::string> help;
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    TypeAndLeave(d, 1484, "0.3");
    EXPECT_EQ(TextOf(d, 1484), "0.2500");
    TypeAndLeave(d, 1041, "0.5");
    EXPECT_EQ(TextOf(d, 1041), "0.7500");
    EXPECT_TRUE(PreviewIsCurrent(d));
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetMinSize(), 0.25);
  EXPECT_EQ(out->GetCoverage(), 0.75);
  EXPECT_EQ(help, std::vector<std::string>{"CRecRecDlg"});
}

// The type is written when picked; Cancel afterwards leaves the caller's
// generator as it was.
TEST(PackedTrianglesDlg, TypeArrivesAtOnceAndCancelKeepsTheInput) {
  for (const bool ok : {true, false}) {
    CPackedTrianglesLay input;
    input.SetTriangleType(TT_EQUILATERAL);
    const std::string before = PresetTextOf(input);
    int seed = 9;
    auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
      ChooseItem(d, 1486, "Scalene");
      EXPECT_EQ(FormOf<CPackedTrianglesLay>(d).GetTriangleType(), TT_SCALENE);
      EXPECT_TRUE(PreviewIsCurrent(d));
      TypeAndLeave(d, 1005, "6");
      EXPECT_EQ(TextOf(d, 1005), "7");
      Click(d, 1046);
      return ok;
    });
    EXPECT_EQ(PresetTextOf(input), before);
    EXPECT_EQ(out != nullptr, ok);
    if (out != nullptr) {
      EXPECT_EQ(out->GetTriangleType(), TT_SCALENE);
      EXPECT_EQ(out->GetNumTriangles(), 7);
    } else {
      EXPECT_EQ(seed, 9);
    }
  }
}

// Each decoration list repaints at once; the radii may cross; the seed stays.
TEST(RoseWindowDlg, DecorationsShowAtOnceAndTheSeedStays) {
  CRoseWindowLay input;
  int seed = 77;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(d.Control(1046), nullptr);
    ChooseItem(d, 1486, "Diamond");
    EXPECT_EQ(FormOf<CRoseWindowLay>(d).GetDecorInner(), RWD_DIAMOND);
    EXPECT_TRUE(PreviewIsCurrent(d));
    ChooseItem(d, 1487, "Semi-Circle");
    EXPECT_EQ(FormOf<CRoseWindowLay>(d).GetDecorOuter(), RWD_SEMI_CIRCLE);
    TypeAndLeave(d, 1001, "0.7");
    TypeAndLeave(d, 1005, "0.2");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 77);
  EXPECT_EQ(out->GetDecorInner(), RWD_DIAMOND);
  EXPECT_EQ(out->GetDecorOuter(), RWD_SEMI_CIRCLE);
  EXPECT_GT(out->GetInnerRadius(), out->GetOuterRadius());
}

}  // namespace
