// Every built layout drawn with the Standard interpretation for the seeds 1 to 20, as the command line
// does with --seed: the form from seed n, the scheme from n + 1, the
// interpretation from n + 2. Every form has primitives, every picture draws
// something, and nothing is reported.
#include <vector>

#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "model/GenHelpers.h"
#include "model/TeskLay.h"

using namespace interp_test;

TEST(LayoutSeedsStandard, EveryLayoutAndSeedDrawsSomethingCleanly) {
  const std::vector<int> layouts = BuiltLayoutIds();
  ASSERT_FALSE(layouts.empty());
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  auto intGen = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_NE(intGen, nullptr);
  ASSERT_STREQ(intGen->GetInterpName(), "Standard");
  for (int layId : layouts) {
    auto layGen = CAsLayGen::MakeDefaultLayGen(layId);
    ASSERT_NE(layGen, nullptr) << layId;
    for (int seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << seed);
      g_Logger.ResetForTest();
      CTeskLay form(layGen.get(), seed);
      CTeskColScheme scheme(schemeGen.get(), seed + 1);
      CTeskInterp interp(intGen.get(), seed + 2);
      EXPECT_GT(form.GetNumPrims(), 0u);
      Recorder rec;
      EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice));
      EXPECT_FALSE(g_bAbort.load());
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
      EXPECT_TRUE(Messages().Requests().empty());
    }
  }
  g_Logger.ResetForTest();
}
