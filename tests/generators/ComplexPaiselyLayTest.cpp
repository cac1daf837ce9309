#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/ComplexPaiselyLay.h"
#include "model/FormHash.h"

namespace {

// The raw draw for which GenRandInt (0, 100) gives v.
int RawPercent(int v) { return RawForInt(0, 100, v); }

CTearDropData Nothing() { return CTearDropData{}; }

CComplexPaiselyLay Grids(int bigX, int bigY, int smallX, int smallY) {
  CComplexPaiselyLay gen;
  gen.SetBigXObjects(bigX);
  gen.SetBigYObjects(bigY);
  gen.SetSmallXObjects(smallX);
  gen.SetSmallYObjects(smallY);
  return gen;
}

}  // namespace

TEST(ComplexPaiselyLayout, RandomizeDrawsInOrderAndIncludesItsTrialLayout) {
  CComplexPaiselyLay gen;
  // Big counts drawn (1 x 1), small ones fixed (4 x 4), ten doubles, four big
  // flags, the small feature; then the trial layout: one big drop and eight
  // small ones, each a size draw and the three of its centre line.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawCoinFalse, RawForInt(0, 4, 1), RawForInt(0, 4, 1), kRawCoinTrue,
                                  kRawCoinFalse, kRawLow, kRawHigh, kRawHigh, kRawHigh, kRawLow, kRawHigh, kRawHigh,
                                  kRawLow, kRawHigh, kRawLow, RawPercent(26), RawPercent(25), RawPercent(100),
                                  RawPercent(0), RawForInt(1, 5, 4)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 21u + 9u * 4u);
  EXPECT_EQ(gen.GetBigXObjects(), 1);
  EXPECT_EQ(gen.GetBigYObjects(), 1);
  EXPECT_EQ(gen.GetSmallXObjects(), 4);
  EXPECT_EQ(gen.GetSmallYObjects(), 4);
  EXPECT_EQ(gen.GetBigSize(), 0.1);
  EXPECT_EQ(gen.GetSmallSize(), 0.35);
  EXPECT_EQ(gen.GetBigSizeVar(), 0.25);
  EXPECT_EQ(gen.GetSmallSizeVar(), 0.25);  // up to the big variation just drawn
  EXPECT_EQ(gen.GetBigAngle(), -180.0);
  EXPECT_EQ(gen.GetSmallAngle(), 180.0);
  EXPECT_EQ(gen.GetBigAngleVar(), 0.25);
  EXPECT_EQ(gen.GetSmallAngleVar(), 0.0);
  EXPECT_EQ(gen.GetBigPosVar(), 0.0875);
  EXPECT_EQ(gen.GetSmallPosVar(), 0.0);
  const CTearDropData big = gen.GetBigTearDropData();
  EXPECT_TRUE(big.bShapeOutlined);
  EXPECT_FALSE(big.bCenterLined);
  EXPECT_TRUE(big.bCenterDotted);
  EXPECT_FALSE(big.bOutlineDotted);
  EXPECT_EQ(big.eRibsType, RT_UPWARD_RIBS);
  CTearDropData small;
  small.bCenterDotted = true;
  EXPECT_EQ(gen.GetSmallTearDropData(), small);
}

TEST(ComplexPaiselyLayout, RandomizeDrawsTheCountsAgainWhileBothGridsAreEmpty) {
  CTearDropData ribbed;
  ribbed.eRibsType = RT_HORIZONTAL_RIBS;
  CTearDropData outlined;
  outlined.bShapeOutlined = true;
  CComplexPaiselyLay gen;
  // 0 x 3 big and 5 x 0 small drops: drawn again, as 6 x 3 and 2 x 2.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawCoinFalse, RawForInt(0, 4, 0), RawForInt(0, 4, 3), kRawCoinFalse,
                                  RawForInt(0, 12, 5), RawForInt(0, 12, 0), kRawCoinTrue, kRawCoinFalse,
                                  kRawCoinTrue, kRawCoinTrue, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow,
                                  kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow,
                                  RawForInt(1, 5, 1)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(gen.GetBigXObjects(), 6);
  EXPECT_EQ(gen.GetBigYObjects(), 3);
  EXPECT_EQ(gen.GetSmallXObjects(), 2);
  EXPECT_EQ(gen.GetSmallYObjects(), 2);
  EXPECT_EQ(gen.GetSmallTearDropData(), ribbed);
  EXPECT_EQ(gen.GetBigTearDropData().eRibsType, RT_UPWARD_RIBS);
  EXPECT_FALSE(gen.GetBigTearDropData().bShapeOutlined);
  // Nine of the eighteen big tiles are even, two of the four small ones.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 26u + (9u + 2u) * 4u);
  // The feature draw chooses what the small drops show.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawCoinTrue, kRawCoinTrue, kRawCoinTrue, kRawCoinTrue, kRawLow, kRawLow,
                                  kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow,
                                  kRawLow, kRawLow, kRawLow, RawForInt(1, 5, 2)});
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(gen.GetSmallTearDropData(), outlined);
}

