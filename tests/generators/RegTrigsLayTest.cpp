/*
 * Tests the layout that fills the square with rows of triangles, stored either as closed shapes or
 * as three separate lines each. Exact corner positions are checked first without jitter and then
 * with queued draws, which shows which draw moves which coordinate. Each triangle uses five draws
 * whatever the variation, so the random sequence stays in step between settings. Preset loading is
 * checked apart from the setters, since it answers bad values with defaults and a log note.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RegTrigsLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Shape.h"

TEST(RegTrigsLayout, RandomizeDrawsDiscardCountsVariationThenCoin) {
  struct Case {
    bool heads;
    Shapeness expected;
  };
  for (const Case& c : {Case{true, SH_SINGLE_LINES}, Case{false, SH_CLOSED_SHAPE}}) {
    CAsRegTrigsLay gen;
    // The counts are drawn from 2 to 10, although the setters accept up to 20. The first draw is
    // discarded; heads on the last one selects separate lines.
    RandomTestHooks::QueueRawDraws(
        {kRawHigh, RawForInt(2, 10, 7), RawForInt(2, 10, 10), kRawHigh, RawForCoin(c.heads)});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
    EXPECT_EQ(gen.GetNumBaseTrigs(), 7);
    EXPECT_EQ(gen.GetNumTrigRows(), 10);
    EXPECT_EQ(gen.GetLayVariation(), 0.3);
    EXPECT_EQ(gen.GetShapeness(), c.expected);
  }
}

TEST(RegTrigsLayout, ExactTrianglesPointUpInEvenRowsAndDownInOddRows) {
  // Two cells across and two rows give cells 0.5 wide and 0.5 high. Primitives are stored row by
  // row, so row 1, cell 1 has index 1 x 2 + 1 = 3.
  CAsRegTrigsLay gen;
  gen.SetNumBaseTrigs(2);
  gen.SetNumTrigRows(2);
  gen.SetLayVariation(0.0);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 4u * 5u);  // five draws per triangle, even without jitter
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  const auto corners = [&out](unsigned i) { return static_cast<const CShape*>(out.form.GetShape(i))->GetPoints(); };
  // The corner lookup casts to CShape without checking, so the kind of primitive is established
  // before it is used.
  ASSERT_EQ(out.form.GetShape(0)->GetType(), kGrafShape);
  // Row 0, cell 0: base on y = -0.5, apex on y = 0.
  EXPECT_XY(corners(0)[0], -0.5, -0.5);
  EXPECT_XY(corners(0)[1], 0.0, -0.5);
  EXPECT_XY(corners(0)[2], -0.25, 0.0);
  // Row 1, cell 1: base on y = 0.5, apex on y = 0.
  EXPECT_XY(corners(3)[0], 0.0, 0.5);
  EXPECT_XY(corners(3)[1], 0.5, 0.5);
  EXPECT_XY(corners(3)[2], 0.25, 0.0);

  gen.SetShapeness(SH_SINGLE_LINES);
  LaidOut lines;
  LayOutCounting(gen, lines);
  // Four triangles at three lines each. The lines of a triangle are stored together, so index 2 is
  // the one that leads from the first triangle's apex back to its first corner.
  ASSERT_EQ(lines.form.GetNumPrims(), 12u);
  const auto* closing = static_cast<const CGLine*>(lines.form.GetShape(2));
  ASSERT_EQ(closing->GetType(), kGrafLine);
  EXPECT_XY(closing->GetStart(), -0.25, 0.0);
  EXPECT_XY(closing->GetEnd(), -0.5, -0.5);
}

TEST(RegTrigsLayout, JitterDrawsGoToApexRowBaseRowThenTheThreeXs) {
  CAsRegTrigsLay gen;
  gen.SetNumBaseTrigs(2);
  gen.SetNumTrigRows(2);
  gen.SetLayVariation(0.2);
  // yHigh + 0.1 row, yLow - 0.1 row, xa - 0.1 cell, xb + 0.1 cell, xc - 0.1 cell.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawHigh, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  const auto& p = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  EXPECT_DOUBLE_EQ(p[0].x, -0.5 - 0.05);
  EXPECT_DOUBLE_EQ(p[0].y, -0.5 - 0.05);
  EXPECT_DOUBLE_EQ(p[1].x, 0.0 + 0.05);
  EXPECT_DOUBLE_EQ(p[1].y, -0.5 - 0.05);
  EXPECT_DOUBLE_EQ(p[2].x, -0.25 - 0.05);
  EXPECT_DOUBLE_EQ(p[2].y, 0.0 + 0.05);
}

TEST(RegTrigsLayout, SettersClampAndShapenessRefusesOtherValues) {
  CAsRegTrigsLay gen;
  EXPECT_EQ(gen.GetNumBaseTrigs(), 11);
  EXPECT_EQ(gen.GetNumTrigRows(), 11);
  EXPECT_EQ(gen.GetLayVariation(), 0.15);
  EXPECT_EQ(gen.GetShapeness(), SH_CLOSED_SHAPE);
  // Numbers out of range stop at the nearest bound: 25 becomes 20, 1 becomes 2 and -1.0 becomes 0.
  gen.SetNumBaseTrigs(25);
  gen.SetNumTrigRows(1);
  gen.SetLayVariation(-1.0);
  EXPECT_EQ(gen.GetNumBaseTrigs(), 20);
  EXPECT_EQ(gen.GetNumTrigRows(), 2);
  EXPECT_EQ(gen.GetLayVariation(), 0.0);
  // The shapeness is a choice and has no nearest bound, so an unknown value leaves the current one
  // in place and raises a message.
  gen.SetShapeness(2);
  EXPECT_EQ(gen.GetShapeness(), SH_CLOSED_SHAPE);
  EXPECT_TRUE(Messages().Contains("SetType error (2)"));
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "triangles , geometric , triangle, geometrical, triangular");
}

TEST(RegTrigsLayout, PresetKeysAndAbsurdValues) {
  CAsRegTrigsLay gen;
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumBaseTrigs", "m_iNumTrigRows", "m_LayVariation", "m_eShapeness"}));
  CAsRegTrigsLay loaded;
  // The three numbers are out of range and take the defaults 11, 11 and 0.15, where the setters
  // would stop at a bound. The shapeness of 0 is a valid choice and loads as separate lines.
  std::string log =
      LoadPresetAndLog(loaded, "m_iNumBaseTrigs=-1\nm_iNumTrigRows=4000000\nm_LayVariation=1e300\nm_eShapeness=0\n");
  EXPECT_EQ(loaded.GetNumBaseTrigs(), 11);
  EXPECT_EQ(loaded.GetNumTrigRows(), 11);
  EXPECT_EQ(loaded.GetLayVariation(), 0.15);
  EXPECT_EQ(loaded.GetShapeness(), SH_SINGLE_LINES);
  EXPECT_NE(log.find("m_iNumBaseTrigs"), std::string::npos);
  EXPECT_NE(log.find("m_iNumTrigRows"), std::string::npos);
  EXPECT_NE(log.find("m_LayVariation"), std::string::npos);

  // One row and a jitter the other way, which the settings do not give,
  // take the defaults with one note each.
  log = LoadPresetAndLog(loaded, "m_iNumBaseTrigs=20\nm_iNumTrigRows=1\nm_LayVariation=-0.3\nm_eShapeness=1\n");
  EXPECT_EQ(loaded.GetNumBaseTrigs(), 20);
  EXPECT_EQ(loaded.GetNumTrigRows(), 11);
  EXPECT_EQ(loaded.GetLayVariation(), 0.15);
  EXPECT_NE(log.find("Preset value m_iNumTrigRows=1 taken as 11"), std::string::npos) << log;
  EXPECT_NE(log.find("Preset value m_LayVariation=-0.3 taken as 0.15"), std::string::npos) << log;
  EXPECT_EQ(PresetNotesIn(log), 2u) << log;
  LaidOut out;
  LayOutCounting(loaded, out);
  // With closed shapes each triangle is one primitive, so the count shows that the default of 11
  // rows is really used for drawing.
  EXPECT_EQ(out.form.GetNumPrims(), 20u * 11u);

  // More triangles or larger jitters than the settings give take the defaults.
  log = LoadPresetAndLog(loaded, "m_iNumBaseTrigs=21\nm_iNumTrigRows=1\nm_LayVariation=0.31\nm_eShapeness=1\n");
  // The object held 20 from the load before, so 11 shows that a refused value becomes the default
  // and does not keep what was there.
  EXPECT_EQ(loaded.GetNumBaseTrigs(), 11);
  EXPECT_EQ(loaded.GetLayVariation(), 0.15);
  EXPECT_NE(log.find("m_iNumBaseTrigs"), std::string::npos) << log;
  EXPECT_NE(log.find("m_LayVariation"), std::string::npos) << log;
}

TEST(RegTrigsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsRegTrigsLay()); }

TEST(RegTrigsLayout, PinnedFormsForFixedSeeds) {
  // Guards the forms of fixed seeds as a whole, including the jitter of triangles that no test
  // above looks at.
  const std::uint64_t hash = PinnedFormsHash(CAsRegTrigsLay());
  EXPECT_EQ(hash, 0x1e3a6f1fc6cd6785u) << std::hex << hash;
}
