/*
 * Checks a layout that places spirals on a lattice and builds each from a chain of straight lines
 * running outward from its centre. Queued raw draws fix the random choices, so the tests can
 * follow settings through Randomize and the layout to exact line ends and draw counts. The lattice
 * takes its draws first, then each spiral takes a coin if its direction is random, and a
 * variation. Setters clamp what they are given, whereas numbers out of range in a preset are
 * replaced by defaults; the tests cover both, and pin the forms of fixed seeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/SpiralsLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

namespace {
// One spiral at the centre of the square, no jitter, four segments of a
// quarter turn each (at factor 1).
CAsSpiralsLay OneSpiral(ClockDir dir) {
  CAsSpiralsLay gen;
  gen.SetNumHSpirals(1);
  gen.SetNumVSpirals(1);
  // The setting is one more than the number of lines: 5 gives four lines, as 8 gives seven and the
  // default 11 gives ten.
  gen.SetNumSegments(5);
  gen.SetTurns(1.0);
  gen.SetRadius(0.2);
  gen.SetLayVariability(0.0);
  gen.SetSpiralDir(dir);
  return gen;
}
}  // namespace

TEST(SpiralsLayout, RandomizeDrawsInOrderAndMakesGridZeroForTheChequer) {
  CAsSpiralsLay gen;
  // Nine draws for eight settings: the first reaches none of them. The vertical count is drawn
  // from 1 to 4, although its setter takes 5.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, RawForInt(1, 4, 4), RawForInt(8, 20, 8), kRawHigh, kRawLow,
                                  kRawHigh, RawForInt(0, 2, 2), RawForCoin(false)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 9u);
  EXPECT_EQ(gen.GetNumHSpirals(), 1);
  EXPECT_EQ(gen.GetNumVSpirals(), 4);
  EXPECT_EQ(gen.GetNumSegments(), 8);
  EXPECT_EQ(gen.GetLayVariability(), 0.25);
  EXPECT_EQ(gen.GetRadius(), 0.05);
  EXPECT_EQ(gen.GetTurns(), 4.0);
  EXPECT_EQ(gen.GetSpiralDir(), CD_RANDOM);
  EXPECT_EQ(gen.GetGridType(), 0);

  // Grid 0 lays out the chequer, as grid 2 does.
  CAsSpiralsLay diamond = gen;
  diamond.SetGridType(CAsSpiralsLay::kDiamond);
  LaidOut zero;
  LaidOut two;
  // Both layouts start from the same seed, so the two forms can differ only through the grid type.
  SeedRandom(5);
  LayOutCounting(gen, zero);
  SeedRandom(5);
  LayOutCounting(diamond, two);
  // The chequer holds two spirals per cell of the grid: 2 x 1 x 4 = 8 spirals of seven lines each.
  EXPECT_EQ(zero.form.GetNumPrims(), 2u * 4u * 7u);
  EXPECT_EQ(FormText(zero.form), FormText(two.form));
}

TEST(SpiralsLayout, DefaultsThreeByThreeClockwiseSpiralsWithTheirDraws) {
  CAsSpiralsLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // The lattice's 3 + 2 x 9 draws, then one variation per spiral.
  EXPECT_EQ(out.draws, 21u + 9u);
  EXPECT_EQ(out.form.GetNumPrims(), 9u * 10u);
  // Each spiral is one chain that ends at the spiral's radius.
  const auto* first = static_cast<const CGLine*>(out.form.GetShape(0));
  const auto* last = static_cast<const CGLine*>(out.form.GetShape(9));
  EXPECT_XY(static_cast<const CGLine*>(out.form.GetShape(1))->GetStart(), first->GetEnd().x, first->GetEnd().y);
  // Spirals are laid from the inside out, so the first line starts at the centre. The last one
  // ends exactly at the radius even though the default variability is not 0.
  const CVec centre = first->GetStart();
  EXPECT_NEAR(std::hypot(last->GetEnd().x - centre.x, last->GetEnd().y - centre.y), gen.GetRadius(), 1e-12);
}

TEST(SpiralsLayout, DirectionsAndTheRandomDirectionCoin) {
  struct Case {
    ClockDir dir;
    std::vector<int> raws;  // after the lattice's three draws
    double ySign;           // of the first segment's end: a quarter turn
  };
  // A fixed direction takes no coin, so a single variation draw follows the lattice's. CD_RANDOM
  // takes the coin first, true meaning anticlockwise, and a value such as 9 is treated like
  // CD_RANDOM.
  const Case cases[] = {
      {CD_CLOCKWISE, {16384}, -1},
      {CD_ANTI_CLOCKWISE, {16384}, 1},
      {CD_RANDOM, {RawForCoin(true), 16384}, 1},
      {CD_RANDOM, {RawForCoin(false), 16384}, -1},
      {static_cast<ClockDir>(9), {RawForCoin(false), 16384}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    CAsSpiralsLay gen = OneSpiral(c.dir);
    // A lattice of one spiral takes one draw for its column and two for its point.
    std::vector<int> raws = {16384, 16384, 16384};
    raws.insert(raws.end(), c.raws.begin(), c.raws.end());
    RandomTestHooks::QueueRawDraws(raws);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_EQ(out.draws, raws.size());
    ASSERT_EQ(out.form.GetNumPrims(), 4u);
    const auto* first = static_cast<const CGLine*>(out.form.GetShape(0));
    EXPECT_XY(first->GetStart(), 0.0, 0.0);
    EXPECT_NEAR(first->GetEnd().x, 0.0, 1e-12);
    // After one of four quarter turns the spiral is a quarter of the way out: 0.2 / 4 = 0.05,
    // straight up or down depending on the direction.
    EXPECT_DOUBLE_EQ(first->GetEnd().y, c.ySign * 0.05);
    const auto* last = static_cast<const CGLine*>(out.form.GetShape(3));
    EXPECT_DOUBLE_EQ(last->GetEnd().x, 0.2);  // a whole turn out to the radius
  }
}

// One segment, which the dialog never gives, would lay out no line: it reads
// as the default, with a note, and the spiral is drawn.
TEST(SpiralsLayout, OneSegmentFromAPresetReadsAsTheDefault) {
  CAsSpiralsLay gen;
  std::string text = PresetTextOf(OneSpiral(CD_RANDOM));
  // 16 is the length of the replaced text. If the key were not found, replace would throw and the
  // test would fail.
  text.replace(text.find("m_iNumSegments=5"), 16, "m_iNumSegments=1");
  const std::string log = LoadPresetAndLog(gen, text);
  const std::string note =
      "Preset value m_iNumSegments=1 taken as " + std::to_string(CAsSpiralsLay::kNumSegmentsParam.init) + "\n";
  EXPECT_NE(log.find(note), std::string::npos) << log;
  EXPECT_EQ(gen.GetNumSegments(), CAsSpiralsLay::kNumSegmentsParam.init);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_GT(out.form.GetNumPrims(), 0u);
}

TEST(SpiralsLayout, SettersGridTypeAndAbsurdPresetValues) {
  CAsSpiralsLay gen;
  gen.SetNumHSpirals(0);
  gen.SetNumVSpirals(6);
  gen.SetNumSegments(1);
  gen.SetLayVariability(0.6);
  gen.SetRadius(0.4);
  gen.SetTurns(0.1);
  EXPECT_EQ(gen.GetNumHSpirals(), 1);
  EXPECT_EQ(gen.GetNumVSpirals(), 5);
  EXPECT_EQ(gen.GetNumSegments(), 2);
  EXPECT_EQ(gen.GetLayVariability(), 0.5);
  EXPECT_EQ(gen.GetRadius(), 0.35);
  EXPECT_EQ(gen.GetTurns(), 0.25);
  gen.SetGridType(CAsSpiralsLay::kDiamond);
  // Emptied first, so that the message checked below can only come from the refused call.
  Messages().Clear();
  // The setter refuses 0 and keeps the diamond, although Randomize itself stores 0 for that
  // lattice.
  gen.SetGridType(0);
  EXPECT_EQ(gen.GetGridType(), CAsSpiralsLay::kDiamond);
  EXPECT_TRUE(Messages().Contains("SGT:SetGridType (0)"));
  Messages().Clear();
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumHSpirals", "m_iNumVSpirals", "m_iNumSegments", "m_LayVariability",
                                      "m_Radius", "m_Turns", "m_eSpiralDir", "m_eGrid"}));

  CAsSpiralsLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_iNumHSpirals=0\nm_iNumVSpirals=4294967295\nm_iNumSegments=201\nm_LayVariability=1.5\n"
              "m_Radius=nan\nm_Turns=1e300\nm_eSpiralDir=7\nm_eGrid=5\n");
  // Not clamped as in the setters: 4294967295 gives the default 3, not the largest count 5, and
  // 201 segments give 11.
  EXPECT_EQ(loaded.GetNumHSpirals(), 3);
  EXPECT_EQ(loaded.GetNumVSpirals(), 3);
  EXPECT_EQ(loaded.GetNumSegments(), 11);
  EXPECT_EQ(loaded.GetLayVariability(), 0.25);
  EXPECT_EQ(loaded.GetTurns(), 2.625);
  // Direction and grid type are kept just as read, even when they match none of the usual choices.
  EXPECT_EQ(static_cast<int>(loaded.GetSpiralDir()), 7);
  EXPECT_EQ(loaded.GetGridType(), 5);
  for (const char* key : {"m_iNumHSpirals=", "m_iNumVSpirals=", "m_iNumSegments=", "m_LayVariability=", "m_Turns="}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

TEST(SpiralsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsSpiralsLay()); }

// Spirals larger or more than the dialog gives cost interpretations that
// draw along each segment.
TEST(SpiralsLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CAsSpiralsLay(), {{"Graphic leaved", {"m_Radius=-35"}},
                        {"Floral", {"m_Radius=350"}},
                        {"String Art", {"m_iNumHSpirals=20", "m_iNumVSpirals=20", "m_iNumSegments=200"}}});
}

TEST(SpiralsLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsSpiralsLay());
  EXPECT_EQ(hash, 0x8123e7f36c27010fu) << std::hex << hash;
}
