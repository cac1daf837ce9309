// Every built layout drawn with every built interpretation, as the command
// line does with --seed: the form from seed n, the scheme from n + 1, the
// interpretation from n + 2. Each pair draws once, and one pair in seven
// draws for two more seeds; the pictures are small (24 x 24 pixels) so that the
// whole table stays quick as generators are added. Each picture draws
// without an error or a message.
#include <cstddef>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "model/GenHelpers.h"
#include "model/TeskLay.h"

using namespace interp_test;

TEST(InterpsOverLayouts, EveryLayoutWithEveryInterpretationDrawsCleanly) {
  constexpr int kSide = 24;
  const CMatrix device = DeviceMatrix(kSide);
  const std::vector<int> layouts = BuiltLayoutIds();
  const std::vector<int> interps = BuiltInterpIds();
  ASSERT_FALSE(layouts.empty());
  ASSERT_FALSE(interps.empty());
  std::vector<std::unique_ptr<CAsIntGen>> intGens;
  for (int id : interps) intGens.push_back(CAsIntGen::MakeDefaultInterpGen(id));
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  for (std::size_t l = 0; l < layouts.size(); ++l) {
    auto layGen = CAsLayGen::MakeDefaultLayGen(layouts[l]);
    ASSERT_NE(layGen, nullptr) << layouts[l];
    for (std::size_t i = 0; i < intGens.size(); ++i) {
      ASSERT_NE(intGens[i], nullptr) << interps[i];
      // The first seed differs from pair to pair; every seventh pair adds two.
      const int first = static_cast<int>(1 + (l * 7 + i * 3) % 40);
      const int seeds = (l + i) % 7 == 0 ? 3 : 1;
      for (int seed = first; seed < first + seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << intGens[i]->GetInterpName() << " / "
                                        << seed);
        g_Logger.ResetForTest();
        CTeskLay form(layGen.get(), seed);
        CTeskColScheme scheme(schemeGen.get(), seed + 1);
        CTeskInterp interp(intGens[i].get(), seed + 2);
        Recorder rec(kSide);
        EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, device));
        EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
        EXPECT_TRUE(Messages().Requests().empty());
      }
    }
  }
  g_Logger.ResetForTest();
}
