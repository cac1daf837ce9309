// The dialogs of the grid forms: Grid Of Polygons, Dotted Trellis, Check,
// Harmonic Squares and Grid of Ellipses. Their tables are covered by the
// tests over every dialog; here their own rules.
#include <gtest/gtest.h>

#include "foundation/Constants.h"
#include "generators/layouts/ChequerLay.h"
#include "generators/layouts/GridOfEllipsesLay.h"
#include "generators/layouts/GridOfPolygonsLay.h"
#include "generators/layouts/HarmonicSquaresLay.h"
#include "generators/layouts/TrellisLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// The angle is kept in radians and shown in degrees, both ends of the range
// round-trip; the dialog has no "Sample" button and keeps the image's seed.
TEST(GosDlg, AngleEndsRoundTripInDegreesAndTheSeedStays) {
  for (const auto& [typed, radians, shown] :
       {std::tuple{"-180", -g_Pi, "-180.00"}, {"180", g_Pi, "180.00"}, {"-500", -g_Pi, "-180.00"}}) {
    CAsLayGOP input;
    int seed = 812;
    auto out = RunForm(input, &seed, [&, typed = typed, radians = radians](SettingsDialog& d) {
      EXPECT_EQ(d.Control(1046), nullptr);
      TypeAndLeave(d, 1091, typed);
      EXPECT_DOUBLE_EQ(FormOf<CAsLayGOP>(d).GetLayAngle(), radians) << "at once";
      EXPECT_TRUE(PreviewIsCurrent(d));
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_DOUBLE_EQ(out->GetLayAngle(), radians);
    EXPECT_EQ(seed, 812);
    auto again = RunForm(*out, &seed, [&, shown = shown](SettingsDialog& d) {
      EXPECT_EQ(TextOf(d, 1091), shown);
      return true;
    });
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->GetLayAngle(), radians);
  }
}

// "Check" stands for 0 and "Grid" for every other value; a click writes at
// once. OK transfers once more, so an untouched grid type of 7 comes back as
// the 1 the dialog shows.
TEST(GosDlg, GridRadiosAndOkWritesWhatTheDialogShows) {
  CAsLayGOP input;
  input.SetGridType(7);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1101));
    EXPECT_FALSE(IsChecked(d, 1100));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetGridType(), 1);

  out = RunForm(input, &seed, [](SettingsDialog& d) {
    Click(d, 1100);
    EXPECT_EQ(FormOf<CAsLayGOP>(d).GetGridType(), 0);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetGridType(), 0);
}

TEST(CheckDlg, RadiosShowAndWriteTheGridType) {
  CAsCheckLay input;
  input.SetGridType(1);
  int seed = 4;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1101));
    Click(d, 1100);
    EXPECT_EQ(FormOf<CAsCheckLay>(d).GetGridType(), 0);
    TypeAndLeave(d, 1062, "20");
    EXPECT_EQ(FormOf<CAsCheckLay>(d).GetNumXSquares(), 15);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetGridType(), 0);
  EXPECT_EQ(out->GetNumXSquares(), 15);
}

TEST(DotTrelD, HasDotsIsWrittenOnTheClick) {
  CAsDottedTrellisLay input;
  input.SetHasDots(true);
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_TRUE(IsChecked(d, 1032));
    Click(d, 1032);
    EXPECT_FALSE(FormOf<CAsDottedTrellisLay>(d).GetHasDots());
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->GetHasDots());
}

// Both keep every earlier change and do not transfer at OK; the Grid of
// Ellipses angle is degrees in the edit and in the generator alike.
TEST(HarmSquDAndGridellsDlg, ChangesArriveAtOnce) {
  CAsGridofEllsLay ells;
  int seed = 99;
  auto outElls = RunForm(ells, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1352, "-33.5");
    EXPECT_EQ(FormOf<CAsGridofEllsLay>(d).GetLayDegsAngle(), -33.5);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(outElls, nullptr);
  EXPECT_EQ(outElls->GetLayDegsAngle(), -33.5);

  CAsHarmonicSquaresLay squares;
  const double angle = squares.GetLayAngle();
  auto outSquares = RunForm(squares, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1356, "71");
    EXPECT_EQ(FormOf<CAsHarmonicSquaresLay>(d).GetNumSquares(), 70);
    Click(d, 1046);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(outSquares, nullptr);
  EXPECT_EQ(outSquares->GetNumSquares(), 70);
  EXPECT_EQ(outSquares->GetLayAngle(), angle) << "no control, kept";
  EXPECT_NE(seed, 99);
}

}  // namespace
