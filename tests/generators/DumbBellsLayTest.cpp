#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/DumbBellsLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

TEST(DumbBellsLayout, RandomizeDrawsASquareLatticeAndThePoleFromTheDisk) {
  struct Case {
    int rawDisk, rawPole;
    double disk, pole;
  };
  // A disk above the longest pole makes the pole's range run backwards.
  const Case cases[] = {
      {kRawLow, kRawLow, 0.01, 0.01},
      {kRawHigh, kRawLow, 0.12, 0.12},
      {kRawHigh, kRawHigh, 0.12, 0.1},
  };
  for (const Case& c : cases) {
    CDumbBellsLay gen;
    gen.SetGridType(CDumbBellsLay::kGrid);
    RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(4, 7, 5), c.rawDisk, c.rawPole, kRawHigh, kRawLow, kRawHigh});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
    EXPECT_EQ(gen.GetXSpaces(), 5);
    EXPECT_EQ(gen.GetYSpaces(), 5);
    EXPECT_DOUBLE_EQ(gen.GetDiskSize(), c.disk);
    EXPECT_DOUBLE_EQ(gen.GetPoleLen(), c.pole);
    EXPECT_EQ(gen.GetLayPosVar(), 0.5);
    EXPECT_EQ(gen.GetLayAngle(), -180.0);
    EXPECT_EQ(gen.GetLayAngleVar(), 0.5);
    EXPECT_EQ(gen.GetGridType(), CDumbBellsLay::kGrid);  // not randomised

    // What Randomize makes comes back unchanged from a preset.
    CDumbBellsLay loaded;
    LoadPresetAndLog(loaded, PresetTextOf(gen));
    EXPECT_EQ(PresetTextOf(loaded), PresetTextOf(gen));
  }
}

TEST(DumbBellsLayout, PolesAndDisksOnTheLatticeWithOneAngleDrawEach) {
  CDumbBellsLay gen;
  gen.SetGridType(CDumbBellsLay::kGrid);
  gen.SetXSpaces(2);
  gen.SetYSpaces(2);
  gen.SetLayPosVar(0.0);
  gen.SetLayAngle(90.0);
  gen.SetLayAngleVar(0.0);
  gen.SetPoleLen(0.1);
  gen.SetDiskSize(0.04);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 4u * 2u + 4u);
  ASSERT_EQ(out.form.GetNumPrims(), 12u);
  // The first lattice point is (-0.25, -0.25); the pole stands upright.
  const auto* pole = static_cast<const CGLine*>(out.form.GetShape(0));
  EXPECT_NEAR(pole->GetStart().x, -0.25, 1e-9);
  EXPECT_NEAR(pole->GetStart().y, -0.2, 1e-9);
  EXPECT_NEAR(pole->GetEnd().y, -0.3, 1e-9);
  const auto* disk = static_cast<const CGEllipse*>(out.form.GetShape(1));
  EXPECT_EQ(disk->GetCentre(), pole->GetStart());
  EXPECT_DOUBLE_EQ(disk->GetXRadius(), 0.02);
  EXPECT_DOUBLE_EQ(disk->GetYRadius(), 0.02);
  EXPECT_EQ(static_cast<const CGEllipse*>(out.form.GetShape(2))->GetCentre(), pole->GetEnd());

  // The diamond lattice has twice the dumbbells for the same counts.
  gen.SetGridType(CDumbBellsLay::kDiamond);
  LaidOut diamond;
  LayOutCounting(gen, diamond);
  EXPECT_EQ(diamond.form.GetNumPrims(), 24u);
  EXPECT_EQ(diamond.draws, 8u * 2u + 8u);
}

TEST(DumbBellsLayout, LatticeJitterIsDrawnBeforeTheAngleOfEachDumbbell) {
  CDumbBellsLay gen;
  gen.SetGridType(CDumbBellsLay::kGrid);
  gen.SetXSpaces(2);
  gen.SetYSpaces(2);
  gen.SetLayPosVar(0.5);  // a point moves by up to a quarter
  gen.SetLayAngle(0.0);
  gen.SetLayAngleVar(0.5);  // a pole turns by up to a quarter turn
  gen.SetPoleLen(0.1);
  // The first point moves by (+x, -y), then come the jitter draws of the
  // other three points, then the angle of the first pole: a quarter turn.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  RandomTestHooks::ClearQueuedDraws();
  ASSERT_EQ(out.form.GetNumPrims(), 12u);
  const auto* pole = static_cast<const CGLine*>(out.form.GetShape(0));
  EXPECT_NEAR(pole->GetStart().x, 0.0, 1e-9);
  EXPECT_NEAR(pole->GetStart().y, -0.45, 1e-9);
  EXPECT_NEAR(pole->GetEnd().x, 0.0, 1e-9);
  EXPECT_NEAR(pole->GetEnd().y, -0.55, 1e-9);
}

