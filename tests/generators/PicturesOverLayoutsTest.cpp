// The pixels of every built layout drawn with every built interpretation,
// pinned: each layout's pictures with all the interpretations, in the order
// they are built, hashed together. A picture is drawn as the command line
// draws it, supersampled four times, by two threads into bands of the
// bitmap, and reduced; small (32 pixels), but with several bands. A change
// to the drawing engine that moves one pixel of one picture shows here,
// under the layout that drew it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
#include "render/TileGeom.h"

namespace {

// Layout id -> the hash of its pictures.
const std::map<int, std::uint64_t> kPinned = {
    {1, 16661174791399180790ull}, {2, 2145680882968745377ull},
    {3, 17652540865958996131ull}, {4, 12061878269261097506ull},
    {5, 6299874616384947557ull}, {6, 12351261893788643549ull},
    {7, 18017128312635464640ull}, {8, 17334209285792886318ull},
    {9, 8580104731687113532ull}, {10, 14313273671632264016ull},
    {11, 15949119901220373305ull}, {12, 5617765382362937245ull},
    {13, 10583603029531914929ull}, {14, 17501957394075234056ull},
    {15, 3467296056100427408ull}, {16, 10100209467218508114ull},
    {17, 6140444050529333260ull}, {18, 12366328055451200926ull},
    {19, 12393158706454686590ull}, {20, 1615271242133049859ull},
    {21, 13949543588919014107ull}, {22, 13045862297894904305ull},
    {23, 5311526453975696844ull}, {24, 11309045174222535455ull},
    {25, 15800196976393411660ull}, {26, 1637575308354978252ull},
    {27, 17788184670229285186ull}, {28, 5306587726356733463ull},
    {29, 1633741581867619298ull}, {30, 16735646303281243228ull},
    {31, 15093668535528548803ull}, {32, 20152720623741612ull},
    {33, 2443414619465463262ull}, {34, 2522151189400702329ull},
    {35, 11565529621113775609ull}, {36, 547371705289634607ull},
    {37, 7336286937243262413ull}, {38, 4507715803473118888ull},
    {39, 8988725343944878407ull}, {40, 6929109687210315735ull},
    {41, 17625784192171179177ull}, {42, 15666077215140647529ull},
    {43, 3671183292625564605ull}, {44, 3531937847492840271ull},
    {45, 2475896026265953001ull}, {46, 11574471331894779152ull},
    {47, 17101768673217790768ull}, {48, 10341585754551503475ull},
    {49, 5895055935502382985ull}, {50, 1096363866226089761ull},
};

class PicturesOverLayouts : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { g_bAbort.store(false); }
  void TearDown() override {
    SetRenderThreadCount(0);
    g_bAbort.store(false);
    g_Logger.ResetForTest();
  }
};

}  // namespace

TEST_P(PicturesOverLayouts, PixelsAreThePinnedOnes) {
  const int layoutId = GetParam();
  auto lay = CAsLayGen::MakeDefaultLayGen(layoutId);
  ASSERT_NE(lay, nullptr);
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  SetRenderThreadCount(2);
  CTileGeom geom;
  geom.Set(TG_OFF);
  std::uint64_t hash = Fnv1a64("", 0);
  for (int interpId : BuiltInterpIds()) {
    auto in = CAsIntGen::MakeDefaultInterpGen(interpId);
    ASSERT_NE(in, nullptr);
    // The seeds differ from pair to pair, as the command line's --seed n
    // gives them: the form n, the scheme n + 1, the interpretation n + 2.
    const int seed = 1 + (layoutId * 7 + interpId * 3) % 40;
    SCOPED_TRACE(testing::Message() << lay->GetLayoutName() << " / " << in->GetInterpName() << " / " << seed);
    const CTriTesk picture = CTriTesk::CTriTeskFromGenerators(lay.get(), seed, scheme.get(), seed + 1, in.get(),
                                                              seed + 2, CAspect::CAspectFromRatio(1, 1));
    std::unique_ptr<CDADC> bitmap;
    ASSERT_TRUE(DrawTriTeskIntoBitmap(&picture, "Pinned", nullptr, 32, 0, 4, geom, 1, 1, bitmap,
                                      DrawKeep::PictureOnly));
    ASSERT_NE(bitmap, nullptr);
    const std::vector<BYTE> pixels = bitmap->CopyDibBits();
    const std::uint64_t pair[2] = {hash, Fnv1a64(pixels.data(), pixels.size())};
    hash = Fnv1a64(pair, sizeof pair);
  }
  const auto pinned = kPinned.find(layoutId);
  ASSERT_NE(pinned, kPinned.end()) << "no pinned hash for layout " << layoutId << " (" << lay->GetLayoutName()
                                   << "): {" << layoutId << ", " << hash << "ull},";
  EXPECT_EQ(hash, pinned->second) << "layout " << layoutId << " (" << lay->GetLayoutName() << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PicturesOverLayouts, ::testing::ValuesIn(BuiltLayoutIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Layout" + std::to_string(info.param);
                         });
