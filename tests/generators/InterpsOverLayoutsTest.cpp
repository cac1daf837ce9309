// Every registered layout drawn with every registered interpretation for the
// seeds 1 to 10, as the command line does with --seed: the form from seed n,
// the scheme from n + 1, the interpretation from n + 2. Each picture draws
// without an error.
#include <gtest/gtest.h>

#include <vector>

#include "InterpTestKit.h"
#include "model/GenFactory.h"
#include "model/TeskLay.h"

using namespace interp_test;

TEST(InterpsOverLayouts, EveryLayoutAndSeedDrawsCleanly) {
  std::vector<int> interps;
  for (unsigned row = 1; row < kNumInterpRows; ++row) {
    if (FindInterpMaker(g_InterpIdTable[row].id) != nullptr) interps.push_back(g_InterpIdTable[row].id);
  }
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  for (unsigned row = 1; row < kNumLayoutRows; ++row) {
    const int layId = g_LayoutIdTable[row].id;
    if (FindLayoutMaker(layId) == nullptr) continue;
    auto layGen = CAsLayGen::MakeDefaultLayGen(layId);
    for (int interpId : interps) {
      auto intGen = CAsIntGen::MakeDefaultInterpGen(interpId);
      for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << g_LayoutIdTable[row].name << " / " << intGen->GetInterpName() << " / "
                                        << seed);
        g_Logger.ResetForTest();
        CTeskLay form(layGen.get(), seed);
        CTeskColScheme scheme(schemeGen.get(), seed + 1);
        CTeskInterp interp(intGen.get(), seed + 2);
        Recorder rec;
        EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice));
        EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
        EXPECT_TRUE(Messages().Requests().empty());
      }
    }
  }
  g_Logger.ResetForTest();
}
