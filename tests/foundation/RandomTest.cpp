/*
 * Pins down the exact output of the random stream and its ranged helpers, then of the clamping,
 * angle, rounding and size helpers. The random tests either seed the calling thread's stream or
 * queue raw draws, which the next helper calls use up in order, so each result can be worked out
 * by hand. Refused ranges are checked through the texts in Messages(), which these tests expect to
 * find empty at the start.
 */
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"

TEST(RandomStream, FirstDrawsAfterSeedOne) {
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
  for (int e : expected) EXPECT_EQ(NextRandom(), e);
}

TEST(RandomStream, NewThreadStartsAtOneAndThreadsAreIndependent) {
  // What the main thread draws after seeding 777, undisturbed.
  SeedRandom(777);
  std::vector<int> alone;
  for (int i = 0; i < 6; ++i) alone.push_back(NextRandom());

  // The same, with another thread drawing and reseeding in the middle.
  SeedRandom(777);
  std::vector<int> mixed;
  for (int i = 0; i < 3; ++i) mixed.push_back(NextRandom());
  std::vector<int> other;
  // The lambda fills `other` by reference, so the main thread may read it only after the join. Its
  // first six draws come before SeedRandom(5) because they must show the unseeded start.
  std::thread t([&] {
    for (int i = 0; i < 6; ++i) other.push_back(NextRandom());
    SeedRandom(5);
    NextRandom();
  });
  t.join();
  for (int i = 0; i < 3; ++i) mixed.push_back(NextRandom());
  EXPECT_EQ(mixed, alone);
  // A thread that never seeded starts where a stream seeded with 1 starts.
  EXPECT_EQ(other, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724}));

  // Two threads drawing at once each see their own stream.
  std::vector<int> a, b;
  std::thread ta([&] {
    SeedRandom(1);
    for (int i = 0; i < 2000; ++i) a.push_back(NextRandom());
  });
  std::thread tb([&] {
    SeedRandom(1);
    for (int i = 0; i < 2000; ++i) b.push_back(NextRandom());
  });
  ta.join();
  tb.join();
  EXPECT_EQ(a, b);
  // Equality alone would also hold if both streams were wrong in the same way; the sixth draw
  // after seed 1 ties them to the known sequence.
  EXPECT_EQ(a[5], 15724);
}

TEST(RandomStream, DrawCounterCountsEveryRangedCall) {
  RandomTestHooks::ResetDrawCount();
  RandInt(1, 5);
  GenRandDouble(0, 1);
  CoinFlip();
  RandFactor(2, 0.1);
  GetNewRandomSeed();
  // Five calls, four draws: GetNewRandomSeed does not add to the count.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
}

struct RawCase {
  int raw;
  int a, b;
  int expected;
};

TEST(RandomStream, RandIntFromRawDraws) {
  const RawCase cases[] = {
      {32767, 0, 9, 9}, {0, 0, 9, 0}, {12345, 7, 7, 7}, {20000, 5, 4, 5}, {20000, 5, 3, 5}, {32766, 0, 31000, 31000},
  };
  for (const auto& c : cases) {
    RandomTestHooks::QueueRawDraws({c.raw});
    RandomTestHooks::ResetDrawCount();
    EXPECT_EQ(RandInt(c.a, c.b), c.expected) << c.raw << " " << c.a << ".." << c.b;
    EXPECT_EQ(RandomTestHooks::DrawCount(), 1u);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(RandomStream, DoublesAndCoin) {
  RandomTestHooks::QueueRawDraws({32767, 0, 5, 16383, 16384});
  EXPECT_EQ(GenRandDouble(0, 1), 1.0);
  EXPECT_EQ(GenRandDouble(0, 1), 0.0);
  // Equal bounds still consume the queued 5; otherwise the coin flips below would get the wrong
  // values.
  EXPECT_EQ(GenRandDouble(2, 2), 2.0);
  EXPECT_FALSE(CoinFlip());
  EXPECT_TRUE(CoinFlip());
  RandomTestHooks::QueueRawDraws({32767});
  EXPECT_DOUBLE_EQ(RandFactor(10, 0.5), 15.0);
}

TEST(RandomStream, NewSeedHook) {
  RandomTestHooks::SetNewSeedSource([] { return 1234; });
  EXPECT_EQ(GetNewRandomSeed(), 1234);
  RandomTestHooks::SetNewSeedSource(nullptr);
  EXPECT_NE(GetNewRandomSeed(), 0);
}

TEST(ValueHelpers, KeepWithinRange) {
  // Equal double bounds count as an error: the value comes back unclamped, with a message.
  EXPECT_EQ(KeepWithinRange(5.0, 10.0, 10.0), 5.0);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "KeepWithinRange(double) error: (min=10.000, max=10.000)\n");
  EXPECT_EQ(KeepWithinRange(7u, 1u, 3u), 3u);
  EXPECT_EQ(KeepWithinRange(-4, 0, 10), 0);
  EXPECT_EQ(KeepWithinRange(4, 10, 0), 4);
  EXPECT_EQ(Messages().Texts().back(), "KeepWithinRange(int) error: (min=10, max=0)\n");
}

TEST(ValueHelpers, ParityAnglesRounding) {
  EXPECT_TRUE(IsOdd(-3));
  EXPECT_TRUE(IsEven(0));
  EXPECT_EQ(DegToRad(180), 180 * 3.14159265359 / 180);
  EXPECT_DOUBLE_EQ(RadToDeg(g_Pi), 180.0);
  // Halves round away from zero, on both sides of it.
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(RoundToDecimals(-2.345, 2), -2.35);
  EXPECT_EQ(RoundToDecimals(0.5, 0), 1.0);
  EXPECT_EQ(RoundToDecimals(0.0, 3), 0.0);
  EXPECT_EQ(RoundToDecimals(1e300, 2), 1e300);  // beyond 32 bits: unchanged, no overflow
  EXPECT_EQ(RoundToDecimals(214748364.6, 0), 214748365.0);  // next to the 32-bit limit
  EXPECT_EQ(RoundToDecimals(-214748364.6, 0), -214748365.0);
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
  EXPECT_DOUBLE_EQ(SizeDiagonal(SIZE{3, 4}), 5.0);
  EXPECT_EQ(PercentOfDiagonal(10, SIZE{300, 400}), 50);
}