TEST(ComplexPaiselyLayout, DefaultsLayBigAndSmallDropsOnTheEvenTiles) {
  CComplexPaiselyLay gen;
  SeedRandom(5);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // Two big drops and eighteen small ones, four draws each.
  EXPECT_EQ(out.draws, (2u + 18u) * 4u);
  // The big drops come first, as they are alone; each shows everything,
  // starting with the centre dot, two outline dots and two upward ribs.
  CComplexPaiselyLay bigOnly = Grids(2, 2, 0, 0);
  SeedRandom(5);
  LaidOut bigs;
  LayOutCounting(bigOnly, bigs);
  EXPECT_EQ(bigs.draws, 2u * 4u);
  const std::string kinds = PrimKinds(out.form);
  const std::string bigKinds = PrimKinds(bigs.form);
  EXPECT_EQ(kinds.substr(0, bigKinds.size()), bigKinds);
  EXPECT_EQ(FormText(out.form).substr(0, FormText(bigs.form).size()), FormText(bigs.form));
  EXPECT_EQ(bigKinds.substr(0, 10), "PPPLLPPPLL");
  EXPECT_EQ(std::count(bigKinds.begin(), bigKinds.end(), 'S'), 2);
  // The small drops show horizontal ribs only.
  EXPECT_EQ(kinds.find_first_not_of('L', bigKinds.size()), std::string::npos);
  EXPECT_GT(kinds.size(), bigKinds.size() + 18u * 10u);

  // Each big drop is fitted into a box of side 0.525 about its tile centre,
  // the first on tile (0, 0) around (-0.25, -0.25); the fit scales about the
  // origin, so a drop whose centre is off the origin lands a little aside.
  CTeskLay first;
  // The first drop ends with its centre line; the second begins with a dot.
  const auto perDrop = static_cast<unsigned>(bigKinds.find('P', bigKinds.find('S')));
  for (unsigned i = 0; i < perDrop; ++i) first.AddPrimitive(*bigs.form.GetShape(i));
  CVec lo;
  CVec hi;
  first.GetExtents(lo, hi);
  EXPECT_NEAR(std::max(hi.x - lo.x, hi.y - lo.y), 0.525, 1e-9);
  EXPECT_NEAR((lo.x + hi.x) / 2, -0.25, 0.15);
  EXPECT_NEAR((lo.y + hi.y) / 2, -0.25, 0.15);
}

