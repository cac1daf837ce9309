// A picture drawn by several threads, each into bands of its own, has exactly
// the bytes of the picture drawn by one thread: every built layout and every
// built interpretation, some tiled and repeated (the repeats copy pixels
// within the bitmap), at a size small enough to keep the sweep quick but large
// enough for several bands per thread.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/DrawTriTesk.h"
#include "model/GenHelpers.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/TileGeom.h"

namespace {

class BandedDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedTemp = GetAppTempDir();
    SetAppTempDir(m_Temp.Path());
    g_bAbort.store(false);
  }
  void TearDown() override {
    SetRenderThreadCount(0);
    SetAppTempDir(m_SavedTemp);
    g_bAbort.store(false);
    g_Logger.ResetForTest();
  }

  std::unique_ptr<CDADC> Draw(const CTriTesk& picture, int threads, int tiling, int xRepeats, int yRepeats) {
    SetRenderThreadCount(threads);
    CTileGeom geom;
    geom.Set(tiling);
    std::unique_ptr<CDADC> bitmap;
    // A document of its own for each drawing: the cache never answers for it.
    const std::string doc = "Banded" + std::to_string(m_Drawings++);
    EXPECT_TRUE(DrawTriTeskIntoBitmap(&picture, doc.c_str(), nullptr, kSize, 0, 4, geom, xRepeats, yRepeats,
                                      bitmap));
    return bitmap;
  }

  static constexpr unsigned kSize = 64;  // supersampled: 256 rows
  TempDir m_Temp;
  std::filesystem::path m_SavedTemp;
  int m_Drawings = 0;
};

bool SameBytes(const CDADC& a, const CDADC& b) { return a.CopyDibBits() == b.CopyDibBits(); }

}  // namespace

TEST_F(BandedDrawingTest, EveryLayoutAndInterpretationDrawsTheSameOnFourThreadsAsOnOne) {
  const std::vector<int> layouts = BuiltLayoutIds();
  const std::vector<int> interps = BuiltInterpIds();
  ASSERT_FALSE(layouts.empty());
  ASSERT_FALSE(interps.empty());
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  // Every layout once and every interpretation once, paired round the lists.
  const std::size_t pairs = std::max(layouts.size(), interps.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    auto lay = CAsLayGen::MakeDefaultLayGen(layouts[i % layouts.size()]);
    auto in = CAsIntGen::MakeDefaultInterpGen(interps[(i * 7) % interps.size()]);
    ASSERT_NE(lay, nullptr);
    ASSERT_NE(in, nullptr);
    const int seed = static_cast<int>(3 + i * 5);
    SCOPED_TRACE(testing::Message() << lay->GetLayoutName() << " / " << in->GetInterpName() << " / " << seed);
    const CTriTesk picture = CTriTesk::CTriTeskFromGenerators(lay.get(), seed, scheme.get(), seed + 1, in.get(),
                                                              seed + 2, CAspect::CAspectFromRatio(4, 3));
    // One picture in four is tiled and repeated (its copies wait for every
    // band); the others are single tiles, a ninth of the drawing.
    const bool tiled = i % 4 == 1;
    const int tiling = tiled ? TG_NORMAL : TG_OFF;
    const int xRepeats = tiled ? 2 : 1;
    const int yRepeats = i % 8 == 1 ? 3 : 1;
    auto one = Draw(picture, 1, tiling, xRepeats, yRepeats);
    auto four = Draw(picture, 4, tiling, xRepeats, yRepeats);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(four, nullptr);
    EXPECT_TRUE(SameBytes(*one, *four));
  }
}
