#include <gtest/gtest.h>

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/BioGrowthLay.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

using Lay = CAsBioGrowthLay;

namespace {

// One growth of two branches at a right angle, without variation, two
// forks deep.
Lay RightAngleFans() {
  Lay gen;
  gen.SetNumGrowths(1);
  gen.SetNumBranches(2);
  gen.SetMaxRecurse(2);
  gen.SetBranchingAngle(g_HalfPi);
  gen.SetLayAngularVar(0);
  gen.SetLayLengthVar(0);
  gen.SetLayLength(0.1);
  gen.SetLayPreferredAngle(g_HalfPi);
  return gen;
}


}  // namespace

TEST(BioGrowthLayout, RandomizeDrawsInOrder) {
  Lay gen;
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow,  // 10 degrees, 2, 2: sparse enough
                                  kRawHigh, kRawHigh, kRawLow, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 9u);
  EXPECT_EQ(gen.GetBranchingAngle(), g_BioGrowthMinAngle);
  EXPECT_EQ(gen.GetNumBranches(), 2);
  EXPECT_EQ(gen.GetMaxRecurse(), 2);
  EXPECT_EQ(gen.GetNumGrowths(), 15);  // 36 fans fit, held to 15
  EXPECT_EQ(gen.GetLayAngularVar(), 0.5);
  EXPECT_EQ(gen.GetLayLengthVar(), 0.0);
  EXPECT_EQ(gen.GetLayLength(), 0.13);  // shallow trees: 0.13 .. 0.25
  EXPECT_EQ(gen.GetLayPreferredAngle(), g_Pi);
}

TEST(BioGrowthLayout, RandomizeGivesUpOnBushyTreesAfterTwoHundredTries) {
  Lay gen;
  std::vector<int> raw = {kRawLow};
  for (int i = 0; i <= Lay::kMaxBushyTries; ++i) raw.insert(raw.end(), {kRawLow, kRawHigh, kRawHigh});
  raw.insert(raw.end(), {kRawLow, kRawLow, kRawLow, kRawLow, kRawLow});
  RandomTestHooks::QueueRawDraws(raw);
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), raw.size());
  EXPECT_EQ(gen.GetBranchingAngle(), Lay::kBranchingAngleRange.Mid());
  EXPECT_EQ(gen.GetNumBranches(), 2);
  EXPECT_EQ(gen.GetMaxRecurse(), 2);
  EXPECT_EQ(gen.GetNumGrowths(), 3);  // 7 fans of 50 degrees fit: 3 .. 7

  // Deep trees draw their length from the whole range.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawHigh, kRawLow, kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow});
  gen.Randomize();
  EXPECT_EQ(gen.GetMaxRecurse(), 5);
  EXPECT_EQ(gen.GetLayLength(), 0.01);
}

TEST(BioGrowthLayout, TooBushyByAngleBranchesAndDepth) {
  struct Case {
    double degrees;
    int branches, depth;
    bool bushy;
  };
  const Case cases[] = {{10, 3, 3, false}, {10, 4, 2, true},  {10, 2, 4, true},  {12, 4, 3, false},
                        {12, 2, 4, true},  {60, 4, 5, false}, {61, 4, 5, false}, {90, 4, 5, false}};
  for (const Case& c : cases) {
    Lay gen;
    gen.SetBranchingAngle(GenDegToRad(c.degrees));
    gen.SetNumBranches(c.branches);
    gen.SetMaxRecurse(c.depth);
    EXPECT_EQ(gen.IsTooBushy(), c.bushy) << c.degrees << " " << c.branches << " " << c.depth;
  }
}

TEST(BioGrowthLayout, FansAreRightAnglesAndDrawsFollowTheTree) {
  Lay gen = RightAngleFans();
  LaidOut tree;
  LayOutCounting(gen, tree);
  EXPECT_TRUE(tree.result);
  // The direction, then each fan's spread and its lines' lengths: 1 + 3 fans
  // of two lines at the first two depths, 4 at the last.
  EXPECT_EQ(tree.draws, 22u);
  ASSERT_EQ(tree.form.GetNumPrims(), 14u);
  const double d = 0.1 / std::sqrt(2.0);
  EXPECT_XY(LineAt(tree.form, 0).GetStart(), 0.0, 0.0);
  EXPECT_NEAR(LineAt(tree.form, 0).GetEnd().x, d, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 0).GetEnd().y, d, 1e-9);
  // Depth first: the first line's fans come before the second line, which
  // runs from the centre the other way.
  EXPECT_NEAR(LineAt(tree.form, 1).GetStart().x, d, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 1).GetEnd().x, d + 0.1, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 1).GetEnd().y, d, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 2).GetStart().x, d + 0.1, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 7).GetStart().x, 0.0, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 7).GetEnd().x, -d, 1e-9);
  EXPECT_NEAR(LineAt(tree.form, 7).GetEnd().y, d, 1e-9);

  // A line crossing one already in the form is left out with everything that
  // would grow from it; its length draw is still made.
  CTeskLay form;
  form.AddLineVec(CVec(0.05, 0.02, 0), CVec(0.02, 0.05, 0));
  RandomTestHooks::ResetDrawCount();
  EXPECT_TRUE(gen.LayOut(&form));
  EXPECT_EQ(RandomTestHooks::DrawCount(), 13u);
  EXPECT_EQ(form.GetNumPrims(), 8u);
}

