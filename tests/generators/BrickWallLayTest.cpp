/*
 * Tests a layout that fills the form with rows of bricks, every second row shifted by half a
 * brick, and moves the corners at random. Queued raw draws fix what Randomize and the corner
 * jitter receive, so exact settings and coordinates can be expected. The setters and the preset
 * reader treat bad values differently: a setter takes the nearest limit, while a preset value out
 * of range is replaced by the default and noted in the log.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/BrickWallLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Shape.h"

// Odd counts are rounded down to even ones: 11 becomes 10, 3 becomes 2 and 7 becomes 6. The
// variation is drawn only if its coin says so, which makes 6 draws in the first case and 5 in the
// second, where it is 0.
TEST(BrickWallLayout, RandomizeMakesEvenCountsAndDrawsVariationOnlyOnHeads) {
  struct Case {
    int rawH, rawV;
    bool shapeCoin, varCoin;
    int h, v;
    PolyDraw draw;
    double var;
    unsigned draws;
  };
  const Case cases[] = {
      {RawForInt(2, 11, 11), RawForInt(2, 11, 3), true, true, 10, 2, PD_CLOSED_SHAPE, 0.125, 6},
      {RawForInt(2, 11, 2), RawForInt(2, 11, 7), false, false, 2, 6, PD_LINES, 0.0, 5},
  };
  for (const Case& c : cases) {
    CBrickWallLay gen;
    RandomTestHooks::QueueRawDraws(
        {kRawLow, c.rawH, c.rawV, RawForCoin(c.shapeCoin), RawForCoin(c.varCoin), kRawHigh, kRawLow});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    // Seven values are queued but only 5 or 6 used. The rest would otherwise be handed to the next
    // case.
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    EXPECT_EQ(gen.GetNumHBricks(), c.h);
    EXPECT_EQ(gen.GetNumVBricks(), c.v);
    EXPECT_EQ(gen.GetPolyDraw(), c.draw);
    EXPECT_EQ(gen.GetVar(), c.var);
  }
}

TEST(BrickWallLayout, ShiftedRowsRunHalfABrickBeyondTheRightEdge) {
  CBrickWallLay gen;
  gen.SetNumHBricks(2);
  gen.SetNumVBricks(2);
  gen.SetVar(0.0);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // Four bricks with four corners each, and an x and a y draw for every corner. The draws are made
  // even though the variation is 0.
  EXPECT_EQ(out.draws, 4u * 8u);
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  // The points of a brick run from low x, low y to high x, low y, then high x, high y, then low x,
  // high y. Brick 3 covers x 0.25..0.75 and y 0..0.5, so its point 1 is (0.75, 0).
  auto box = [&out](unsigned i) { return static_cast<const CShape*>(out.form.GetShape(i))->GetPoints(); };
  // Row 0 covers x from -0.5 to 0.5, row 1 from -0.25 to 0.75.
  EXPECT_XY(box(0)[0], -0.5, -0.5);
  EXPECT_XY(box(1)[2], 0.5, 0.0);
  EXPECT_XY(box(2)[0], -0.25, 0.0);
  EXPECT_XY(box(3)[1], 0.75, 0.0);
  EXPECT_XY(box(3)[3], 0.25, 0.5);

  gen.SetPolyDraw(PD_LINES);
  LaidOut lines;
  LayOutCounting(gen, lines);
  ASSERT_EQ(lines.form.GetNumPrims(), 16u);
  const auto* last = static_cast<const CGLine*>(lines.form.GetShape(3));
  EXPECT_XY(last->GetStart(), -0.5, 0.0);
  EXPECT_XY(last->GetEnd(), -0.5, -0.5);
}

TEST(BrickWallLayout, EachCornerDrawsItsXJitterBeforeItsY) {
  CBrickWallLay gen;
  gen.SetNumHBricks(2);
  gen.SetNumVBricks(2);
  gen.SetVar(0.2);  // up to 0.1 in x and in y
  // Only the first two corners are fixed. Corner 0 goes from (-0.5, -0.5) to (-0.4, -0.6) and
  // corner 1 from (0, -0.5) to (-0.1, -0.4). Drawing y first would swap the signs.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  const auto& p = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  EXPECT_DOUBLE_EQ(p[0].x, -0.4);
  EXPECT_DOUBLE_EQ(p[0].y, -0.6);
  EXPECT_DOUBLE_EQ(p[1].x, -0.1);
  EXPECT_DOUBLE_EQ(p[1].y, -0.4);
}

TEST(BrickWallLayout, SettersPresetOrderAndAbsurdValues) {
  CBrickWallLay gen;
  EXPECT_EQ(gen.GetNumHBricks(), 11);
  EXPECT_EQ(gen.GetVar(), 0.125);
  EXPECT_EQ(gen.GetPolyDraw(), PD_CLOSED_SHAPE);
  gen.SetNumHBricks(21);
  gen.SetNumVBricks(0);
  gen.SetVar(0.3);
  EXPECT_EQ(gen.GetNumHBricks(), 20);
  EXPECT_EQ(gen.GetNumVBricks(), 2);
  EXPECT_EQ(gen.GetVar(), 0.25);
  // Odd counts are allowed through the setters.
  gen.SetNumHBricks(7);
  EXPECT_EQ(gen.GetNumHBricks(), 7);

  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_Var", "m_iNumHBricks", "m_iNumVBricks", "m_ePolyDraw"}));
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(gen.GetNumHBricks(), 7);

  CBrickWallLay loaded;
  const std::string log = LoadPresetAndLog(loaded, "m_Var=1e308\nm_iNumHBricks=0\nm_ePolyDraw=0\n");
  EXPECT_EQ(loaded.GetVar(), 0.125);
  EXPECT_EQ(loaded.GetNumHBricks(), 11);
  // A missing key gives the default and a note, the same as a refused value.
  EXPECT_EQ(loaded.GetNumVBricks(), 11);  // missing key
  EXPECT_EQ(loaded.GetPolyDraw(), PD_LINES);
  EXPECT_NE(log.find("m_Var"), std::string::npos);
  EXPECT_NE(log.find("m_iNumVBricks"), std::string::npos);

  // One column and a jitter the other way, which the settings do not give,
  // take the defaults with one note each, as do more bricks or larger
  // jitters than the settings give.
  CBrickWallLay wide;
  // The 20 rows are the highest count accepted, so just two notes are expected. One more brick, as
  // in the next preset, is refused and gives 11, where the setter would give 20.
  const std::string narrow =
      LoadPresetAndLog(wide, "m_Var=-0.25\nm_iNumHBricks=1\nm_iNumVBricks=20\nm_ePolyDraw=1\n");
  EXPECT_EQ(wide.GetVar(), 0.125);
  EXPECT_EQ(wide.GetNumHBricks(), 11);
  EXPECT_EQ(wide.GetNumVBricks(), 20);
  EXPECT_NE(narrow.find("Preset value m_Var=-0.25 taken as 0.125"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("Preset value m_iNumHBricks=1 taken as 11"), std::string::npos) << narrow;
  EXPECT_EQ(PresetNotesIn(narrow), 2u) << narrow;
  CBrickWallLay larger;
  const std::string refused =
      LoadPresetAndLog(larger, "m_Var=-0.3\nm_iNumHBricks=21\nm_iNumVBricks=20\nm_ePolyDraw=1\n");
  EXPECT_EQ(larger.GetVar(), 0.125);
  EXPECT_EQ(larger.GetNumHBricks(), 11);
  EXPECT_NE(refused.find("m_Var"), std::string::npos) << refused;
  EXPECT_NE(refused.find("m_iNumHBricks"), std::string::npos) << refused;
  std::string words = "x";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");
}

// What Randomize chooses must lie within the ranges a preset accepts, or a saved layout would come
// back with defaults in it.
TEST(BrickWallLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CBrickWallLay()); }

TEST(BrickWallLayout, PinnedFormsForFixedSeeds) {
  // A new draw order or a moved corner changes the hash even where the other tests still pass. On
  // failure it is printed in hexadecimal, ready to compare with the constant.
  const std::uint64_t hash = PinnedFormsHash(CBrickWallLay());
  EXPECT_EQ(hash, 0xce150ed4470c8609u) << std::hex << hash;
}
