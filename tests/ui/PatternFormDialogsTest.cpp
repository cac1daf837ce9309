// The dialogs of the star and wallpaper patterns. Their tables are covered
// by the tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include "generators/CatalogTestKit.h"
#include "generators/layouts/GridOfShapesLay.h"
#include "generators/layouts/StarsLay.h"
#include "generators/layouts/WallpaperLay.h"
#include "ui/ChooserTestSupport.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// The form keeps the angle in radians while the edit shows degrees with one decimal: pi/4 reads "
// 45.0", and 120 is cut to 90 on leaving, which comes back as pi/2.
TEST(StarsLayD, AngleInDegreesUpToAQuarterTurn) {
  CAsStarsLay input;
  input.SetLayAngle(g_Pi / 4);
  int seed = 99;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(TextOf(d, 1091), " 45.0");
    TypeAndLeave(d, 1091, "120");
    EXPECT_EQ(TextOf(d, 1091), " 90.0");
    // The two radii are typed so that the inner one ends up larger. Neither edit pulls the other
    // back.
    TypeAndLeave(d, 1341, "0.1");
    TypeAndLeave(d, 1343, "0.01");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->GetLayAngle(), g_Pi / 2);
  EXPECT_GT(out->GetInnerRad(), out->GetOuterRad()) << "the radii may cross";
}

TEST(WallpaperDlg, ItemKindByTextAndTheWidthEdit) {
  CWallpaperLay input;
  input.SetItemType(static_cast<WpItem>(0));
  int seed = 88;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    // The row in the list is not the stored number: item 0 is "Line" in row 4, and "Cross" is
    // stored as 5. Items are therefore chosen by their text.
    EXPECT_EQ(ComboOf(d, 1486)->currentText(), "Line");
    EXPECT_EQ(ComboOf(d, 1486)->currentIndex(), 4);
    ChooseItem(d, 1486, "Cross");
    EXPECT_EQ(FormOf<CWallpaperLay>(d).GetItemType(), 5);
    TypeInto(d, 1008, "0.3");
    // The typed width passes through a float, so the exact comparison needs 0.3f widened to
    // double; a plain 0.3 would differ.
    EXPECT_EQ(FormOf<CWallpaperLay>(d).GetItemWidth(), static_cast<double>(0.3f));
    EXPECT_TRUE(PreviewIsCurrent(d));
    // On leaving the edit 0.9 is cut to the upper limit 0.5, a value that float and double both
    // hold exactly.
    TypeAndLeave(d, 1008, "0.9");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetItemType(), 5);
  EXPECT_EQ(out->GetItemWidth(), 0.5);
}

}  // namespace

namespace {

// "Chequer" gives 0, "Square" 1; the shape list passes through unchanged.
TEST(GridOfShapesDlg, GridRadiosAndTheShapeListKept) {
  for (const auto& [button, expected] : {std::pair{1446, CGridOfShapesLay::kChequer}, {1445, CGridOfShapesLay::kSquare}}) {
    CGridOfShapesLay input;
    // The input starts with the opposite grid, so the expected type can only come from the click.
    input.SetGridType(button == 1446 ? CGridOfShapesLay::kSquare : CGridOfShapesLay::kChequer);
    const CSzArray list = input.GetShapeList();
    int seed = 33;
    // Before C++20 a lambda cannot capture structured bindings directly, so both are copied into
    // captures of the same name.
    auto out = RunForm(input, &seed, [&, button = button, expected = expected](SettingsDialog& d) {
      Click(d, button);
      EXPECT_EQ(FormOf<CGridOfShapesLay>(d).GetGridType(), expected);
      TypeInto(d, 1009, "25");
      // The limit of 20 already holds while typing, before the edit is left.
      EXPECT_EQ(FormOf<CGridOfShapesLay>(d).GetNumXShapes(), 20);
      EXPECT_TRUE(PreviewIsCurrent(d));
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetGridType(), expected);
    // Equal counts are required first, because the loop below indexes both lists.
    ASSERT_EQ(out->GetShapeList().GetCount(), list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_STREQ(out->GetShapeList().GetStringAt(static_cast<unsigned>(i)), list.GetStringAt(static_cast<unsigned>(i)));
  }
}

// The list dialog works on the dialog's copy: Cancel there leaves the list
// and the preview; OK hands the new list to the preview at once, and the
// image gets it only with the settings dialog's OK.
TEST(GridOfShapesDlg, ShapeListReachesThePreviewAndTheImageWithOk) {
  // The catalogue must hold these shapes for as long as the dialogs run, since the list dialog
  // picks from it.
  const interp_test::ScopedCatalogShapes shapes(
      {{"TREES\\PINE", interp_test::kTallPoints}, {"TREES\\ELM", interp_test::kWidePoints}});
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    CGridOfShapesLay input;
    CSzArray before;
    before.AddString("LEAVES\\IVY");
    input.SetShapeList(before);
    int seed = 33;
    QImage first;
    int step = 0;
    ScriptRunner runner([&](SettingsDialog& d) {
      // The preview of the original list is the reference for both later comparisons: equal after
      // Cancel, different after OK.
      first = d.Control(1310)->grab().toImage();
      Click(d, 1447);
      EXPECT_EQ(FormOf<CGridOfShapesLay>(d).GetShapeList().GetCount(), 1);
      EXPECT_EQ(d.Control(1310)->grab().toImage(), first);
      Click(d, 1447);
      EXPECT_EQ(FormOf<CGridOfShapesLay>(d).GetShapeList().GetCount(), 2);
      EXPECT_TRUE(PreviewIsCurrent(d));
      EXPECT_NE(d.Control(1310)->grab().toImage(), first);
      return ok;
    });
    // Runs for each opening of the list dialog and makes the same choices both times. The first
    // run answers Cancel and the second OK, so only the answer can explain the different outcome.
    runner.subScript = [&](QDialog& d) {
      ++step;
      ClickIn(d, 1427);
      PickIn(d, 1419, "TREES");
      ClickIn(d, 1422);
      PickIn(d, 1420, "PINE");
      ClickIn(d, 1422);
      return step == 2;
    };
    std::unique_ptr<CAsLayGen> lay = UserLayoutDialog(&input, &seed);
    // A borrowed pointer: lay keeps ownership. After Cancel lay is empty and the cast leaves the
    // pointer null.
    auto* out = static_cast<CGridOfShapesLay*>(lay.get());
    // The caller's generator keeps its single entry even after OK, because the new list arrives
    // only in the returned one.
    EXPECT_EQ(input.GetShapeList().GetCount(), 1);
    if (!ok) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->GetShapeList().GetCount(), 2);
    // The original IVY entry is gone, and ELM stands before PINE although the catalogue above
    // names PINE first.
    EXPECT_STREQ(out->GetShapeList().GetStringAt(0), "TREES\\ELM");
    EXPECT_STREQ(out->GetShapeList().GetStringAt(1), "TREES\\PINE");
  }
}

}  // namespace