TEST(BioGrowthLayout, StopFlagEndsEveryFanAfterItsFirstBranch) {
  Lay gen = RightAngleFans();
  g_bAbort = true;
  bool result = true;
  auto form = LayOutAlone(gen, nullptr, &result);
  g_bAbort = false;
  EXPECT_FALSE(result);
  EXPECT_EQ(form->GetNumPrims(), 3u);
}

TEST(BioGrowthLayout, DefaultsClampsPresetOrderAndGuards) {
  Lay gen;
  EXPECT_EQ(gen.GetNumGrowths(), 8);
  EXPECT_EQ(gen.GetNumBranches(), 3);
  EXPECT_EQ(gen.GetMaxRecurse(), 3);
  EXPECT_NEAR(gen.GetBranchingAngle(), 0.8726646259972224, 1e-15);
  EXPECT_EQ(gen.GetLayAngularVar(), 0.25);
  EXPECT_EQ(gen.GetLayLengthVar(), 0.25);
  EXPECT_EQ(gen.GetLayLength(), 0.13);
  EXPECT_EQ(gen.GetLayPreferredAngle(), 1.570796326795);
  gen.SetNumGrowths(16);
  gen.SetNumBranches(1);
  gen.SetMaxRecurse(6);
  gen.SetBranchingAngle(0);
  gen.SetLayLength(1);
  gen.SetLayPreferredAngle(g_Pi + 1);
  EXPECT_EQ(gen.GetNumGrowths(), 15);
  EXPECT_EQ(gen.GetNumBranches(), 2);
  EXPECT_EQ(gen.GetMaxRecurse(), 5);
  EXPECT_EQ(gen.GetBranchingAngle(), g_BioGrowthMinAngle);
  EXPECT_EQ(gen.GetLayLength(), 0.25);
  EXPECT_NEAR(gen.GetLayPreferredAngle(), 1 - g_Pi, 1e-12);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumGrowths", "m_iNumBranches", "m_iMaxRecurse", "m_BranchingAngle",
                                      "m_LayAngularVar", "m_LayLengthVar", "m_LayLength", "m_LayPreferredAngle"}));

  // Counts that would make the tree grow without bound are refused.
  Lay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_iNumGrowths=4294967295\nm_iNumBranches=40\nm_iMaxRecurse=30\nm_BranchingAngle=1e300\n"
              "m_LayAngularVar=2\nm_LayLengthVar=-1\nm_LayLength=1e300\n");
  EXPECT_EQ(loaded.GetNumGrowths(), 8);
  EXPECT_EQ(loaded.GetNumBranches(), 3);
  EXPECT_EQ(loaded.GetMaxRecurse(), 3);
  EXPECT_NEAR(loaded.GetBranchingAngle(), 0.8726646259972224, 1e-15);
  EXPECT_EQ(loaded.GetLayAngularVar(), 0.25);
  EXPECT_EQ(loaded.GetLayLengthVar(), 0.25);
  EXPECT_EQ(loaded.GetLayLength(), 0.13);
  EXPECT_EQ(loaded.GetLayPreferredAngle(), 0.0);  // missing key
  for (const char* key : {"m_iNumGrowths", "m_iNumBranches", "m_iMaxRecurse", "m_BranchingAngle", "m_LayAngularVar",
                          "m_LayLengthVar", "m_LayLength"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }

  // Just past the dialog's ranges is refused too, with one note each: a
  // single branch, a depth of 1 and a preferred angle past a half turn,
  // which no setter gives, as well.
  Lay near;
  const std::string nearLog = LoadPresetAndLog(
      near, "m_iNumGrowths=15\nm_iNumBranches=1\nm_iMaxRecurse=1\nm_BranchingAngle=1.6\n"
            "m_LayAngularVar=0.75\nm_LayLengthVar=1\nm_LayLength=0.3\nm_LayPreferredAngle=100\n");
  EXPECT_EQ(near.GetNumGrowths(), 15);
  EXPECT_EQ(near.GetNumBranches(), 3);
  EXPECT_EQ(near.GetMaxRecurse(), 3);
  EXPECT_NEAR(near.GetBranchingAngle(), 0.8726646259972224, 1e-15);
  EXPECT_EQ(near.GetLayAngularVar(), 0.25);
  EXPECT_EQ(near.GetLayLengthVar(), 0.25);
  EXPECT_EQ(near.GetLayLength(), 0.13);
  EXPECT_EQ(near.GetLayPreferredAngle(), g_HalfPi);
  for (const char* key : {"m_iNumBranches", "m_iMaxRecurse", "m_BranchingAngle", "m_LayAngularVar", "m_LayLengthVar",
                          "m_LayLength", "m_LayPreferredAngle"}) {
    EXPECT_NE(nearLog.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  EXPECT_EQ(PresetNotesIn(nearLog), 7u) << nearLog;
}

// Lines longer than the dialog gives cost the interpretations that draw
// along a line its whole length; so do fans narrower than it gives, whose
// lines lie on one another and are all kept.
TEST(BioGrowthLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      Lay(), {{"Flamed", {"m_LayLength=2.5"}},
              {"Graphic leaved", {"m_LayLength=25", "m_LayLengthVar=1"}},
              {"Warp Print", {"m_LayLength=25"}},
              {"Flamed", {"m_iNumGrowths=15", "m_iNumBranches=4", "m_iMaxRecurse=5", "m_BranchingAngle=0.01"}}});
}

TEST(BioGrowthLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(Lay()); }

TEST(BioGrowthLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(Lay());
  EXPECT_EQ(hash, 0x521fb43a87a3d3bbu) << std::hex << hash;
}
