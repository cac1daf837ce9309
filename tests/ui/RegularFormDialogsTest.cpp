// The dialogs of the regular forms and the mandala: Regular Dots, Gridded
// Shapes, Regular Triangles, Regular Polygon and Mandala. Their tables are
// covered by the tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include "generators/layouts/GriddedShapesLay.h"
#include "generators/layouts/MandLay.h"
#include "generators/layouts/RegPolyGen.h"
#include "generators/layouts/RegTrigsLay.h"
#include "generators/layouts/RegularDotsLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// A lattice of type 2 opens as "Diamond"; "Grid" redraws at once and OK keeps 1.
TEST(RegDotsDlgAndRegShpDlg, GridDiamondRadios) {
  CAsRegularDotsLay dots;
  dots.SetStyle(2);
  int seed = 5;
  auto outDots = RunForm(dots, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1103));
    Click(d, 1102);
    EXPECT_EQ(FormOf<CAsRegularDotsLay>(d).GetStyle(), 1);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(outDots, nullptr);
  EXPECT_EQ(outDots->GetStyle(), 1);

  CAsGriddedShapesLay shapes;
  shapes.SetGridType(2);
  auto outShapes = RunForm(shapes, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1103));
    Click(d, 1102);
    EXPECT_EQ(FormOf<CAsGriddedShapesLay>(d).GetGridType(), 1);
    return true;
  });
  ASSERT_NE(outShapes, nullptr);
  EXPECT_EQ(outShapes->GetGridType(), 1);
}

// 200 degrees typed shows 180.0 once the edit is left and reaches the
// generator as pi; F1 opens the dialog's help page.
TEST(RegShpDlg, AngleShowsOneDecimalAndClampsToHalfATurn) {
  CAsGriddedShapesLay input;
  int seed = 0;
  std::vector<std::string> help;
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    TypeAndLeave(d, 1091, "200");
    EXPECT_EQ(TextOf(d, 1091), " 180.0");
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->GetLayAngle(), g_Pi);
  EXPECT_EQ(help, std::vector<std::string>{"CRegShpDlg"});
}

// A quarter pi opens as 45 degrees with three decimals; the sides clamp; the
// seed handed in comes back (no "Sample").
TEST(RegPolyDlg, DegreesSidesAndTheSeed) {
  CRegPolyGen input;
  input.SetLayRadsAngle(g_Pi / 4);
  int seed = 321;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(TextOf(d, 1091), "45.000");
    EXPECT_EQ(d.Control(1046), nullptr);
    TypeAndLeave(d, 1099, "2");
    EXPECT_EQ(FormOf<CRegPolyGen>(d).GetLayNumSides(), 3);
    TypeAndLeave(d, 1099, "30");
    EXPECT_EQ(FormOf<CRegPolyGen>(d).GetLayNumSides(), 24);
    TypeAndLeave(d, 1091, "-90");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 321);
  EXPECT_EQ(out->GetLayNumSides(), 24);
  EXPECT_DOUBLE_EQ(out->GetLayRadsAngle(), -g_Pi / 2);
}

// The triangle kind is written and previewed as soon as it is chosen.
TEST(RegTrigD, TriangleKindArrivesAtOnce) {
  CAsRegTrigsLay input;
  input.SetShapeness(SH_CLOSED_SHAPE);
  int seed = 12;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    ChooseItem(d, 1313, "Single Lines");
    EXPECT_EQ(FormOf<CAsRegTrigsLay>(d).GetShapeness(), SH_SINGLE_LINES);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetShapeness(), SH_SINGLE_LINES);
}

TEST(MandDlg, EmptyRingsAreAcceptedAndSizesClamp) {
  CAsMandLay input;
  const double armWidth = input.GetArmWidth();
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1138, "0");
    TypeAndLeave(d, 1140, "0");
    TypeAndLeave(d, 1142, "0.5");
    TypeAndLeave(d, 1146, "1");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumCircles(), 0);
  EXPECT_EQ(out->GetNumTriangles(), 0);
  EXPECT_EQ(out->GetLayFullWidth(), 0.75);
  EXPECT_EQ(out->GetNumPoints(), 2);
  EXPECT_EQ(out->GetArmWidth(), armWidth);
}

}  // namespace
