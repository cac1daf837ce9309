/*
 * Checks how a picture list moves its current index as pictures are added and deleted, what it
 * logs when it refuses a call, and how a parentage record keeps its values after a bad setting.
 * Test pictures carry their number as the aspect's width, so a test can read back which picture an
 * index leads to. Refusals are checked by the logged message and by the state left behind.
 */
#include <memory>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "model/Sequence.h"
#include "model/TriTesk.h"

namespace {

// Records told apart by their aspect's width.
std::unique_ptr<CTriTesk> Numbered(unsigned n) {
  auto tesk = std::make_unique<CTriTesk>();
  tesk->SetAspect(CAspect::CAspectFromRatio(n, 1));
  return tesk;
}

// Returns 0 for null, so a missing picture fails the comparison instead of crashing the test;
// numbers therefore start at 1.
unsigned NumberOf(const CTriTesk* tesk) { return tesk != nullptr ? tesk->GetAspect().GetWidth() : 0; }

}  // namespace

TEST(ImageSequence, HoldsAtMostThirtyPictures) {
  CSequence seq;
  for (unsigned i = 1; i <= 20; ++i) EXPECT_TRUE(seq.Add(Numbered(i)));
  for (unsigned i = 1; i <= 10; ++i) EXPECT_TRUE(seq.Add(Numbered(1)));
  EXPECT_TRUE(seq.IsFull());
  auto extra = Numbered(7);
  // std::move is just a cast here: a refused Add must leave the pointer in extra, which a by-value
  // parameter would have emptied.
  EXPECT_FALSE(seq.Add(std::move(extra)));
  EXPECT_TRUE(Messages().Contains("ERROR: CSequence::Add (the sequence is full).\n"));
  ASSERT_NE(extra, nullptr);  // still the caller's
  EXPECT_EQ(seq.GetSize(), 30u);
  EXPECT_EQ(seq.GetCurrentIndex(), 29);
  EXPECT_FALSE(seq.Add(nullptr));
  EXPECT_TRUE(Messages().Contains("ERROR: CSequence::Add(NULL)"));
  seq.Clear();
  EXPECT_TRUE(seq.IsEmpty());
  EXPECT_EQ(seq.GetCurrentIndex(), 0);
}

TEST(ImageSequence, DeletingTheCurrentPicture) {
  CSequence seq;
  for (unsigned i = 1; i <= 5; ++i) seq.Add(Numbered(i));
  seq.SetCurrentIndex(2);
  // Index 2 holds picture 3; picture 4 moves up into its place, so the index can stay.
  seq.DeleteCurrentTesk();
  EXPECT_EQ(seq.GetSize(), 4u);
  EXPECT_EQ(seq.GetCurrentIndex(), 2);
  EXPECT_EQ(NumberOf(seq.GetCurrentTesk()), 4u);

  // The list is now 1, 2, 4, 5, 9 with index 4; with nothing behind 9 to move up, the index steps
  // back to 3.
  seq.Add(Numbered(9));
  seq.DeleteCurrentTesk();  // the last of five
  EXPECT_EQ(seq.GetCurrentIndex(), 3);
  EXPECT_EQ(NumberOf(seq.GetCurrentTesk()), 5u);

  CSequence one;
  one.Add(Numbered(1));
  one.DeleteCurrentTesk();
  EXPECT_TRUE(one.IsEmpty());
  EXPECT_EQ(one.GetCurrentIndex(), -1);
  EXPECT_EQ(one.GetCurrentTesk(), nullptr);
  EXPECT_TRUE(Messages().Contains("GetCurrentTesk error. Sequence is empty"));
  one.DeleteCurrentTesk();
  EXPECT_TRUE(Messages().Contains("DeleteCurrentTesk error. Sequence is empty"));
  one.Add(Numbered(3));
  EXPECT_EQ(one.GetCurrentIndex(), 0);
  EXPECT_EQ(NumberOf(one.GetCurrentTesk()), 3u);
}

TEST(ImageSequence, IndexChecks) {
  CSequence seq;
  EXPECT_EQ(seq.GetTeskAt(0), nullptr);
  EXPECT_TRUE(Messages().Contains("GetTeskAt(0) but sequence is empty"));
  seq.Add(Numbered(1));
  seq.Add(Numbered(2));
  EXPECT_EQ(NumberOf(seq.GetTeskAt(0)), 1u);
  EXPECT_EQ(seq.GetTeskAt(2), nullptr);
  EXPECT_TRUE(Messages().Contains("GetTeskAt(2) index error"));
  seq.SetCurrentIndex(2);
  EXPECT_TRUE(Messages().Contains("SCI 2, but sequence is 2 long"));
  EXPECT_EQ(seq.GetCurrentIndex(), 1);
  seq.SetCurrentIndex(0);
  EXPECT_EQ(seq.GetCurrentIndex(), 0);
}

TEST(BreedSpec, DefaultAndInBreeding) {
  CBreedSpec spec;
  EXPECT_EQ(spec.GetLayParent(), 0);
  EXPECT_EQ(spec.GetSchemeParent(), 1);
  EXPECT_EQ(spec.GetInterpParent(), 0);
  EXPECT_EQ(spec.GetAspectParent(), 1);
  spec.SetParentage(1, 1, 1, 1);
  // Taking all four from one parent is refused for either parent: the defaults 0, 1, 0, 1 stay and
  // each call logs once.
  spec.SetParentage(0, 0, 0, 0);
  EXPECT_EQ(spec.GetSchemeParent(), 1);
  EXPECT_EQ(spec.GetAspectParent(), 1);
  EXPECT_EQ(Messages().Texts().size(), 2u);
  EXPECT_TRUE(Messages().Contains("CBreedSpec::SetParentage specifies in-breeding"));
  spec.SetParentage(1, 1, 1, 0);
  EXPECT_EQ(spec.GetLayParent(), 1);
  EXPECT_EQ(spec.GetAspectParent(), 0);
}
