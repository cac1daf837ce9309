/*
 * Checks the layout that covers a lattice with flowers, each a stick with a ring of dots and a
 * ring of petals round its tip. Random draws are scripted through the shared queue in
 * RandomTestHooks, so a test can name the exact draw that sets a value and count how many were
 * used. That count matters as much as the shapes: one draw more or less shifts every value drawn
 * after it. The small cases work out positions by hand, others cover setters, presets and a bad
 * lattice type, and a hash over whole forms closes the set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/StickFlowersLay.h"
#include "model/FormHash.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/PrimTestSupport.h"

namespace {

// One flower upright at the centre: a 1 x 1 lattice, no variation.
CStickFlowersLay OneFlower(int dots, int disks) {
  // Zero variations don't save any draws. The tilt, length and petal draws are still made but no
  // longer change the value, which is what lets the tests expect exact positions.
  CStickFlowersLay gen;
  gen.SetGridType(CStickFlowersLay::kGrid);
  gen.SetLayNumHoriz(1);
  gen.SetLayNumVerti(1);
  gen.SetLayNumDots(dots);
  gen.SetLayNumDisks(disks);
  gen.SetStickLen(0.2);
  gen.SetStickLenVar(0.0);
  gen.SetStickAngle(0.0);
  gen.SetStickAngleVar(0.0);
  gen.SetStickDiskRad(0.05);
  gen.SetStickDiskRadVar(0.0);
  return gen;
}

}  // namespace

// Twelve draws settle eleven settings in the first case, so one draw shows in none of them, yet it
// has to stay in the script to keep the later ones in place.
TEST(StickFlowersLayout, RandomizeDrawsInOrderOnBothLattices) {
  // The coin comes up for the rectangular lattice: 12 draws.
  CStickFlowersLay grid;
  // A new generator already has kGrid, so the other type is set first. Otherwise the check on the
  // type below would pass even if Randomize never wrote it.
  grid.SetGridType(CStickFlowersLay::kDiamond);
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(3, 6, 3), RawForInt(3, 6, 6), kRawHigh, kRawHigh, kRawLow,
                                  kRawHigh, kRawHigh, kRawHigh, kRawCoinTrue, RawForInt(2, 12, 2),
                                  RawForInt(2, 12, 12)});
  RandomTestHooks::ResetDrawCount();
  grid.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 12u);
  EXPECT_EQ(grid.GetLayNumDots(), 3);
  EXPECT_EQ(grid.GetLayNumDisks(), 6);
  EXPECT_EQ(grid.GetStickLen(), 0.2);
  EXPECT_EQ(grid.GetStickLenVar(), 0.5);
  EXPECT_EQ(grid.GetStickAngle(), -10.0);
  EXPECT_EQ(grid.GetStickAngleVar(), 0.25);
  EXPECT_EQ(grid.GetStickDiskRad(), (0.0001 + 0.05) / 2);
  EXPECT_EQ(grid.GetStickDiskRadVar(), 0.5);
  EXPECT_EQ(grid.GetGridType(), CStickFlowersLay::kGrid);
  EXPECT_EQ(grid.GetLayNumHoriz(), 2);
  EXPECT_EQ(grid.GetLayNumVerti(), 12);

  // Otherwise a square diamond lattice: odd sides are drawn again.
  CStickFlowersLay diamond;
  // Nine draws and the coin come first, then the side of the lattice: 1 and 5 are odd and thrown
  // away, 4 is kept. That makes 10 + 3 = 13 draws, and the single 4 serves for both sides.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow,
                                  kRawCoinFalse, RawForInt(1, 6, 1), RawForInt(1, 6, 5), RawForInt(1, 6, 4)});
  RandomTestHooks::ResetDrawCount();
  diamond.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 13u);
  EXPECT_EQ(diamond.GetStickDiskRad(), 0.0001);
  EXPECT_EQ(diamond.GetGridType(), CStickFlowersLay::kDiamond);
  EXPECT_EQ(diamond.GetLayNumHoriz(), 4);
  EXPECT_EQ(diamond.GetLayNumVerti(), 4);
}

// Worked by hand for a stick from (0, 0) to (0, 0.2). The ring of dots takes no draws of its own,
// so four dots and two petals cost only the petals' two draws beyond the lattice, tilt and length.
TEST(StickFlowersLayout, AFlowerIsAStickARingOfDotsAndPetalsTouchingTheTip) {
  CStickFlowersLay gen = OneFlower(4, 2);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // The lattice's three draws, then the tilt, the length and one per petal.
  EXPECT_EQ(out.draws, 3u + 2u + 2u);
  // The order of the primitives is part of the contract here, because the casts below go by index:
  // 0 is the stick, 1 to 4 the dots, 5 and 6 the petals.
  EXPECT_EQ(PrimKinds(out.form), "LPPPPEE");
  const auto* stick = static_cast<const CGLine*>(out.form.GetShape(0));
  EXPECT_XY(stick->GetStart(), 0.0, 0.0);
  EXPECT_NEAR(stick->GetEnd().x, 0.0, 1e-9);
  EXPECT_NEAR(stick->GetEnd().y, 0.2, 1e-9);
  // Dots a quarter of the stick from the tip, the first straight ahead.
  const double dots[4][2] = {{0.0, 0.25}, {-0.05, 0.2}, {0.0, 0.15}, {0.05, 0.2}};
  // Dot i lies i * 90 degrees counterclockwise from the stick's direction, at 0.2 / 4 = 0.05 from
  // the tip. Dot 1 is therefore at (0 - 0.05, 0.2).
  for (int i = 0; i < 4; ++i) {
    const CVec p = static_cast<const CGPoint*>(out.form.GetShape(1 + i))->GetPos();
    EXPECT_NEAR(p.x, dots[i][0], 1e-9) << i;
    EXPECT_NEAR(p.y, dots[i][1], 1e-9) << i;
  }
  // Two petals, one ahead of the tip and one behind it, each touching it.
  const auto* ahead = static_cast<const CGEllipse*>(out.form.GetShape(5));
  const auto* behind = static_cast<const CGEllipse*>(out.form.GetShape(6));
  // A petal's centre is one radius from the tip, so its edge passes through the tip: 0.2 + 0.05 =
  // 0.25 ahead and 0.2 - 0.05 = 0.15 behind.
  EXPECT_NEAR(ahead->GetCentre().y, 0.25, 1e-9);
  EXPECT_NEAR(behind->GetCentre().y, 0.15, 1e-9);
  EXPECT_NEAR(behind->GetCentre().x, 0.0, 1e-9);
  EXPECT_EQ(ahead->GetXRadius(), 0.05);

  // The tilt is drawn before the length: the lowest tilt of a full quarter
  // turn lays the stick along +x, the lowest length halves it.
  gen.SetStickAngleVar(1.0);
  gen.SetStickLenVar(0.5);
  // Three draws for the lattice, one for the tilt and one for the length, which becomes 0.2 * (1 -
  // 0.5) = 0.1. The two petal draws aren't scripted, as only the stick is checked.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, kRawLow});
  LaidOut tilted;
  LayOutCounting(gen, tilted);
  RandomTestHooks::ClearQueuedDraws();
  const auto* flat = static_cast<const CGLine*>(tilted.form.GetShape(0));
  EXPECT_NEAR(flat->GetEnd().x, 0.1, 1e-9);
  EXPECT_NEAR(flat->GetEnd().y, 0.0, 1e-9);
}

TEST(StickFlowersLayout, APetalShrunkToNothingIsLeftOutQuietly) {
  CStickFlowersLay gen = OneFlower(0, 3);
  // Full variation lets a radius run from 0.05 * (1 - 1) = 0 up to 0.05 * (1 + 1) = 0.1.
  gen.SetStickDiskRadVar(1.0);
  // The lattice, the tilt and the length, then the lowest variation for the
  // second petal only.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  // The petal that is left out still uses its draw. Skipping that draw would change every flower
  // after it.
  EXPECT_EQ(out.draws, 3u + 2u + 3u);
  EXPECT_EQ(PrimKinds(out.form), "LEE");
  EXPECT_EQ(static_cast<const CGEllipse*>(out.form.GetShape(1))->GetXRadius(), 0.1);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(StickFlowersLayout, BareSticksMakeTwoDrawsEach) {
  CStickFlowersLay gen = OneFlower(0, 0);
  gen.SetLayNumHoriz(3);
  gen.SetLayNumVerti(2);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(PrimKinds(out.form), "LLLLLL");
  // The lattice takes 3 + 2 * 6 = 15 draws for its six points, and each stick adds a tilt and a
  // length, so 15 + 12 = 27 in all.
  EXPECT_EQ(out.draws, (3u + 2u * 3u * 2u) + 2u * 6u);
  // The diamond lattice has twice the points for the same counts.
  gen.SetGridType(CStickFlowersLay::kDiamond);
  LaidOut diamond;
  LayOutCounting(gen, diamond);
  EXPECT_EQ(diamond.form.GetNumPrims(), 12u);
}

// An unknown type is stored by the setter and only found out when the form is laid out, which then
// fails before making a draw. The global abort flag has to stay clear, since it outlives this
// form.
TEST(StickFlowersLayout, BadGridTypeFailsTheFormWithoutAStaleAbort) {
  LogCapture log;
  g_bAbort = false;
  CStickFlowersLay gen;
  gen.SetGridType(3);
  bool ok = true;
  // Starting from 9, and from true above, shows that the call really writes both results.
  std::uint64_t draws = 9;
  auto form = LayOutAlone(gen, &draws, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(form->GetNumPrims(), 0u);
  EXPECT_EQ(draws, 0u);
  EXPECT_TRUE(log.Has("Bad grid type (3) in Stick Flowers layout"));
  EXPECT_FALSE(g_bAbort);
  // The next form, of the same generator fixed, is built in full.
  gen.SetGridType(CStickFlowersLay::kGrid);
  // Keeps the settings as they are when the form is built; otherwise they would be randomized and
  // the count below couldn't be known.
  gen.m_bRandomizeOnBuild = false;
  // The default 6 by 6 lattice has 36 flowers of one stick, six dots and six petals, so 36 * 13 =
  // 468. No petal is lost, because a variation of 0.5 leaves at least half the radius.
  EXPECT_EQ(CTeskLay(&gen, 5).GetNumPrims(), 36u * 13u);
}

TEST(StickFlowersLayout, DefaultsSettersKeywordsAndPresetKeys) {
  CStickFlowersLay gen;
  EXPECT_EQ(gen.GetLayNumDots(), 6);
  EXPECT_EQ(gen.GetLayNumDisks(), 6);
  EXPECT_EQ(gen.GetLayNumHoriz(), 6);
  EXPECT_EQ(gen.GetLayNumVerti(), 6);
  EXPECT_EQ(gen.GetStickLen(), 0.1);
  EXPECT_EQ(gen.GetStickLenVar(), 0.5);
  EXPECT_EQ(gen.GetStickAngle(), 0.0);
  EXPECT_EQ(gen.GetStickAngleVar(), 0.5);
  // The midpoint of 0.0001 and 0.05, written with its rounding error because the comparison is
  // exact.
  EXPECT_EQ(gen.GetStickDiskRad(), 0.025050000000000003);
  EXPECT_EQ(gen.GetStickDiskRadVar(), 0.5);
  EXPECT_EQ(gen.GetGridType(), CStickFlowersLay::kGrid);
  // The setters move a value outside the range to the nearest limit: -1 dots become 0 and 200 rows
  // become 12. Dots and disks may be zero, but each side of the lattice needs at least 1.
  gen.SetLayNumDots(-1);
  gen.SetLayNumDisks(13);
  gen.SetLayNumHoriz(0);
  gen.SetLayNumVerti(200);
  gen.SetStickLen(0.3);
  gen.SetStickLenVar(-1.0);
  gen.SetStickAngle(-181.0);
  gen.SetStickAngleVar(2.0);
  gen.SetStickDiskRad(0.0);
  gen.SetStickDiskRadVar(1.5);
  EXPECT_EQ(gen.GetLayNumDots(), 0);
  EXPECT_EQ(gen.GetLayNumDisks(), 12);
  EXPECT_EQ(gen.GetLayNumHoriz(), 1);
  EXPECT_EQ(gen.GetLayNumVerti(), 12);
  EXPECT_EQ(gen.GetStickLen(), 0.2);
  EXPECT_EQ(gen.GetStickLenVar(), 0.0);
  EXPECT_EQ(gen.GetStickAngle(), -180.0);
  EXPECT_EQ(gen.GetStickAngleVar(), 1.0);
  EXPECT_EQ(gen.GetStickDiskRad(), 0.0001);
  EXPECT_EQ(gen.GetStickDiskRadVar(), 1.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " floral, simple, flower, flowers, children, plant, plants, organic, natural, ");
  // The keys are compared in the order they are written, which is neither the order of the draws
  // nor that of the setters.
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_StickLen", "m_iLayNumDots", "m_iLayNumHoriz", "m_iLayNumVerti",
                                      "m_StickLenVar", "m_iLayNumDisks", "m_StickAngle", "m_StickAngleVar",
                                      "m_StickDiskRad", "m_StickDiskRadVar", "m_eGridType"}));
}

// Loading treats a bad value differently from the setters: it keeps the default instead of the
// nearest limit. For m_iLayNumVerti=30 that gives 6, where the setter would give 12.
TEST(StickFlowersLayout, AbsurdPresetValuesAreRefused) {
  CStickFlowersLay gen;
  const std::string log = LoadPresetAndLog(
      gen,
      "m_StickLen=-1e300\nm_iLayNumDots=4294967295\nm_iLayNumHoriz=0\nm_iLayNumVerti=30\nm_StickLenVar=2\n"
      "m_iLayNumDisks=1000000\nm_StickAngle=400\nm_StickAngleVar=1e300\nm_StickDiskRad=0\n"
      "m_StickDiskRadVar=-1\nm_eGridType=2\n");
  EXPECT_EQ(gen.GetStickLen(), 0.1);
  EXPECT_EQ(gen.GetLayNumDots(), 6);
  EXPECT_EQ(gen.GetLayNumHoriz(), 6);
  EXPECT_EQ(gen.GetStickLenVar(), 0.5);
  EXPECT_EQ(gen.GetLayNumDisks(), 6);
  EXPECT_EQ(gen.GetStickAngleVar(), 0.5);
  EXPECT_EQ(gen.GetStickDiskRad(), 0.025050000000000003);
  EXPECT_EQ(gen.GetStickDiskRadVar(), 0.5);
  EXPECT_EQ(gen.GetLayNumVerti(), 6);
  EXPECT_EQ(gen.GetStickAngle(), 0.0);
  // The equals sign is there where one key begins another: a plain m_StickLen would also be found
  // in a line about m_StickLenVar.
  for (const char* key : {"m_StickLen=", "m_iLayNumDots", "m_iLayNumHoriz", "m_iLayNumVerti", "m_StickLenVar",
                          "m_iLayNumDisks", "m_StickAngle=", "m_StickAngleVar", "m_StickDiskRad=",
                          "m_StickDiskRadVar"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(gen.GetGridType(), CStickFlowersLay::kDiamond);
  // Drops what loading may have reported, so the last check covers the layout alone.
  Messages().Clear();
  LaidOut out;
  LayOutCounting(gen, out);
  // Type 2 is valid and is loaded, which doubles the points: 2 * 36 flowers of 13 primitives, 936
  // in all.
  EXPECT_EQ(out.form.GetNumPrims(), 2u * 6u * 6u * 13u);
  EXPECT_TRUE(Messages().Texts().empty());
}

// Ties the ranges of Randomize to those of the loader. Widening only the first would let a saved
// preset come back with defaults in place of its values.
TEST(StickFlowersLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CStickFlowersLay()); }

// A change in the order of draws or in the arithmetic can move this hash even when the hand-worked
// cases still pass. On failure the new value is printed in hex.
TEST(StickFlowersLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CStickFlowersLay());
  EXPECT_EQ(hash, 0x8eb6ec8a879a11e3u) << std::hex << hash;
}
