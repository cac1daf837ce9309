/*
 * Pins two layouts that cover the unit square with diagonals: a plain trellis with two whole
 * diagonals per cell, and a dotted one with four half diagonals and two dots per cell. Queued raw
 * draws fix what the generators see, and the tests then compare settings, shapes in their order,
 * and the exact number of draws. That number matters because wobble is drawn even when it is 0,
 * while breakage is drawn only under certain conditions. Further tests hold the setters' clamping,
 * the defaults taken for refused preset values, and the hashes of whole forms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/TrellisLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

namespace {


}  // namespace

TEST(TrellisLayout, RandomizeDiscardsTwoDrawsAndBreaksOnlyFineTrellises) {
  struct Case {
    int x, y;
    unsigned draws;
    double breakage, wobble;
  };
  // Both counts must be above 5 before breakage and wobble are drawn: 6 by 7 takes all six draws,
  // while 5 by 10 and 10 by 5 stop after four. The high fifth draw gives breakage 0.25 and the low
  // sixth gives wobble 0, which shows that breakage is drawn first.
  const Case cases[] = {
      {6, 7, 6, 0.25, 0.0},
      {5, 10, 4, 0.0, 0.0},
      {10, 5, 4, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    CAsTrellisLay gen;
    // Starting from 0.5 proves that the coarse cases reset both values to 0 instead of leaving the
    // old ones.
    gen.SetLayBreakage(0.5);
    gen.SetLayWobble(0.5);
    RandomTestHooks::QueueRawDraws(
        {kRawHigh, kRawHigh, RawForInt(1, 10, c.x), RawForInt(1, 10, c.y), kRawHigh, kRawLow});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    // The four-draw cases leave two queued values behind, which would otherwise feed the next
    // case.
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    EXPECT_EQ(gen.GetXSpaces(), c.x);
    EXPECT_EQ(gen.GetYSpaces(), c.y);
    EXPECT_EQ(gen.GetLayBreakage(), c.breakage);
    EXPECT_EQ(gen.GetLayWobble(), c.wobble);
  }
}

TEST(TrellisLayout, OneCellGivesTheDiagonalsOfTheSquare) {
  CAsTrellisLay gen;
  gen.SetXSpaces(1);
  gen.SetYSpaces(1);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 2u * 6u);  // no breakage test, three wobble draws per end
  ASSERT_EQ(out.form.GetNumPrims(), 2u);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.5, 0.5);
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), 0.5, -0.5);
  EXPECT_XY(LineAt(out.form, 1).GetStart(), 0.5, 0.5);
  EXPECT_XY(LineAt(out.form, 1).GetEnd(), -0.5, -0.5);
}

TEST(TrellisLayout, BreakageTestsEachDiagonalBeforeItsWobble) {
  CAsTrellisLay gen;
  gen.SetXSpaces(1);
  gen.SetYSpaces(1);
  gen.SetLayBreakage(0.5);
  gen.SetLayWobble(0.5);  // ends move by up to 0.05
  // Kept; Q moves right and down, R left and up; then the second is left out.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawHigh, kRawLow, kRawLow, kRawLow, kRawHigh, kRawLow, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  // One breakage draw and six wobble draws for the kept diagonal, then a single breakage draw for
  // the other: a diagonal that is left out makes no wobble draws. A high breakage draw keeps the
  // diagonal, a low one drops it.
  EXPECT_EQ(out.draws, 1u + 6u + 1u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u);
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.45, 0.45);
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), 0.45, -0.45);

  // At 0.05 or less every diagonal is kept without a test.
  gen.SetLayBreakage(0.05);
  gen.SetXSpaces(3);
  gen.SetYSpaces(2);
  LaidOut kept;
  LayOutCounting(gen, kept);
  // Six cells of two diagonals, each with six wobble draws, give 72; one breakage test per
  // diagonal would have made it 84.
  EXPECT_EQ(kept.draws, 6u * 2u * 6u);
  EXPECT_EQ(kept.form.GetNumPrims(), 12u);
}

TEST(TrellisLayout, SettersPresetOrderAndAbsurdValues) {
  CAsTrellisLay gen;
  EXPECT_EQ(gen.GetXSpaces(), 5);
  EXPECT_EQ(gen.GetYSpaces(), 5);
  EXPECT_EQ(gen.GetLayBreakage(), 0.0);
  EXPECT_EQ(gen.GetLayWobble(), 0.0);
  // Setters move a value to the nearest end of its range, so 0 becomes 1 and 11 becomes 10.
  gen.SetXSpaces(0);
  gen.SetYSpaces(11);
  gen.SetLayBreakage(0.9);
  gen.SetLayWobble(-0.1);
  EXPECT_EQ(gen.GetXSpaces(), 1);
  EXPECT_EQ(gen.GetYSpaces(), 10);
  EXPECT_EQ(gen.GetLayBreakage(), 0.75);
  EXPECT_EQ(gen.GetLayWobble(), 0.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "trellis , fence , diamond ");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iXSpaces", "m_iYSpaces", "m_LayBreakage", "m_LayWobble"}));

  CAsTrellisLay loaded;
  // Loading replaces a refused value by its default instead of clamping it: m_iXSpaces=0 gives 5,
  // not 1.
  std::string log = LoadPresetAndLog(loaded, "m_iXSpaces=0\nm_iYSpaces=-7\nm_LayBreakage=0\nm_LayWobble=-1e300\n");
  EXPECT_EQ(loaded.GetXSpaces(), 5);
  EXPECT_EQ(loaded.GetYSpaces(), 5);
  EXPECT_EQ(loaded.GetLayWobble(), 0.0);
  EXPECT_NE(log.find("m_iXSpaces"), std::string::npos);
  EXPECT_NE(log.find("m_iYSpaces"), std::string::npos);
  EXPECT_NE(log.find("m_LayWobble"), std::string::npos);

  // A breakage beyond the settings (1 or more would leave every diagonal
  // out and no picture), a finer trellis or a larger wobble than the dialog
  // gives is refused.
  log = LoadPresetAndLog(loaded, "m_iXSpaces=12\nm_iYSpaces=2\nm_LayBreakage=2\nm_LayWobble=0.75\n");
  EXPECT_EQ(loaded.GetXSpaces(), 5);
  // A refused value does not spoil its neighbours: the 2 is in range and loads although the other
  // three lines fall back.
  EXPECT_EQ(loaded.GetYSpaces(), 2);
  EXPECT_EQ(loaded.GetLayBreakage(), 0.0);
  EXPECT_EQ(loaded.GetLayWobble(), 0.0);
  EXPECT_NE(log.find("m_iXSpaces"), std::string::npos);
  EXPECT_NE(log.find("m_LayWobble"), std::string::npos);
  EXPECT_NE(log.find("Preset value m_LayBreakage=2 taken as 0"), std::string::npos);
  LaidOut some;
  LayOutCounting(loaded, some);
  EXPECT_GT(some.form.GetNumPrims(), 0u);
}

TEST(TrellisLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsTrellisLay()); }

TEST(TrellisLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsTrellisLay());
  EXPECT_EQ(hash, 0xd4fda30fc4487992u) << std::hex << hash;
}

TEST(DottedTrellisLayout, RandomizeDrawsInOrderAndTurnsDotsOn) {
  CAsDottedTrellisLay gen;
  // Dots start switched off so that the check at the end can tell that Randomize turns them on.
  gen.SetHasDots(false);
  // The two counts share one range and so do the two lengths; unequal values (3 and 9, 90 and 12)
  // would expose a swapped pair.
  RandomTestHooks::QueueRawDraws({kRawLow, RawForInt(2, 10, 3), RawForInt(2, 10, 9), RawForInt(0, 90, 90),
                                  RawForInt(0, 90, 12), kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetNumHTiles(), 3);
  EXPECT_EQ(gen.GetNumVTiles(), 9);
  EXPECT_EQ(gen.GetFallingLength(), 90);
  EXPECT_EQ(gen.GetRisingLength(), 12);
  EXPECT_EQ(gen.GetLayWobble(), 0.5);
  EXPECT_EQ(gen.GetLayBreakage(), 0.04);
  EXPECT_TRUE(gen.GetHasDots());
}

TEST(DottedTrellisLayout, HalfDiagonalsThroughTheCentreAndDots) {
  CAsDottedTrellisLay gen;
  gen.SetNumHTiles(2);
  gen.SetNumVTiles(2);
  gen.SetLayWobble(0.0);
  gen.SetLayBreakage(0.0);
  gen.SetFallingLength(50);
  gen.SetRisingLength(100);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // Each cell moves five points, its four corners and its centre, with three draws apiece. With
  // breakage at 0 no item is tested, so 15 draws per cell are all there are.
  EXPECT_EQ(out.draws, 4u * 15u);
  ASSERT_EQ(out.form.GetNumPrims(), 4u * 6u);
  // Cell (0, 0): A = (-0.5, 0), E = (-0.25, -0.25); A-E halved about its midpoint.
  EXPECT_XY(LineAt(out.form, 0).GetStart(), -0.4375, -0.0625);
  // A-E has its midpoint at (-0.375, -0.125). At 50 percent it reaches 0.0625 to either side of
  // that in x and in y, hence -0.4375 to -0.3125 and -0.0625 to -0.1875.
  EXPECT_XY(LineAt(out.form, 0).GetEnd(), -0.3125, -0.1875);
  EXPECT_XY(LineAt(out.form, 2).GetStart(), -0.25, -0.25);
  // The rising length is separate from the falling one: at 100 percent this half runs the whole
  // way from the centre to the corner.
  EXPECT_XY(LineAt(out.form, 2).GetEnd(), 0.0, 0.0);
  EXPECT_XY(LineAt(out.form, 3).GetStart(), -0.5, -0.5);
  EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(4))->GetPos(), -0.5, 0.0);
  // A cell's two dots follow its four lines, so the next cell starts at shape 6 and has its centre
  // dot at 11.
  EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(5))->GetPos(), -0.25, -0.25);
  // The second cell is the one above: tiles run up the first column first.
  EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(11))->GetPos(), -0.25, 0.25);
}

TEST(DottedTrellisLayout, CornersAndCentreWobbleInOrderThenEachItemDrawsItsBreakage) {
  CAsDottedTrellisLay gen;
  gen.SetNumHTiles(2);
  gen.SetNumVTiles(2);
  gen.SetFallingLength(100);
  gen.SetRisingLength(100);
  gen.SetLayWobble(0.5);
  gen.SetLayBreakage(0.5);
  // Cell (0, 0): Lo (-0.5, -0.5), Hi (0, 0), A (-0.5, 0), B (0, -0.5), E the
  // centre; each moves by up to a tenth of the cell diagonal.
  const double w = 0.5 * std::sqrt(0.5) / 5;
  const int h = kRawHigh;
  const int l = kRawLow;
  // Lo (+, +), Hi (-, -), A (+, -), B (-, +), E (+, +), each with its z draw;
  // then A-E kept, E-B dropped, E-Hi kept, Lo-E dropped, dot A kept, dot E
  // dropped.
  RandomTestHooks::QueueRawDraws({h, h, l, l, l, l, h, l, l, l, h, l, h, h, l,  //
                                  h, l, h, l, h, l});
  // The 21 queued values cover the first cell only. The other three cells use ordinary random
  // draws, so their shapes are unknown and only the first three shapes can be checked exactly.
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  ASSERT_GE(out.form.GetNumPrims(), 3u);
  // The expected points are the unmoved ones shifted by w, about 0.071. At 100 percent the lines
  // end exactly on them, and both kept lines share the one moved centre.
  const CVec a(-0.5 + w, 0.0 - w, 0.0);
  const CVec e(-0.25 + w, -0.25 + w, 0.0);
  const CVec hi(0.0 - w, 0.0 - w, 0.0);
  EXPECT_NEAR(LineAt(out.form, 0).GetStart().x, a.x, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 0).GetStart().y, a.y, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 0).GetEnd().x, e.x, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 0).GetEnd().y, e.y, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 1).GetStart().x, e.x, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 1).GetEnd().x, hi.x, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 1).GetEnd().y, hi.y, 1e-12);
  // Dropped items leave no gap in the form: after the two kept lines the dot at A is shape 2, not
  // shape 4.
  ASSERT_EQ(out.form.GetShape(2)->GetType(), kGrafPoint);
  EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(2))->GetPos(), a.x, a.y);
  // Every later cell makes its fifteen wobble draws and six breakage draws.
  EXPECT_EQ(out.draws, 4u * (15u + 6u));
}

TEST(DottedTrellisLayout, WobbleDrawsAreMadeForEmptyCellsAndBreakageDrawsPerItem) {
  CAsDottedTrellisLay gen;
  gen.SetNumHTiles(2);
  gen.SetNumVTiles(3);
  gen.SetFallingLength(0);
  gen.SetRisingLength(0);
  gen.SetHasDots(false);
  LaidOut empty;
  LayOutCounting(gen, empty);
  EXPECT_EQ(empty.form.GetNumPrims(), 0u);
  // Breakage is still at its nonzero default here, but with no lines or dots there is nothing to
  // test, so only the 15 wobble draws per cell remain.
  EXPECT_EQ(empty.draws, 6u * 15u);

  // The largest breakage still tests every item with one draw.
  gen.SetLayBreakage(0.8);
  gen.SetFallingLength(10);
  gen.SetRisingLength(10);
  gen.SetHasDots(true);
  LaidOut broken;
  LayOutCounting(gen, broken);
  // A dropped item costs the same one draw as a kept one, so the total is 126 whatever the outcome
  // of the tests.
  EXPECT_EQ(broken.draws, 6u * (15u + 6u));
}

TEST(DottedTrellisLayout, SettersPresetOrderAndAbsurdValues) {
  CAsDottedTrellisLay gen;
  EXPECT_TRUE(gen.GetHasDots());
  EXPECT_EQ(gen.GetNumHTiles(), 6);
  EXPECT_EQ(gen.GetNumVTiles(), 6);
  EXPECT_EQ(gen.GetFallingLength(), 75);
  EXPECT_EQ(gen.GetRisingLength(), 75);
  EXPECT_EQ(gen.GetLayWobble(), 0.25);
  EXPECT_EQ(gen.GetLayBreakage(), 0.4);
  gen.SetNumHTiles(1);
  gen.SetNumVTiles(11);
  gen.SetFallingLength(-5);
  gen.SetRisingLength(151);
  gen.SetLayWobble(0.6);
  gen.SetLayBreakage(0.9);
  EXPECT_EQ(gen.GetNumHTiles(), 2);
  EXPECT_EQ(gen.GetNumVTiles(), 10);
  EXPECT_EQ(gen.GetFallingLength(), 0);
  EXPECT_EQ(gen.GetRisingLength(), 150);
  EXPECT_EQ(gen.GetLayWobble(), 0.5);
  EXPECT_EQ(gen.GetLayBreakage(), 0.8);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "trellis , fence , dots");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_bHasDots", "m_iNumHTiles", "m_iNumVTiles", "m_iFallingLength",
                                      "m_iRisingLength", "m_LayWobble", "m_LayBreakage"}));

  CAsDottedTrellisLay loaded;
  // Refused values take the defaults here too: a breakage of 0.9 loads as 0.4, although the setter
  // turned the same number into 0.8.
  const std::string log = LoadPresetAndLog(loaded,
                                           "m_bHasDots=0\nm_iNumHTiles=100000\nm_iNumVTiles=3\nm_iFallingLength=-1\n"
                                           "m_iRisingLength=400\nm_LayWobble=1e300\nm_LayBreakage=0.9\n");
  EXPECT_FALSE(loaded.GetHasDots());
  EXPECT_EQ(loaded.GetNumHTiles(), 6);
  EXPECT_EQ(loaded.GetNumVTiles(), 3);
  EXPECT_EQ(loaded.GetFallingLength(), 75);
  EXPECT_EQ(loaded.GetRisingLength(), 75);
  EXPECT_EQ(loaded.GetLayWobble(), 0.25);
  // A breakage that would break every diagonal reads as the default.
  EXPECT_EQ(loaded.GetLayBreakage(), 0.4);
  for (const char* key : {"m_iNumHTiles", "m_iFallingLength", "m_iRisingLength", "m_LayWobble", "m_LayBreakage"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // A value beyond the settings that is no danger loads as it stands.
  EXPECT_EQ(log.find("m_iNumVTiles"), std::string::npos);
}

// A finer trellis, longer diagonals or a larger wobble than the dialog gives
// cost the interpretations that draw along a line its whole length.
TEST(TrellisLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // Taken as they stand, 100 by 100 cells would give 20000 diagonals; the default 5 by 5 gives 50.
  preset_work::ExpectModestWorkFromPresets(CAsTrellisLay(), {{"Flamed", {"m_iXSpaces=100", "m_iYSpaces=100"}},
                                                             {"Graphic leaved", {"m_LayWobble=50"}}});
  // At up to six items per cell, 100 by 100 tiles would mean as many as 60000 shapes for an
  // interpretation to work through.
  preset_work::ExpectModestWorkFromPresets(
      CAsDottedTrellisLay(), {{"Flamed", {"m_iFallingLength=1500", "m_iRisingLength=1500"}},
                              {"String Art", {"m_iNumHTiles=100", "m_iNumVTiles=100"}},
                              {"Warp Print", {"m_LayWobble=50"}}});
}

// Whatever Randomize sets has to lie inside the ranges that loading accepts, or a saved picture
// would come back with defaults. Widening a random range may therefore need a wider preset range.
TEST(DottedTrellisLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CAsDottedTrellisLay());
}

TEST(DottedTrellisLayout, PinnedFormsForFixedSeeds) {
  // The hash depends on the draw order as well as the coordinates, so even an added draw that
  // changes no setting can alter it.
  const std::uint64_t hash = PinnedFormsHash(CAsDottedTrellisLay());
  EXPECT_EQ(hash, 0xedd9af0d2a48de0bu) << std::hex << hash;
}