TEST(DumbBellsLayout, SettersGridTypeAndPreset) {
  CDumbBellsLay gen;
  EXPECT_EQ(gen.GetXSpaces(), 6);
  EXPECT_EQ(gen.GetYSpaces(), 6);
  EXPECT_EQ(gen.GetDiskSize(), 0.065);
  EXPECT_EQ(gen.GetPoleLen(), 0.055);
  EXPECT_EQ(gen.GetLayPosVar(), 0.25);
  EXPECT_EQ(gen.GetLayAngle(), 0.0);
  EXPECT_EQ(gen.GetLayAngleVar(), 0.25);
  EXPECT_EQ(gen.GetGridType(), CDumbBellsLay::kDiamond);
  gen.SetXSpaces(1);
  gen.SetYSpaces(11);
  gen.SetDiskSize(1.0);
  gen.SetPoleLen(0.0);
  gen.SetLayPosVar(-1.0);
  gen.SetLayAngle(-181.0);
  gen.SetLayAngleVar(0.51);
  EXPECT_EQ(gen.GetXSpaces(), 2);
  EXPECT_EQ(gen.GetYSpaces(), 10);
  EXPECT_EQ(gen.GetDiskSize(), 0.12);
  EXPECT_EQ(gen.GetPoleLen(), 0.01);
  EXPECT_EQ(gen.GetLayPosVar(), 0.0);
  EXPECT_EQ(gen.GetLayAngle(), -180.0);
  EXPECT_EQ(gen.GetLayAngleVar(), 0.5);
  gen.SetGridType(0);
  EXPECT_EQ(gen.GetGridType(), CDumbBellsLay::kDiamond);
  EXPECT_TRUE(Messages().Contains("CDumbBellsLay::SetGridType(0)"));
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "dumbbell , dumb bell");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iXSpaces", "m_iYSpaces", "m_DiskSize", "m_PoleLen", "m_LayPosVar",
                                      "m_LayAngle", "m_LayAngleVar", "m_eGeom"}));

  CDumbBellsLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded,
                       "m_iXSpaces=12\nm_iYSpaces=1000000\nm_DiskSize=-0.1\nm_PoleLen=0.2\nm_LayPosVar=0.5\n"
                       "m_LayAngle=200\nm_LayAngleVar=1e300\n");
  // Lattices, disks and poles larger than the dialog and Randomize give are
  // refused as well: they only multiply the work of a drawing.
  EXPECT_EQ(loaded.GetXSpaces(), 6);
  EXPECT_EQ(loaded.GetYSpaces(), 6);
  EXPECT_EQ(loaded.GetDiskSize(), 0.065);
  EXPECT_EQ(loaded.GetPoleLen(), 0.055);
  EXPECT_EQ(loaded.GetLayAngleVar(), 0.25);
  for (const char* key : {"m_iXSpaces", "m_iYSpaces", "m_DiskSize", "m_PoleLen", "m_LayAngleVar"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // So is an angle beyond the settings.
  EXPECT_EQ(loaded.GetLayAngle(), 0.0);
  EXPECT_NE(log.find("Preset value m_LayAngle=200 taken as 0"), std::string::npos) << log;
  // The lattice is read as an enumeration value: a missing one says so.
  EXPECT_TRUE(Messages().Contains("Could not read enumerator preset value"));
}

// A preset without a disk size (read as 0) would make every circle refuse
// its radius with a message box; such a disk takes the default, as does a
// tiny one below the dialog's least, while that least loads as it stands.
TEST(DumbBellsLayout, DisksOfNoSizeFromAPresetAreRefused) {
  struct Case {
    const char* text;
    double disk;
    bool noted;
  };
  const Case cases[] = {{"m_DiskSize=0\n", 0.065, true},
                        {"\n", 0.065, true},
                        {"m_DiskSize=1e-300\n", 0.065, true},
                        {"m_DiskSize=0.01\n", 0.01, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDumbBellsLay gen;
    const std::string log = LoadPresetAndLog(
        gen, std::string("m_iXSpaces=3\nm_iYSpaces=3\nm_PoleLen=0.05\nm_LayPosVar=0\nm_LayAngle=0\n"
                         "m_LayAngleVar=0\nm_eGeom=2\n") +
                 c.text);
    EXPECT_EQ(gen.GetDiskSize(), c.disk);
    EXPECT_EQ(log.find("Preset value m_DiskSize") != std::string::npos, c.noted) << log;
    Messages().Clear();
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_EQ(out.form.GetNumPrims(), 2u * 9u * 3u);
    EXPECT_TRUE(Messages().Texts().empty());
  }
}

TEST(DumbBellsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CDumbBellsLay()); }

TEST(DumbBellsLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CDumbBellsLay());
  EXPECT_EQ(hash, 0xbd0aee62dff953c1u) << std::hex << hash;
}