TEST(ComplexPaiselyLayout, EmptyGridsAndDropsThatShowNothing) {
  // All counts 0: nothing, no draws, and success.
  CComplexPaiselyLay none = Grids(0, 0, 0, 0);
  LaidOut out;
  LayOutCounting(none, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
  EXPECT_EQ(out.draws, 0u);
  // One count of 0 leaves that grid out.
  CComplexPaiselyLay half = Grids(4, 0, 0, 3);
  half.SetSmallTearDropData(Nothing());
  LaidOut halfOut;
  LayOutCounting(half, halfOut);
  EXPECT_EQ(halfOut.form.GetNumPrims(), 0u);
  EXPECT_EQ(halfOut.draws, 0u);
  // Small drops that show nothing still make their four draws.
  CComplexPaiselyLay blank = Grids(0, 0, 2, 2);
  blank.SetSmallTearDropData(Nothing());
  LaidOut blankOut;
  LayOutCounting(blank, blankOut);
  EXPECT_EQ(blankOut.form.GetNumPrims(), 0u);
  EXPECT_EQ(blankOut.draws, 2u * 4u);
}

TEST(ComplexPaiselyLayout, DefaultsSettersAndKeywords) {
  CComplexPaiselyLay gen;
  EXPECT_EQ(gen.GetBigXObjects(), 2);
  EXPECT_EQ(gen.GetBigYObjects(), 2);
  EXPECT_EQ(gen.GetSmallXObjects(), 6);
  EXPECT_EQ(gen.GetSmallYObjects(), 6);
  EXPECT_EQ(gen.GetBigSize(), 0.525);
  EXPECT_EQ(gen.GetSmallSize(), 0.19);
  EXPECT_EQ(gen.GetBigSizeVar(), 0.0);
  EXPECT_EQ(gen.GetSmallSizeVar(), 0.0);
  EXPECT_EQ(gen.GetBigAngle(), 0.0);
  EXPECT_EQ(gen.GetSmallAngle(), 0.0);
  EXPECT_EQ(gen.GetBigAngleVar(), 0.5);
  EXPECT_EQ(gen.GetSmallAngleVar(), 0.5);
  EXPECT_EQ(gen.GetBigPosVar(), 0.0);
  EXPECT_EQ(gen.GetSmallPosVar(), 0.0);
  const CTearDropData big = gen.GetBigTearDropData();
  EXPECT_EQ(big.eRibsType, RT_UPWARD_RIBS);
  EXPECT_TRUE(big.bShapeOutlined && big.bCenterLined && big.bCenterDotted && big.bOutlineDotted);
  CTearDropData small;
  small.eRibsType = RT_HORIZONTAL_RIBS;
  EXPECT_EQ(gen.GetSmallTearDropData(), small);

  gen.SetBigXObjects(5);
  gen.SetBigYObjects(-1);
  gen.SetSmallXObjects(13);
  gen.SetSmallYObjects(0);
  gen.SetBigSize(1.0);
  gen.SetSmallSize(0.0);
  gen.SetBigSizeVar(2.0);
  gen.SetSmallSizeVar(-1.0);
  gen.SetBigAngle(-200.0);
  gen.SetSmallAngle(200.0);
  gen.SetBigAngleVar(1.5);
  gen.SetSmallAngleVar(-0.5);
  gen.SetBigPosVar(0.4);
  gen.SetSmallPosVar(-0.1);
  EXPECT_EQ(gen.GetBigXObjects(), 4);
  EXPECT_EQ(gen.GetBigYObjects(), 0);
  EXPECT_EQ(gen.GetSmallXObjects(), 12);
  EXPECT_EQ(gen.GetSmallYObjects(), 0);
  EXPECT_EQ(gen.GetBigSize(), 0.95);
  EXPECT_EQ(gen.GetSmallSize(), 0.03);
  EXPECT_EQ(gen.GetBigSizeVar(), 1.0);
  EXPECT_EQ(gen.GetSmallSizeVar(), 0.0);
  EXPECT_EQ(gen.GetBigAngle(), -180.0);
  EXPECT_EQ(gen.GetSmallAngle(), 180.0);
  EXPECT_EQ(gen.GetBigAngleVar(), 1.0);
  EXPECT_EQ(gen.GetSmallAngleVar(), 0.0);
  EXPECT_EQ(gen.GetBigPosVar(), 0.35);
  EXPECT_EQ(gen.GetSmallPosVar(), 0.0);
  // The drop records are edited as a whole; the other one stays.
  CTearDropData edited = gen.GetBigTearDropData();
  edited.bShapeOutlined = false;
  gen.SetBigTearDropData(edited);
  EXPECT_FALSE(gen.GetBigTearDropData().bShapeOutlined);
  EXPECT_EQ(gen.GetSmallTearDropData(), small);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " Paisley, traditional, teardrop, cone ");
}

TEST(ComplexPaiselyLayout, PresetKeepsBothDropRecordsUnderTheirPrefixes) {
  CComplexPaiselyLay gen;
  CTearDropData big;
  big.eRibsType = RT_DOWNWARD_RIBS;
  big.bCenterLined = true;
  CTearDropData small;
  small.bOutlineDotted = true;
  gen.SetBigTearDropData(big);
  gen.SetSmallTearDropData(small);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetKeysOf(text),
            (std::vector<std::string>{
                "m_iBigXObjects", "m_iBigYObjects", "m_iSmallXObjects", "m_iSmallYObjects", "m_BigSize",
                "m_SmallSize", "m_BigSizeVar", "m_SmallSizeVar", "m_BigAngle", "m_SmallAngle", "m_BigAngleVar",
                "m_SmallAngleVar", "m_BigPosVar", "m_SmallPosVar", "m_BigTearDropData__bShapeOutlined",
                "m_BigTearDropData__bCenterLined", "m_BigTearDropData__bCenterDotted",
                "m_BigTearDropData__bOutlineDotted", "m_BigTearDropData__eRibsType",
                "m_SmallTearDropData__bShapeOutlined", "m_SmallTearDropData__bCenterLined",
                "m_SmallTearDropData__bCenterDotted", "m_SmallTearDropData__bOutlineDotted",
                "m_SmallTearDropData__eRibsType"}));
  CComplexPaiselyLay loaded;
  EXPECT_EQ(LoadPresetAndLog(loaded, text).find("Preset value"), std::string::npos);
  EXPECT_EQ(loaded.GetBigTearDropData(), big);
  EXPECT_EQ(loaded.GetSmallTearDropData(), small);
  EXPECT_EQ(PresetTextOf(loaded), text);
}

