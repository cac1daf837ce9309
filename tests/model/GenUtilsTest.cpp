/*
 * Checks the numeric, placement, preset and progress helpers that generators share. Many tests
 * queue raw draws to force the extremes of a random range, where 0 is the low end and 32767 the
 * high end, and use DrawsOf to count how many draws a call takes. Those counts matter as much as
 * the results: a helper that drew more or fewer numbers would change whatever is drawn after it
 * from the same seed. Bad input is expected to leave a usable result and a log entry or message.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/PresetLines.h"
#include "foundation/SzArray.h"
#include "model/GenUtils.h"
#include "render/PrimTestSupport.h"

namespace {

using GenUtils = PrimTest;

}  // namespace

TEST_F(GenUtils, DoRandomVaritionDrawsOnceInRangeAndNeverOutside) {
  // A variation of 0 changes nothing but still takes its draw, so turning it down to 0 does not
  // shift the random sequence. A refused variation takes none.
  double r = 0;
  EXPECT_EQ(DrawsOf([&] { r = DoRandomVarition(5, 0); }), 1u);
  EXPECT_EQ(r, 5);

  // The highest draw adds the full share: 5 + 0.5 x 5 = 7.5.
  RandomTestHooks::QueueRawDraws({32767});
  EXPECT_EQ(DoRandomVarition(5, 0.5), 7.5);

  // Valid variations go from 0 to 1. Outside that the value comes back as it was, with one log
  // entry for each call.
  EXPECT_EQ(DrawsOf([&] { r = DoRandomVarition(5, 1.5); }), 0u);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(DrawsOf([&] { r = DoRandomVarition(5, -0.1); }), 0u);
  EXPECT_EQ(log.Count("DoRandomVarition("), 2);
  EXPECT_TRUE(log.Has("DoRandomVarition( 1.500)"));
  EXPECT_TRUE(Messages().Texts().empty());  // level 1: no box
}

TEST_F(GenUtils, RandomAngleVariationTurnsByAFractionOfHalfATurn) {
  RandomTestHooks::QueueRawDraws({32767});
  double r = 0;
  EXPECT_EQ(DrawsOf([&] { r = RandomAngleVariation(0, 0.5); }), 1u);
  EXPECT_EQ(r, 0.5 * g_Pi);
  // Wrapped into [-pi, pi]: 3 + pi is brought down by a whole turn.
  RandomTestHooks::QueueRawDraws({32767});
  EXPECT_DOUBLE_EQ(RandomAngleVariation(3, 1), 3 + g_Pi - g_TwoPi);
}

TEST_F(GenUtils, WrapAngleAndWrapToUnitInterval) {
  struct Case {
    double in, angle, unit;
  };
  // Angles are compared exactly, so the expected ones are written as whole turns taken off one
  // after another, twice for 10. In the unit interval both ends are kept: 4 comes down to 1 and
  // not to 0, while -1 comes up to 0. Likewise pi and -pi both stay as they are.
  const Case cases[] = {
      {4, 4 - g_TwoPi, 1},         {-g_Pi, -g_Pi, 1 - g_Pi + 3},   {g_Pi, g_Pi, g_Pi - 3},
      {2, 2, 1},                   {-1, -1, 0},                    {0.5, 0.5, 0.5},
      {1, 1, 1},                   {-0.25, -0.25, 0.75},           {3.25, 3.25 - g_TwoPi, 0.25},
      {10, 10 - g_TwoPi - g_TwoPi, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapAngle(c.in), c.angle) << c.in;
    EXPECT_NEAR(WrapToUnitInterval(c.in), c.unit, 1e-12) << c.in;
  }
  // Huge and non-finite values come back at once instead of looping forever.
  double huge = WrapAngle(1e300);
  // At 1e300 neighbouring doubles lie much further apart than a turn, so taking off one turn at a
  // time would never change the value. Only the range is checked, as the exact remainder carries
  // no meaning.
  EXPECT_TRUE(huge >= -g_Pi && huge <= g_Pi);
  double unit = WrapToUnitInterval(-1e300);
  EXPECT_TRUE(unit >= 0 && unit <= 1);
  EXPECT_TRUE(std::isnan(WrapAngle(kNaN)));
  EXPECT_EQ(WrapAngle(kInf), kInf);
  EXPECT_EQ(WrapToUnitInterval(-kInf), -kInf);
}

TEST_F(GenUtils, KeptAndDroppedAtRandom) {
  bool kept = false;
  // The argument is the chance of being dropped. At 0.05 the item is kept and at 1 it is dropped,
  // both without a draw; only a chance in between needs one.
  EXPECT_EQ(DrawsOf([&] { kept = IsKeptAtRandom(0.05); }), 0u);
  EXPECT_TRUE(kept);
  EXPECT_EQ(DrawsOf([&] { kept = IsKeptAtRandom(1); }), 0u);
  EXPECT_FALSE(kept);
  EXPECT_EQ(DrawsOf([&] { kept = IsKeptAtRandom(0.5); }), 1u);

  // Each function gets the high draw and then the low one, with opposite results: what one keeps
  // the other does not drop.
  RandomTestHooks::QueueRawDraws({32767, 0, 32767, 0});
  EXPECT_TRUE(IsKeptAtRandom(0.5));  // r = 1
  EXPECT_FALSE(IsKeptAtRandom(0.5));  // r = 0
  EXPECT_FALSE(IsDroppedAtRandom(0.5));
  EXPECT_TRUE(IsDroppedAtRandom(0.5));
  EXPECT_EQ(DrawsOf([&] { kept = IsDroppedAtRandom(0.01); }), 0u);
  EXPECT_FALSE(kept);
}

TEST_F(GenUtils, GetAngleByOrientationMode) {
  double a = 0;
  // In random mode both angles passed in are ignored and the highest draw gives pi. Following the
  // form adds them, 1 + 0.25 = 1.25, and the fixed mode takes the last one alone.
  RandomTestHooks::QueueRawDraws({32767});
  EXPECT_EQ(DrawsOf([&] { a = GetAngle(AO_RANDOM, 1, 2); }), 1u);
  EXPECT_EQ(a, g_Pi);
  EXPECT_EQ(DrawsOf([&] { a = GetAngle(AO_FOLLOWS_FORM, 1, 0.25); }), 0u);
  EXPECT_EQ(a, 1.25);
  EXPECT_EQ(GetAngle(AO_FIXED, 1, 0.25), 0.25);
  // The modes are 0 to 2, so 3 is the first unknown one: it gives angle 0 and a log entry, without
  // a draw.
  EXPECT_EQ(DrawsOf([&] { a = GetAngle(static_cast<AngOrient>(3), 1, 0.25); }), 0u);
  EXPECT_EQ(a, 0);
  EXPECT_TRUE(log.Has("Bad angle type in GetAngle: 3"));
}

TEST_F(GenUtils, WobblePoint2DPcentDrawsXThenY) {
  CVec p(0.1, 0.2, 0);
  // None of the three calls moves the point or draws, but only 150 and -1 leave a message; 0 is a
  // valid request for no wobble.
  EXPECT_EQ(DrawsOf([&] { WobblePoint2DPcent(p, 0); }), 0u);
  EXPECT_EQ(DrawsOf([&] { WobblePoint2DPcent(p, 150); }), 0u);
  EXPECT_EQ(DrawsOf([&] { WobblePoint2DPcent(p, -1); }), 0u);
  EXPECT_EQ(p, CVec(0.1, 0.2, 0));
  EXPECT_EQ(Messages().Texts().size(), 2u);
  EXPECT_TRUE(Messages().Contains("WobblePoint2DPcent with Var=150.000"));

  // The largest shift is half the given percentage, so 50 moves a coordinate by up to 0.25. The
  // high draw goes to x and the low one to y, giving 0.35 and -0.05.
  RandomTestHooks::QueueRawDraws({32767, 0});
  EXPECT_EQ(DrawsOf([&] { WobblePoint2DPcent(p, 50); }), 2u);
  EXPECT_DOUBLE_EQ(p.x, 0.1 + 0.25);
  EXPECT_DOUBLE_EQ(p.y, 0.2 - 0.25);
}

TEST_F(GenUtils, JitteredGridCellCentresAndDraws) {
  unsigned count = 99;
  std::vector<CVec> grid;
  // Type 2 puts two points on a diagonal of each cell, so 1 x 1 cells give 2 points. With jitter 0
  // they lie exactly in place, yet each point still takes its two draws.
  EXPECT_EQ(DrawsOf([&] { grid = MakeJitteredPointGrid(count, 2, 1, 1, 0); }), 4u);
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0], CVec(-0.25, 0.25, 0));
  EXPECT_EQ(grid[1], CVec(0.25, -0.25, 0));

  // Type 1, 2 x 3 cells: x outer, y inner; the x jitter is drawn first.
  RandomTestHooks::QueueRawDraws({32767, 0});
  EXPECT_EQ(DrawsOf([&] { grid = MakeJitteredPointGrid(count, 1, 2, 3, 1); }), 12u);
  ASSERT_EQ(count, 6u);
  // Cells are 0.5 wide and 1/3 high, and a jitter of 1 can move a point by a whole cell. The first
  // centre (-0.25, -1/3) thus goes to (0.25, -2/3).
  EXPECT_DOUBLE_EQ(grid[0].x, -0.25 + 0.5);
  EXPECT_DOUBLE_EQ(grid[0].y, -1.0 / 3 - 1.0 / 3);
  // Only two draws were queued, so the later points are random and can only be checked to lie
  // within one cell of their centres.
  EXPECT_NEAR(grid[1].x, -0.25, 0.5);
  EXPECT_NEAR(grid[1].y, 0, 1.0 / 3 + 1e-12);
  EXPECT_NEAR(grid[3].x, 0.25, 0.5);  // second column starts at index 3
}

TEST_F(GenUtils, JitteredGridRefusesSizesItCannotMake) {
  // Zero, negative and too large: 100000 x 100000 is ten thousand million points, more than a
  // 32-bit count can hold. The old count of 7 must be overwritten with 0, so that it agrees with
  // the empty grid.
  const int sizes[][2] = {{0, 3}, {3, -1}, {100000, 100000}};
  for (const auto& s : sizes) {
    unsigned count = 7;
    std::vector<CVec> grid;
    EXPECT_EQ(DrawsOf([&] { grid = MakeJitteredPointGrid(count, 1, s[0], s[1], 0.5); }), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(grid.empty());
  }
  EXPECT_EQ(log.Count("MakeJitteredPointGrid, bad grid size"), 3);
}

TEST_F(GenUtils, JitteredGridsFromFixedSeedsArePinned) {
  unsigned count = 0;
  // The counts are type x columns x rows, 1 x 4 x 3 and 2 x 3 x 2. The hashes fix the coordinates
  // and so also the order of the draws; a change to either alters drawings made from a known seed.
  SeedRandom(7);
  std::vector<CVec> cells = MakeJitteredPointGrid(count, 1, 4, 3, 0.3);
  EXPECT_EQ(count, 12u);
  SeedRandom(11);
  std::vector<CVec> chequer = MakeJitteredPointGrid(count, 2, 3, 2, 0.5);
  EXPECT_EQ(count, 12u);
  EXPECT_EQ(HashXY(cells), 7289833056088997104u);
  EXPECT_EQ(HashXY(chequer), 6830255797561750475u);
}

TEST_F(GenUtils, MakeEllipsePointsTurnsThenMoves) {
  double pts[4][2];
  EXPECT_EQ(DrawsOf([&] { MakeEllipsePoints(pts, 4, CVec(1, 2, 0), 2, 1, g_Pi / 2); }), 0u);
  // The first point starts at (2, 0), is turned to (0, 2) and then moved to (1, 4). Moving first
  // would turn the centre as well and give (-2, 3).
  const double expected[4][2] = {{1, 4}, {0, 2}, {1, 0}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pts[i][0], expected[i][0], 1e-9) << i;
    EXPECT_NEAR(pts[i][1], expected[i][1], 1e-9) << i;
  }
}

TEST_F(GenUtils, TotalTileXformShiftsRowsAndColumns) {
  CMatrix base;
  base.SetScale(2, 2, 1);
  CMatrix out;
  GetTotalTileXform(out, 2, 3, CVec(0.5, 0.25, 0), CVec(1, 1, 0), base);
  // p = (2 x 1 + 3 x 0.5, 3 x 1 + 2 x 0.25) = (3.5, 3.5), then scaled by 2.
  EXPECT_EQ(out.Transformed2D(CVec()), CVec(7, 7, 0));
  EXPECT_FALSE(log.Has("GetTotalTileXform"));

  // Tile numbers that are too high are logged, but the matrix is still built from them. Here x is
  // 8 and y is 9, and only x is reported; the single y entry comes from the next call.
  GetTotalTileXform(out, 8, 9, CVec(), CVec(1, 1, 0), base);
  EXPECT_EQ(out.Transformed2D(CVec()), CVec(16, 18, 0));  // still used
  GetTotalTileXform(out, 1, 8, CVec(), CVec(1, 1, 0), base);
  EXPECT_EQ(log.Count("GetTotalTileXform Error in x tile number:8"), 1);
  EXPECT_EQ(log.Count("GetTotalTileXform Error in y tile number:"), 1);
  EXPECT_TRUE(log.Has("GetTotalTileXform Error in y tile number:8"));
}

TEST_F(GenUtils, StringListsRoundTripThroughPresets) {
  TempDir dir;
  std::string path = (dir / "list.tpr").string();
  CSzArray names;
  names.AddString("LEAVES\\OAK.DXF");
  names.AddString("Stars\\Five");
  std::FILE* f = std::fopen(path.c_str(), "w+");
  ASSERT_NE(f, nullptr);
  SaveSzArrayToPreset(f, "m_Shapes", names);
  SaveSzArrayToPreset(nullptr, "m_Shapes", names);
  SaveSzArrayToPreset(f, nullptr, names);
  // The file is read back through its path while still open, so the buffered text has to be
  // written out first. The exact bytes also show that the calls with a null file or a null name
  // wrote nothing.
  std::fflush(f);
  EXPECT_EQ(ReadFileBytes(path), "m_Shapes_Count=2\nm_Shapes_0_SzArray=LEAVES\\OAK.DXF\nm_Shapes_1_SzArray=Stars\\Five\n");

  CSzArray loaded;
  // Loading replaces what the list held, so this text must be gone afterwards; a null file leaves
  // the list alone.
  loaded.AddString("old");
  LoadSzArrayFromPreset(f, "m_Shapes", loaded);
  ASSERT_EQ(loaded.GetCount(), 2);
  EXPECT_STREQ(loaded.GetStringAt(0), "LEAVES\\OAK.DXF");
  EXPECT_STREQ(loaded.GetStringAt(1), "Stars\\Five");
  LoadSzArrayFromPreset(nullptr, "m_Shapes", loaded);
  EXPECT_EQ(loaded.GetCount(), 2);
  std::fclose(f);
  EXPECT_TRUE(Messages().Texts().empty());
}

// A count that is no whole number, below 0 or more than the texts the file
// holds leaves the list as it was, with one note and no message; reading
// stops at the first missing text.
TEST_F(GenUtils, StringListWithADamagedCountStaysAsItWas) {
  TempDir dir;
  std::string path = (dir / "bad.tpr").string();
  // The "2" is a valid number, but the file holds one text only.
  for (const char* count : {"-1", "2147483647", "2", "nan", "1e9"}) {
    SCOPED_TRACE(count);
    WriteFileBytes(path, std::string("m_L_Count=") + count + "\nm_L_0_SzArray=One\n");
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    CSzArray loaded;
    loaded.AddString("Old");
    std::vector<std::string> notes;
    SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
    LoadSzArrayFromPreset(f, "m_L", loaded);
    // The listener refers to the notes of this pass, so it is removed before they go.
    SetPresetNoteListener(nullptr);
    std::fclose(f);
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_STREQ(loaded.GetStringAt(0), "Old");
    EXPECT_EQ(notes, std::vector<std::string>{std::string("Preset value m_L_Count=") + count + " taken as 1"});
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(GenUtils, FullPresetName) {
  std::string out = "unchanged";
  EXPECT_EQ(GetFullPresetName(out, "m_Size", "Leaf"), "Leaf__m_Size");
  // The result is the caller's own string, not a new one. A null part leaves that string untouched
  // and gives a message.
  EXPECT_EQ(&GetFullPresetName(out, "m_Size", "Leaf"), &out);
  out = "unchanged";
  GetFullPresetName(out, nullptr, "Leaf");
  GetFullPresetName(out, "m_Size", nullptr);
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Bad input parameters to GetFullPresetName",
                                      "Bad input parameters to GetFullPresetName"}));
}

TEST_F(GenUtils, FourPartProgressText) {
  SetProgressLayoutText("Stars");
  SetProgressPrimitiveText("Shape");
  SetProgressSchemeText("Complementary");
  SetProgressInterpText("Velmora");
  // The parts stand in a fixed order with three dots between them and two at the end, whatever
  // order they are set in.
  EXPECT_EQ(GetProgressText(), "Stars...Shape...Complementary...Velmora..");
  EXPECT_EQ(GetStatusText(), "Stars...Shape...Complementary...Velmora..");

  // A null text empties its part but keeps the dots around it, so two groups of three meet.
  SetProgressPrimitiveText(nullptr);
  EXPECT_EQ(GetProgressText(), "Stars......Complementary...Velmora..");
  // Each length has its own limit: a part is cut to 255 characters, and the status text as a whole
  // to 60, which here leaves room for nothing but the layout.
  SetProgressLayoutText(std::string(300, 'L').c_str());
  EXPECT_EQ(GetProgressText(), std::string(255, 'L') + "......Complementary...Velmora..");
  EXPECT_EQ(GetStatusText(), std::string(60, 'L'));
  // The parts stay set after the test, so they are emptied for whatever runs next; the null above
  // already emptied the primitive's.
  for (auto* set : {SetProgressLayoutText, SetProgressSchemeText, SetProgressInterpText}) set("");
}
