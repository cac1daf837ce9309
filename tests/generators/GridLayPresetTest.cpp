// Layout presets: whatever Randomize makes loads back unchanged for every
// built layout, and absurd counts, divisors and sizes of the grid and lattice
// layouts are refused with a log line and the default.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generators/LayoutTestKit.h"
#include "generators/layouts/ABCheckLay.h"
#include "generators/layouts/ChequerLay.h"
#include "generators/layouts/ChevronsLay.h"
#include "generators/layouts/GridOfEllipsesLay.h"
#include "generators/layouts/GridOfPolygonsLay.h"
#include "generators/layouts/RegularDotsLay.h"
#include "model/GenHelpers.h"
#include "render/PrimTestSupport.h"

TEST(GridLayoutPresets, RandomizedParametersLoadUnchanged) {
  LogCapture log;
  for (int id : BuiltLayoutIds()) {
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(gen, nullptr) << id;
    for (int seed = 1; seed <= 300; ++seed) {
      SeedRandom(seed);
      gen->Randomize();
      const std::string text = PresetTextOf(*gen);
      EXPECT_EQ(PresetTextOf(*LoadedLayGen(id, text)), text) << id << " seed " << seed;
    }
    // Every draw at the low end, then every draw at the high end.
    for (int raw : {kRawLow, kRawHigh}) {
      RandomTestHooks::QueueRawDraws(std::vector<int>(64, raw));
      gen->Randomize();
      RandomTestHooks::ClearQueuedDraws();
      const std::string text = PresetTextOf(*gen);
      EXPECT_EQ(PresetTextOf(*LoadedLayGen(id, text)), text) << id << " raw " << raw;
    }
  }
  EXPECT_FALSE(log.Has("Preset value"));
}

TEST(GridLayoutPresets, AbsurdValuesTakeTheDefault) {
  struct Case {
    int id;
    const char* line;
    const char* expectedLine;
  };
  const Case cases[] = {
      {38, "m_iNumXTiles=-1", "m_iNumXTiles=5"},
      {38, "m_iNumYTiles=4294967295", "m_iNumYTiles=5"},
      {38, "m_iNumXTiles=0", "m_iNumXTiles=5"},
      {13, "m_iNumXSquares=0", "m_iNumXSquares=8"},
      {13, "m_iNumYSquares=-1", "m_iNumYSquares=8"},
      {13, "m_iNumYSquares=1000000", "m_iNumYSquares=8"},
      {18, "m_iNumHoriz=4294967295", "m_iNumHoriz=6"},
      {18, "m_iNumVert=0", "m_iNumVert=6"},
      {18, "m_LayAngle=0", "m_LayAngle="},
      {7, "m_iNumXShapes=0", "m_iNumXShapes=3"},
      {7, "m_iNumSides=-1", "m_iNumSides=7"},
      {7, "m_iNumSides=2", "m_iNumSides=7"},
      {7, "m_iNumSides=100000", "m_iNumSides=7"},
      {7, "m_iNumYShapes=6", "m_iNumYShapes=3"},
      {7, "m_iNumSides=13", "m_iNumSides=7"},
      {7, "m_LayRadius=100", "m_LayRadius=          0.275000000000"},
      {7, "m_LayRadius=728782006", "m_LayRadius=          0.275000000000"},
      {7, "m_LayRadius=0.01", "m_LayRadius=          0.275000000000"},
      {28, "m_iXSpaces=0", "m_iXSpaces=4"},
      {28, "m_iYSpaces=-1", "m_iYSpaces=4"},
      {28, "m_xRadiusPcent=1e300", "m_xRadiusPcent=         50.500000000000"},
      {28, "m_yRadiusPcent=-1000", "m_yRadiusPcent=         50.500000000000"},
      {28, "m_LayRadiusVar=5", "m_LayRadiusVar=          0.250000000000"},
      {14, "m_iNumXDots=-1", "m_iNumXDots=6"},
      {14, "m_iNumYDots=0", "m_iNumYDots=6"},
      {14, "m_LayWobble=1e308", "m_LayWobble="},
      {28, "m_LayDegsAngle=1e308", "m_LayDegsAngle="},
      {28, "m_LayDegsAngleVar=-1e300", "m_LayDegsAngleVar="},
      {18, "m_LayWidth=1e308", "m_LayWidth="},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto def = CAsLayGen::MakeDefaultLayGen(c.id);
    // The default preset with the one line replaced.
    std::string text = PresetTextOf(*def);
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('=') + 1);
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << c.line;
    text.replace(at, text.find('\n', at) - at, c.line);
    auto gen = LoadedLayGen(c.id, text);
    const std::string loaded = PresetTextOf(*gen);
    EXPECT_NE(loaded.find(c.expectedLine), std::string::npos) << c.line << "\n" << loaded;
    EXPECT_EQ(loaded, PresetTextOf(*def)) << c.line;
    EXPECT_TRUE(log.Has("Preset value " + key)) << c.line;
    // The refused value leaves a form that is built in full.
    gen->m_bRandomizeOnBuild = false;
    def->m_bRandomizeOnBuild = false;
    EXPECT_EQ(CTeskLay(gen.get(), 3).GetNumPrims(), CTeskLay(def.get(), 3).GetNumPrims()) << c.line;
  }
}

// A B Check Grid: tiles, item kinds, sizes and angles past what the dialog
// gives (squares twice the picture's size, turned to cross it, cost a
// drawing far more) read as the defaults, each with a note, and the form is
// laid out.
TEST(GridLayoutPresets, ABCheckValuesPastTheDialogReadAsTheDefaults) {
  LogCapture log;
  auto gen = LoadedLayGen(38, "m_iNumXTiles=9\nm_iNumYTiles=100\nm_eAShape=7\nm_eBShape=-2\nm_ASize=5\n"
                              "m_BSize=-1\nm_ADegsAngle=720\nm_BDegsAngle=0\n");
  const auto* ab = static_cast<const CABCheckLay*>(gen.get());
  const CABCheckLay defaults;
  EXPECT_EQ(ab->GetNumXTiles(), defaults.GetNumXTiles());
  EXPECT_EQ(ab->GetNumYTiles(), defaults.GetNumYTiles());
  EXPECT_EQ(ab->GetAShape(), AB_POINT);
  EXPECT_EQ(ab->GetBShape(), AB_SQUARE);
  EXPECT_EQ(ab->GetASize(), defaults.GetASize());
  EXPECT_EQ(ab->GetBSize(), defaults.GetBSize());
  EXPECT_EQ(ab->GetADegsAngle(), 0.0);
  EXPECT_EQ(log.Count("Preset value"), 7);
  EXPECT_GT(LayOutAlone(*gen)->GetNumPrims(), 0u);
}