TEST(ComplexPaiselyLayout, AbsurdPresetValuesAreRefused) {
  CComplexPaiselyLay gen;
  const std::string log = LoadPresetAndLog(
      gen,
      "m_iBigXObjects=4294967295\nm_iBigYObjects=5\nm_iSmallXObjects=13\nm_iSmallYObjects=1\nm_BigSize=0.96\n"
      "m_SmallSize=-2\nm_BigSizeVar=1.5\nm_SmallSizeVar=-1\nm_BigAngle=1e300\nm_SmallAngle=500\n"
      "m_BigAngleVar=1e300\nm_SmallAngleVar=2\nm_BigPosVar=-1e300\nm_SmallPosVar=1\n"
      "m_SmallTearDropData__eRibsType=-1\n");
  EXPECT_EQ(gen.GetBigXObjects(), 2);
  EXPECT_EQ(gen.GetBigYObjects(), 2);
  EXPECT_EQ(gen.GetSmallXObjects(), 6);
  EXPECT_EQ(gen.GetBigSize(), 0.525);
  EXPECT_EQ(gen.GetSmallSize(), 0.19);
  EXPECT_EQ(gen.GetBigSizeVar(), 0.0);
  EXPECT_EQ(gen.GetSmallSizeVar(), 0.0);
  EXPECT_EQ(gen.GetBigAngle(), 0.0);
  EXPECT_EQ(gen.GetBigAngleVar(), 0.5);
  EXPECT_EQ(gen.GetBigPosVar(), 0.0);
  for (const char* key : {"m_iBigXObjects", "m_iBigYObjects", "m_iSmallXObjects", "m_BigSize=", "m_SmallSize=",
                          "m_BigSizeVar", "m_SmallSizeVar", "m_BigAngle=", "m_BigAngleVar", "m_BigPosVar"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // The small drops' angle and variations beyond the settings are refused
  // like the big ones'.
  EXPECT_EQ(gen.GetSmallAngle(), 0.0);
  EXPECT_EQ(gen.GetSmallAngleVar(), 0.5);
  EXPECT_EQ(gen.GetSmallPosVar(), 0.0);
  for (const char* key :
       {"m_SmallAngle=500 taken as 0", "m_SmallAngleVar=2 taken as 0.5", "m_SmallPosVar=1 taken as 0"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  // A ribs type that no choice gives reads as the grid's first one; the
  // missing flags read as false.
  EXPECT_EQ(gen.GetSmallTearDropData().eRibsType, RT_HORIZONTAL_RIBS);
  EXPECT_NE(log.find("Preset value m_SmallTearDropData__eRibsType=-1 taken as 1"), std::string::npos) << log;
  Messages().Clear();
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, (2u + 3u) * 4u);
  EXPECT_GT(out.form.GetNumPrims(), 0u);
  EXPECT_TRUE(Messages().Texts().empty());

  // The six big columns Randomize gives, and sizes at the tops of their
  // ranges, load as they stand.
  CComplexPaiselyLay wide;
  EXPECT_EQ(LoadPresetAndLog(wide, "m_iBigXObjects=6\nm_iBigYObjects=3\nm_iSmallXObjects=12\nm_BigSize=0.95\n"
                                   "m_SmallSize=0.35\n")
                .find("Preset value"),
            std::string::npos);
  EXPECT_EQ(wide.GetBigXObjects(), 6);
  EXPECT_EQ(wide.GetSmallXObjects(), 12);
  EXPECT_EQ(wide.GetBigSize(), 0.95);
  EXPECT_EQ(wide.GetSmallSize(), 0.35);
}

// Larger grids, or larger drops, than the dialog and Randomize give cost
// the interpretations that draw along an outline its whole length.
TEST(ComplexPaiselyLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CComplexPaiselyLay(), {{"Flamed", {"m_BigSize=95"}},
                             {"Floral", {"m_iBigXObjects=24", "m_iBigYObjects=24"}},
                             {"Warp Print", {"m_SmallSize=-3.5"}}});
}

TEST(ComplexPaiselyLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CComplexPaiselyLay());
}

TEST(ComplexPaiselyLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CComplexPaiselyLay());
  EXPECT_EQ(hash, 0x36f4dbbe3f63fd5u) << std::hex << hash;
}
