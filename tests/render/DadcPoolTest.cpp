/*
 * Exercises a pool that lends out bitmaps by size and fill colour and takes them back for reuse.
 * The fixture's clock reads a member, so a test decides at what time each bitmap is borrowed, and
 * the global logger, emptied before each test, collects what the pool reports. A bitmap counts as
 * in use from GetDadc to ReleaseDadc, then stays as a surface until another size replaces it or
 * FreeAll drops it. The last test shares a separate pool between two threads.
 */
#include "render/DadcPool.h"

#include <thread>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"

namespace {

class DadcPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Logger.ResetForTest(); }
  std::int64_t m_Now = 1000;
  // The lambda reads m_Now at each call, so assigning m_Now moves the clock. m_Now is declared
  // first and so is set before the pool is built.
  DadcPool m_Pool{[this] { return m_Now; }};
};

TEST_F(DadcPoolTest, ThirtyThreeBitmapsWithoutReleaseGiveNull) {
  std::vector<CDADC*> taken;
  for (int i = 0; i < 32; ++i) {
    CDADC* d = m_Pool.GetDadc(SIZE{4, 4}, RGB(1, 2, 3));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDC()->GetPixel(3, 3), RGB(1, 2, 3));
    taken.push_back(d);
  }
  // The size matches, but all 32 bitmaps are lent out, so none can be reused or replaced.
  EXPECT_EQ(m_Pool.GetDadc(SIZE{4, 4}, 0), nullptr);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "Out of memory in the DADC pool");
  EXPECT_EQ(m_Pool.CountInUse(), 32);
  for (CDADC* d : taken) m_Pool.ReleaseDadc(d);
  EXPECT_EQ(m_Pool.CountInUse(), 0);
  EXPECT_EQ(m_Pool.CountSurfaces(), 32);
}

TEST_F(DadcPoolTest, ReleasedBitmapIsReusedAndRefilled) {
  CDADC* a = m_Pool.GetDadc(SIZE{6, 3}, RGB(255, 0, 0));
  CDADC* b = m_Pool.GetDadc(SIZE{6, 3}, RGB(0, 255, 0));
  EXPECT_NE(a, b);
  m_Pool.ReleaseDadc(a);
  CDADC* again = m_Pool.GetDadc(SIZE{6, 3}, RGB(0, 0, 255));
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->GetDC()->GetPixel(5, 2), RGB(0, 0, 255));
  EXPECT_EQ(m_Pool.CountSurfaces(), 2);
}

TEST_F(DadcPoolTest, ABorrowerThatFillsLaterGetsAReusedBitmapAsItWasLeft) {
  bool fillLater = true;
  CDADC* a = m_Pool.GetDadc(SIZE{6, 3}, RGB(255, 0, 0), &fillLater);
  EXPECT_FALSE(fillLater);  // new: filled already
  EXPECT_EQ(a->GetDC()->GetPixel(5, 2), RGB(255, 0, 0));
  a->GetDC()->SetPixel(1, 1, RGB(7, 7, 7));
  m_Pool.ReleaseDadc(a);
  // fillLater is false on entry here, so the true expected below must come from the pool.
  CDADC* again = m_Pool.GetDadc(SIZE{6, 3}, RGB(0, 0, 255), &fillLater);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(fillLater);
  EXPECT_EQ(again->GetDC()->GetPixel(1, 1), RGB(7, 7, 7));
  EXPECT_EQ(again->GetDC()->GetPixel(5, 2), RGB(255, 0, 0));
}

TEST_F(DadcPoolTest, NewSizeReplacesTheLeastRecentlyUsed) {
  // Slot i holds an (i + 1) x 1 bitmap; slots 5 and 9 were used longest ago, at the same second.
  std::vector<CDADC*> old;
  for (int i = 0; i < 32; ++i) {
    m_Now = (i == 5 || i == 9) ? 10 : 100 + i;
    old.push_back(m_Pool.GetDadc(SIZE{i + 1, 1}, 0));
  }
  // All go back at time 131, so it is the time of borrowing, not of release, that makes slots 5
  // and 9 the oldest.
  for (CDADC* d : old) m_Pool.ReleaseDadc(d);
  m_Now = 500;
  CDADC* fresh = m_Pool.GetDadc(SIZE{50, 50}, RGB(9, 9, 9));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetWidth(), 50);
  EXPECT_EQ(m_Pool.CountSurfaces(), 32);
  // Every other size is still there, slot 9's included.
  for (int i = 0; i < 32; ++i) {
    if (i == 5) continue;
    // These 31 stay borrowed and, with fresh, fill all 32 slots.
    EXPECT_EQ(m_Pool.GetDadc(SIZE{i + 1, 1}, 0), old[i]) << i;
  }
  // Slot 5's size is gone, and no slot is free to make it again.
  EXPECT_EQ(m_Pool.GetDadc(SIZE{6, 1}, 0), nullptr);
}

TEST_F(DadcPoolTest, ReleasingAnUnknownPointerOrTwiceChangesNothing) {
  CDADC* a = m_Pool.GetDadc(SIZE{2, 2}, 0);
  // Same size as a, so only the pointer tells them apart.
  CDADC stranger(2, 2, 0);
  m_Pool.ReleaseDadc(&stranger);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("Could not find DADC "), std::string::npos);
  EXPECT_EQ(m_Pool.CountInUse(), 1);
  m_Pool.ReleaseDadc(a);
  g_Logger.ResetForTest();
  m_Pool.ReleaseDadc(a);
  EXPECT_TRUE(g_Logger.IsErrorPending());
  m_Pool.ReleaseDadc(nullptr);
  EXPECT_EQ(m_Pool.CountInUse(), 0);
  EXPECT_EQ(m_Pool.CountSurfaces(), 1);
  m_Pool.FreeAll();
  EXPECT_EQ(m_Pool.CountSurfaces(), 0);
}

TEST_F(DadcPoolTest, TwoThreadsShareThePool) {
  DadcPool pool;  // the system clock
  auto work = [&pool](int id) {
    for (int i = 0; i < 300; ++i) {
      // Widths run from 8 to 12: five sizes, at most two of each lent at once, hence the limit of
      // 10 surfaces below.
      SIZE size{8 + (i + id) % 5, 8};
      CDADC* d = pool.GetDadc(size, RGB(id, i & 0xFF, 0));
      ASSERT_NE(d, nullptr);
      // The borrower has the bitmap to itself until it gives it back.
      ASSERT_EQ(d->GetDC()->GetPixel(0, 7), RGB(id, i & 0xFF, 0));
      d->GetDC()->FillSolidRect(RECT{0, 0, 8, 8}, RGB(id, 1, 1));
      ASSERT_EQ(d->GetDC()->GetPixel(7, 0), RGB(id, 1, 1));
      pool.ReleaseDadc(d);
    }
  };
  std::thread a(work, 1), b(work, 2);
  a.join();
  b.join();
  EXPECT_EQ(pool.CountInUse(), 0);
  EXPECT_LE(pool.CountSurfaces(), 10);
}

}  // namespace
