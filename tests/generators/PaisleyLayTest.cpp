#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/PaisleyLay.h"
#include "model/FormHash.h"
#include "render/Shape.h"

namespace {

CAsPaisleyLay SmallLattice(double variability) {
  CAsPaisleyLay gen;
  gen.SetNumHDrops(1);
  gen.SetNumVDrops(1);
  gen.SetLayVariability(variability);
  return gen;
}

}  // namespace

TEST(PaisleyLayout, RandomizeDrawsInOrder) {
  struct Case {
    int rawCoin;
    unsigned draws;
    int vDrops;
  };
  // The vertical count is drawn only when the coin comes up; else it copies
  // the horizontal one.
  const Case cases[] = {{kRawCoinTrue, 8u, 2}, {kRawCoinFalse, 7u, 5}};
  for (const Case& c : cases) {
    CAsPaisleyLay gen;
    RandomTestHooks::QueueRawDraws(
        {kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh, RawForInt(1, 6, 5), c.rawCoin, RawForInt(1, 6, 2)});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(gen.GetLayStartWidth(), 0.01);
    EXPECT_EQ(gen.GetLayEndWidth(), 0.35);
    EXPECT_EQ(gen.GetLayLength(), 0.05);
    EXPECT_EQ(gen.GetLayVariability(), 0.45);
    EXPECT_EQ(gen.GetNumHDrops(), 5);
    EXPECT_EQ(gen.GetNumVDrops(), c.vDrops);
  }
}

TEST(PaisleyLayout, ADropIsFourArcsClockwiseFromItsTop) {
  // The defaults: top radius 0.04, bottom radius 0.09 and a length above
  // their sum, which is cut to 0.143.
  CAsPaisleyLay gen = SmallLattice(0.0);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // A 1 x 1 chequer has two cells of two draws; no draws per drop.
  EXPECT_EQ(out.draws, 4u);
  ASSERT_EQ(PrimKinds(out.form), "SS");
  const CShape& drop = ShapeAt(out.form, 0);
  ASSERT_EQ(drop.GetNumPoints(), 237u);
  EXPECT_FALSE(drop.IsAntiClockwise());
  const CVec at = drop.GetPointAtIndex(59) - CVec(0.0, 0.143 / 2, 0.0);  // the lattice point
  EXPECT_NEAR(at.x, -0.25, 1e-12);
  EXPECT_NEAR(at.y, 0.25, 1e-12);
  // The top of the top circle, its bottom (the waist's top), the waist's
  // bottom (the bottom circle's top), the bottom circle's bottom, and back
  // to the top round the large circle.
  const struct {
    unsigned index;
    double dy;
  } marks[] = {{0, 0.143 / 2 + 0.08}, {59, 0.143 / 2}, {118, -0.143 / 2}, {177, -(0.143 / 2 + 0.18)},
               {236, 0.143 / 2 + 0.08}};
  for (const auto& mark : marks) {
    EXPECT_NEAR(drop.GetPointAtIndex(mark.index).x, at.x, 1e-12) << mark.index;
    EXPECT_NEAR(drop.GetPointAtIndex(mark.index).y, at.y + mark.dy, 1e-12) << mark.index;
  }
  // The waist bends in to the left by half the length, the back bulges out
  // by the large radius (0.143 + 0.26) / 2.
  EXPECT_NEAR(drop.GetPointAtIndex(59 + 29).x, at.x - 0.143 / 2, 1e-4);
  EXPECT_NEAR(drop.GetPointAtIndex(177 + 30).x, at.x - (0.143 + 0.26) / 2, 1e-4);

  // A length no larger than the two radii stays as it is.
  gen.SetLayStartWidth(0.15);
  gen.SetLayEndWidth(0.35);
  gen.SetLayLength(0.05);
  const auto keptForm = LayOutAlone(gen);
  const CShape& kept = ShapeAt(*keptForm, 0);
  EXPECT_NEAR(kept.GetPointAtIndex(59).y - kept.GetPointAtIndex(118).y, 0.05, 1e-12);
}

