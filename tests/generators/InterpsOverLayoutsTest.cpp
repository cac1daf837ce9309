// Every built layout drawn with every built interpretation, as the command
// line does with --seed: the form from seed n, the scheme from n + 1, the
// interpretation from n + 2. Each pair draws once, and one pair in seven
// draws for two more seeds; the pictures are small (24 x 24 pixels) so that the
// whole table stays quick as generators are added. Each picture draws
// without an error or a message.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "model/GenHelpers.h"
#include "model/TeskLay.h"

using namespace interp_test;

TEST(InterpsOverLayoutsTable, LayoutsAndInterpretationsAreBuilt) {
  EXPECT_FALSE(BuiltLayoutIds().empty());
  EXPECT_FALSE(BuiltInterpIds().empty());
}

namespace {

// The table is cut into tests of one layout and one part of the
// interpretations each (every kParts-th one), so that the shards of the test
// program share it evenly however dear a layout is.
constexpr std::size_t kParts = 6;

struct TablePart {
  std::size_t layout;  // index in the built list
  std::size_t part;
};

std::vector<TablePart> TableParts() {
  std::vector<TablePart> parts;
  for (std::size_t l = 0; l < BuiltLayoutIds().size(); ++l)
    for (std::size_t part = 0; part < kParts; ++part) parts.push_back({l, part});
  return parts;
}

class InterpsOverLayouts : public ::testing::TestWithParam<TablePart> {};

}  // namespace

TEST_P(InterpsOverLayouts, EveryInterpretationDrawsCleanly) {
  constexpr int kSide = 24;
  const CMatrix device = DeviceMatrix(kSide);
  const std::size_t l = GetParam().layout;
  const std::vector<int> interps = BuiltInterpIds();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const int layoutId = BuiltLayoutIds().at(l);
  auto layGen = CAsLayGen::MakeDefaultLayGen(layoutId);
  ASSERT_NE(layGen, nullptr) << layoutId;
  for (std::size_t i = GetParam().part; i < interps.size(); i += kParts) {
    const std::unique_ptr<CAsIntGen> intGen = CAsIntGen::MakeDefaultInterpGen(interps[i]);
    ASSERT_NE(intGen, nullptr) << interps[i];
    // The first seed differs from pair to pair; every seventh pair adds two.
    const int first = static_cast<int>(1 + (l * 7 + i * 3) % 40);
    const int seeds = (l + i) % 7 == 0 ? 3 : 1;
    for (int seed = first; seed < first + seeds; ++seed) {
      SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << intGen->GetInterpName() << " / "
                                      << seed);
      g_Logger.ResetForTest();
      CTeskLay form(layGen.get(), seed);
      CTeskColScheme scheme(schemeGen.get(), seed + 1);
      CTeskInterp interp(intGen.get(), seed + 2);
      Recorder rec(kSide);
      EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, device));
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
      EXPECT_TRUE(Messages().Requests().empty());
    }
  }
  g_Logger.ResetForTest();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, InterpsOverLayouts, ::testing::ValuesIn(TableParts()),
                         [](const ::testing::TestParamInfo<TablePart>& info) {
                           return "Layout" + std::to_string(BuiltLayoutIds().at(info.param.layout)) + "_Part" +
                                  std::to_string(info.param.part);
                         });
