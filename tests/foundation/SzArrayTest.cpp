/*
 * Checks a list of distinct texts that ignores case, keeps insertion order and reports refused
 * calls through Messages() while leaving its contents alone. Each test builds its own array and
 * compares both the entries and the exact messages. The message list is shared with the array
 * code, so a test clears it between steps when it needs to see only the latest report.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/SzArray.h"

namespace {

std::vector<std::string> Entries(const CSzArray& a) {
  std::vector<std::string> out;
  // Stopping at GetCount() matters, since an index past the end would add a message and upset the
  // checks that follow.
  for (int i = 0; i < a.GetCount(); ++i) out.emplace_back(a.GetStringAt(static_cast<unsigned>(i)));
  return out;
}

}  // namespace

TEST(SzArray, KeepsDistinctTextsInOrderIgnoringCase) {
  CSzArray a;
  a.AddString("Leaf");
  a.AddString("Oak");
  a.AddString("LEAF");
  EXPECT_EQ(Entries(a), (std::vector<std::string>{"Leaf", "Oak"}));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CSzArray::AddString(LEAF), string already present"}));
  EXPECT_TRUE(a.IsPresent("oak"));
  EXPECT_FALSE(a.IsPresent("Oa"));
  EXPECT_FALSE(a.IsPresent(nullptr));
}

TEST(SzArray, RemovingClosesTheGapAndRefusalsChangeNothing) {
  CSzArray a;
  for (const char* s : {"one", "two", "three"}) a.AddString(s);
  a.RemoveString("TWO");
  EXPECT_EQ(Entries(a), (std::vector<std::string>{"one", "three"}));
  EXPECT_TRUE(Messages().Texts().empty());
  a.RemoveString("four");
  a.RemoveString(nullptr);
  EXPECT_EQ(Entries(a), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"ERROR:CSzArray::RemoveString(four), could not find it",
                                                          "ERROR:CSzArray::RemoveString(NULL)"}));
}

TEST(SzArray, LimitAndOutOfRange) {
  CSzArray a;
  // An empty array has nothing to fall back on and gives null; a filled one gives its first entry,
  // as the end of this test shows.
  EXPECT_EQ(a.GetStringAt(0), nullptr);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CSzArray::GetStringAt(0) out of range"}));
  Messages().Clear();
  // Adds s0 to s2500, one more than fits, so only s2500 is refused.
  for (int i = 0; i < 2501; ++i) a.AddString('s' + std::to_string(i));
  EXPECT_EQ(a.GetCount(), 2500);
  EXPECT_FALSE(a.IsPresent("s2500"));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CSzArray::AddString, too many strings:2500"}));
  Messages().Clear();
  EXPECT_STREQ(a.GetStringAt(2500), "s0");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CSzArray::GetStringAt(2500) out of range"}));
}

TEST(SzArray, CopiesAreIndependent) {
  CSzArray a;
  a.AddString("x");
  a.AddString("y");
  CSzArray b(a);
  CSzArray c;
  c.AddString("old");
  c = a;
  const CSzArray& self = c;
  c = self;  // assigning an array to itself keeps it
  // `a` becomes y, z after the copies were made; b and c must still hold x, y, and "old" must be
  // gone from c.
  a.RemoveString("x");
  a.AddString("z");
  EXPECT_EQ(Entries(b), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Entries(c), (std::vector<std::string>{"x", "y"}));
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_TRUE(Messages().Texts().empty());
}
