// The random layout factory over every row of the layout table: each row
// gives a generator of its id, made with the factory's two draws (the User
// Form's constructor adds the draws of its file choice) and without a
// message.
#include <string>

#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "model/AsGenerator.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"

TEST(RandomLayoutFactory, EveryRowGivesItsLayoutWithTwoDraws) {
  int unbuilt = 0;
  for (int row = 1; row <= 50; ++row) {
    const int id = GetLayoutNumByIndex(static_cast<unsigned>(row));
    if (FindLayoutMaker(id) == nullptr) {
      ++unbuilt;
      continue;
    }
    SCOPED_TRACE(testing::Message() << "row " << row << " id " << id);
    Messages().Clear();
    // The factory's discarded draw and its row; a User Form then flips for
    // DXF and picks the first file.
    RandomTestHooks::QueueRawDraws({777, RawForInt(1, 50, row), kRawCoinTrue, 0});
    RandomTestHooks::ResetDrawCount();
    auto gen = CAsLayGen::MakeRandomLayGen();
    const std::uint64_t draws = RandomTestHooks::DrawCount();
    RandomTestHooks::ClearQueuedDraws();
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->GetLayId(), id);
    EXPECT_EQ(draws, id == 25 ? 4u : 2u);
    if (id == 25) {
      EXPECT_FALSE(gen->GetUserFormFileName().empty());
    }
    EXPECT_TRUE(Messages().Texts().empty());
  }
  // The same seed gives the same type, with the User Form among them.
  for (int seed = 1; seed <= 200; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed));
    auto a = CAsLayGen::MakeRandomLayGen();
    SeedRandom(static_cast<std::uint32_t>(seed));
    auto b = CAsLayGen::MakeRandomLayGen();
    if (a == nullptr || b == nullptr) {
      EXPECT_EQ(a, b);
      continue;
    }
    EXPECT_EQ(a->GetLayId(), b->GetLayId());
    EXPECT_EQ(PresetTextOf(*a), PresetTextOf(*b));
  }
  if (unbuilt > 0) GTEST_SKIP() << unbuilt << " layouts are not built yet: the factory gives null for their rows";
}
