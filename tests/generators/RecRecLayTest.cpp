#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/RecRecLay.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

namespace {

const VecList_t& Corners(const CTeskLay& form, unsigned i) {
  return static_cast<const CShape*>(form.GetShape(i))->GetPoints();
}

double Area(const VecList_t& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const CVec& a = p[i];
    const CVec& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

CRecRecLay Paving(double var, double minSize, double coverage) {
  CRecRecLay gen;
  gen.SetVar(var);
  gen.SetMinSize(minSize);
  gen.SetCoverage(coverage);
  return gen;
}

// The draws of the given number of cuts, each with the coin given.
std::vector<int> Cuts(int count, bool coin) {
  std::vector<int> raw;
  for (int i = 0; i < count; ++i) raw.insert(raw.end(), {kRawLow, kRawHigh, RawForCoin(coin)});
  return raw;
}

}  // namespace

TEST(CrazyPavingLayout, RandomizeDrawsInOrder) {
  CRecRecLay gen;
  RandomTestHooks::QueueRawDraws({kRawLow, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
  EXPECT_EQ(gen.GetVar(), 1.0);
  EXPECT_EQ(gen.GetMinSize(), 0.025);
  EXPECT_EQ(gen.GetCoverage(), 1.25);
}

TEST(CrazyPavingLayout, CutsFallWhereTheDrawsAndCoinSay) {
  struct Case {
    bool coin;
    CVec firstLo, firstHi;
    unsigned cuts;
  };
  // Variation 0: every cut in the middle. With every coin true each piece is
  // cut left to right (lower piece first) into strips 0.125 high; with every
  // coin false the left quarter is cut top to bottom (left piece first) into
  // strips 0.125 wide, while the pieces right of a cut start at their
  // top-left corner and are cut across.
  const Case cases[] = {{true, {-0.5, -0.5, 0}, {0.5, -0.375, 0}, 7},
                        {false, {-0.5, -0.5, 0}, {-0.375, 0.5, 0}, 19}};
  for (const Case& c : cases) {
    CRecRecLay gen = Paving(0.0, 0.25, 1.0);
    RandomTestHooks::QueueRawDraws(Cuts(static_cast<int>(c.cuts), c.coin));
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.draws, 3u * c.cuts);
    ASSERT_EQ(out.form.GetNumPrims(), c.cuts + 1u);
    const VecList_t& p = Corners(out.form, 0);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_XY(p[0], c.firstLo.x, c.firstLo.y);
    EXPECT_XY(p[2], c.firstHi.x, c.firstHi.y);
    EXPECT_DOUBLE_EQ(Area(Corners(out.form, 1)), 0.125);
  }
  // The piece right of the first cut of the left half starts at its top-left.
  CRecRecLay across = Paving(0.0, 0.25, 1.0);
  RandomTestHooks::QueueRawDraws(Cuts(19, false));
  LaidOut out;
  LayOutCounting(across, out);
  ASSERT_EQ(out.form.GetNumPrims(), 20u);
  EXPECT_XY(Corners(out.form, 2)[0], -0.25, 0.5);
  EXPECT_XY(Corners(out.form, 2)[2], 0.0, 0.375);
}

TEST(CrazyPavingLayout, ShortSidesStopCuttingAndCoverageScalesAboutTheCentre) {
  // A side exactly the minimum is cut again: strips 0.25 high are cut once
  // more, into eight strips 0.125 high. Each is grown by the coverage about
  // its own centre.
  CRecRecLay exact = Paving(0.0, 0.25, 1.25);
  RandomTestHooks::QueueRawDraws(Cuts(7, true));
  LaidOut strips;
  LayOutCounting(exact, strips);
  EXPECT_EQ(strips.draws, 21u);
  ASSERT_EQ(strips.form.GetNumPrims(), 8u);
  EXPECT_XY(Corners(strips.form, 0)[0], -0.625, -0.515625);
  EXPECT_XY(Corners(strips.form, 0)[2], 0.625, -0.359375);
  EXPECT_XY(Corners(strips.form, 7)[0], -0.625, 0.359375);
  EXPECT_XY(Corners(strips.form, 7)[2], 0.625, 0.515625);

  // Variation 1 with a cut at the corner: a piece with a side of 0 is added
  // at once; its partner is the whole square.
  CRecRecLay corner = Paving(1.0, 0.25, 1.0);
  SeedRandom(5);
  RandomTestHooks::QueueRawDraws({kRawLow, kRawHigh, kRawCoinTrue});
  LaidOut degenerate;
  LayOutCounting(corner, degenerate);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_DOUBLE_EQ(Area(Corners(degenerate.form, 0)), 0.0);
}

// Variation 1 lets a cut run from corner to corner: one piece is a line, the
// other the whole quadrilateral again. Such a run stops 64 cuts deep.
TEST(CrazyPavingLayout, CornerToCornerCutsStopAtTheDepthLimit) {
  CRecRecLay gen = Paving(1.0, 0.25, 1.0);
  std::vector<int> raw;
  for (int i = 0; i < 70; ++i) raw.insert(raw.end(), {kRawLow, kRawHigh, kRawCoinTrue});
  RandomTestHooks::QueueRawDraws(raw);
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(out.draws, 3u * CRecRecLay::kMaxDepth);
  ASSERT_EQ(out.form.GetNumPrims(), CRecRecLay::kMaxDepth + 1u);
  EXPECT_DOUBLE_EQ(Area(Corners(out.form, CRecRecLay::kMaxDepth)), 1.0);
}

TEST(CrazyPavingLayout, FullCoverageTilesTheSquareExactly) {
  for (int seed : {3, 11, 40}) {
    CRecRecLay gen;
    SeedRandom(static_cast<std::uint32_t>(seed));
    gen.Randomize();
    gen.SetCoverage(1.0);
    auto form = LayOutAlone(gen);
    double total = 0;
    for (unsigned i = 0; i < form->GetNumPrims(); ++i) total += Area(Corners(*form, i));
    EXPECT_NEAR(total, 1.0, 1e-9) << seed;
    EXPECT_GT(form->GetNumPrims(), 1u);
  }
}

TEST(CrazyPavingLayout, DefaultsClampsPresetOrderAndGuards) {
  CRecRecLay gen;
  EXPECT_EQ(gen.GetVar(), 0.5);
  EXPECT_EQ(gen.GetMinSize(), 0.1375);
  EXPECT_EQ(gen.GetCoverage(), 1.0);
  gen.SetVar(2);
  gen.SetMinSize(0);
  gen.SetCoverage(0.5);
  EXPECT_EQ(gen.GetVar(), 1.0);
  EXPECT_EQ(gen.GetMinSize(), 0.025);
  EXPECT_EQ(gen.GetCoverage(), 0.75);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)), (std::vector<std::string>{"m_Var", "m_MinSize", "m_Coverage"}));

  // A minimum size of 0 would cut without end: it is refused, with a log
  // line, like a variation outside 0..1 and a coverage past its range, and
  // the picture is finite.
  CRecRecLay loaded;
  std::string log = LoadPresetAndLog(loaded, "m_Var=5\nm_MinSize=0\nm_Coverage=1e300\n");
  EXPECT_EQ(loaded.GetVar(), 0.5);
  EXPECT_EQ(loaded.GetMinSize(), 0.1375);
  EXPECT_EQ(loaded.GetCoverage(), 1.0);
  for (const char* key : {"m_Var", "m_MinSize", "m_Coverage"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  SeedRandom(5);
  EXPECT_LT(LayOutAlone(loaded)->GetNumPrims(), 20000u);
  // A missing minimum size reads as 0 and is refused the same way.
  loaded.SetMinSize(0.2);
  log = LoadPresetAndLog(loaded, "m_Var=0.2\n");
  EXPECT_EQ(loaded.GetMinSize(), 0.1375);

  // The coverage and the minimum size are refused outside their ranges,
  // whose tops Randomize reaches, with one note each.
  struct Case {
    const char* minSize;
    const char* coverage;
    double loadedMinSize;
    double loadedCoverage;
    size_t notes;
  };
  const Case cases[] = {
      {"0.1", "-0.5", 0.1, 1.0, 1},     {"0.1", "1.26", 0.1, 1.0, 1},     {"0.1", "1.25", 0.1, 1.25, 0},
      {"0.1", "0.5", 0.1, 1.0, 1},      {"0.1", "0.75", 0.1, 0.75, 0},    {"0.02", "1.1", 0.1375, 1.1, 1},
      {"2.5", "1.1", 0.1375, 1.1, 1},   {"0.25", "1.1", 0.25, 1.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minSize << " " << c.coverage);
    CRecRecLay gen;
    const std::string notes =
        LoadPresetAndLog(gen, std::string("m_Var=0.5\nm_MinSize=") + c.minSize + "\nm_Coverage=" + c.coverage + "\n");
    EXPECT_EQ(gen.GetMinSize(), c.loadedMinSize);
    EXPECT_EQ(gen.GetCoverage(), c.loadedCoverage);
    EXPECT_EQ(PresetNotesIn(notes), c.notes) << notes;
  }
}

// Pieces grown far past the square cost the interpretations that draw along
// an outline its whole length; a minimum size of 0 read as the setter's
// minimum was the finest paving, dear for String Art.
TEST(CrazyPavingLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(CRecRecLay(), {{"Flamed", {"m_Coverage=125"}},
                                                          {"Floral", {"m_Coverage=1250"}},
                                                          {"Warp Print", {"m_Coverage=12.5"}},
                                                          {"String Art", {"m_MinSize=0"}}});
}

TEST(CrazyPavingLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CRecRecLay()); }

TEST(CrazyPavingLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CRecRecLay());
  EXPECT_EQ(hash, 0xf3b6fa074a1fb7b4u) << std::hex << hash;
}