TEST(PaisleyLayout, VariabilityStretchesEachDropAboutTheOrigin) {
  CAsPaisleyLay gen = SmallLattice(0.45);
  // The four jitter draws of the lattice, then per drop the x and y stretch.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh, kRawHigh, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(out.draws, 4u + 2u * 2u);
  ASSERT_EQ(out.form.GetNumPrims(), 2u);
  struct Stretch {
    double sx, sy;
  };
  const Stretch stretches[] = {{1 - 0.225, 1 + 0.225}, {1 + 0.225, 1 - 0.225}};
  for (unsigned i = 0; i < 2; ++i) {
    const CShape& drop = ShapeAt(out.form, i);
    CVec lo;
    CVec hi;
    drop.GetExtents(lo, hi);
    // Height 2 R, width R + the bottom radius, each stretched.
    EXPECT_NEAR(hi.y - lo.y, stretches[i].sy * 0.403, 1e-12) << i;
    EXPECT_NEAR(hi.x - lo.x, stretches[i].sx * (0.2015 + 0.09), 3e-4) << i;  // arcs miss their extremes a little
    // Scaled about the origin: the drop moves with the stretch.
    const CVec top = drop.GetPointAtIndex(0);
    const CVec bottom = drop.GetPointAtIndex(177);
    EXPECT_NEAR(top.x / bottom.x, 1.0, 1e-12) << i;
  }
}

TEST(PaisleyLayout, AStopEndsTheLayoutWithFalse) {
  CAsPaisleyLay gen;
  g_bAbort = true;
  bool ok = true;
  auto form = LayOutAlone(gen, nullptr, &ok);
  g_bAbort = false;
  EXPECT_FALSE(ok);
  EXPECT_EQ(form->GetNumPrims(), 0u);
  EXPECT_TRUE(LayOutAlone(gen, nullptr, &ok)->GetNumPrims() == 18u && ok);
}

TEST(PaisleyLayout, DefaultsSettersKeywordsAndPresetKeys) {
  CAsPaisleyLay gen;
  EXPECT_EQ(gen.GetLayStartWidth(), 0.08);
  EXPECT_EQ(gen.GetLayVariability(), 0.225);
  EXPECT_EQ(gen.GetLayEndWidth(), 0.18);
  EXPECT_EQ(gen.GetLayLength(), 0.19999999999999998);
  EXPECT_EQ(gen.GetNumHDrops(), 3);
  EXPECT_EQ(gen.GetNumVDrops(), 3);
  gen.SetLayStartWidth(0.005);
  gen.SetLayVariability(0.5);
  gen.SetLayEndWidth(0.4);
  gen.SetLayLength(0.0);
  gen.SetNumHDrops(7);
  gen.SetNumVDrops(0);
  EXPECT_EQ(gen.GetLayStartWidth(), 0.01);
  EXPECT_EQ(gen.GetLayVariability(), 0.45);
  EXPECT_EQ(gen.GetLayEndWidth(), 0.35);
  EXPECT_EQ(gen.GetLayLength(), 0.05);
  EXPECT_EQ(gen.GetNumHDrops(), 6);
  EXPECT_EQ(gen.GetNumVDrops(), 1);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "paisley , traditional , indian , vase , teardrop , pine , cashmere shawl");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_LayStartWidth", "m_LayVariability", "m_LayEndWidth", "m_LayLength",
                                      "m_iNumHDrops", "m_iNumVDrops"}));

  CAsPaisleyLay loaded;
  const std::string log = LoadPresetAndLog(loaded,
                                           "m_LayStartWidth=1e300\nm_LayVariability=-1e300\nm_LayEndWidth=0.5\n"
                                           "m_LayLength=0\nm_iNumHDrops=4294967295\nm_iNumVDrops=20\n");
  EXPECT_EQ(loaded.GetLayStartWidth(), 0.08);
  EXPECT_EQ(loaded.GetLayVariability(), 0.225);
  EXPECT_EQ(loaded.GetLayEndWidth(), 0.18);
  EXPECT_EQ(loaded.GetNumHDrops(), 3);
  EXPECT_EQ(loaded.GetNumVDrops(), 3);
  // A length below the settings is refused too.
  EXPECT_EQ(loaded.GetLayLength(), 0.19999999999999998);
  for (const char* key : {"m_LayStartWidth", "m_LayVariability", "m_LayEndWidth",
                          "m_LayLength=0 taken as 0.2", "m_iNumHDrops", "m_iNumVDrops"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(LayOutAlone(loaded)->GetNumPrims(), 2u * 3u * 3u);
}

// Drops larger, or more, than the dialog gives cost the interpretations that
// draw along an outline its whole length.
TEST(PaisleyLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CAsPaisleyLay(), {{"Flamed", {"m_LayStartWidth=1.5", "m_LayEndWidth=3.5", "m_LayLength=3.5"}},
                        {"Floral", {"m_iNumHDrops=60", "m_iNumVDrops=60"}},
                        {"Warp Print", {"m_LayEndWidth=35", "m_LayVariability=4.5"}}});
}

TEST(PaisleyLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsPaisleyLay()); }

TEST(PaisleyLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsPaisleyLay());
  EXPECT_EQ(hash, 0xb98ca61a8c0af626u) << std::hex << hash;
}
