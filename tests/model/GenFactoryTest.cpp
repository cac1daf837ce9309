#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenFactory.h"

namespace {

// The raw draw for which RandInt(a, b) gives the wanted value.
int RawForRandInt(int a, int b, int wanted) {
  for (int raw = 0; raw < 32767; ++raw) {
    RandomTestHooks::QueueRawDraws({raw});
    if (RandInt(a, b) == wanted) return raw;
  }
  return -1;
}

}  // namespace

TEST(IdTables, RowsHoldEveryIdOnceAfterTheEmptyRow) {
  auto check = [](const auto& table, int n) {
    EXPECT_EQ(table[0].id, 0);
    EXPECT_STREQ(table[0].name, "");
    std::vector<int> seen(n + 1, 0);
    for (size_t row = 1; row < table.size(); ++row) {
      ASSERT_GE(table[row].id, 1);
      ASSERT_LE(table[row].id, n);
      ++seen[table[row].id];
    }
    for (int id = 1; id <= n; ++id) EXPECT_EQ(seen[id], 1) << id;
  };
  check(g_LayoutIdTable, 50);
  check(g_InterpIdTable, 43);
  check(g_SchemeIdTable, 4);
}

TEST(IdTables, LookupsByIdNameAndRow) {
  EXPECT_STREQ(GetLayoutNameString(25), "User Form");
  EXPECT_EQ(GetLayoutNumByIndex(43), 25);
  EXPECT_EQ(GetLayoutNumByIndex(25), 26);
  EXPECT_STREQ(GetLayoutNameStringByIndex(14), "Single Line");
  EXPECT_EQ(GetLayoutNumFromString("random ellipses "), 22);
  EXPECT_STREQ(GetInterpNameByIndex(7), "Floral");
  EXPECT_EQ(GetInterpNumFromString("FLORAL"), 24);
  EXPECT_STREQ(GetInterpNameString(1), "Standard");
  EXPECT_STREQ(GetSchemeNameString(3), "Colors from an image");
  EXPECT_EQ(GetSchemeNumFromString("complementary"), 4);
  EXPECT_STREQ(GetSchemeNameByIndex(2), "Hsv selected colors");
  // Id 0 and the empty name find row 0 quietly.
  EXPECT_STREQ(GetLayoutNameString(0), "");
  EXPECT_EQ(GetLayoutNumFromString(""), 0);
  EXPECT_EQ(GetInterpNumFromString(nullptr), 0);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(IdTables, MissesLogAndGiveTheNeutralValue) {
  struct Case {
    std::function<bool()> call;
    const char* message;
  };
  const Case cases[] = {
      {[] { return GetLayoutNumFromString("Random Ellipses") == 0; }, "GLNFS: could not find match to Random Ellipses"},
      {[] { return GetInterpNumFromString("Nope") == 0; }, "GINFS: could not find match to Nope"},
      {[] { return GetSchemeNumFromString("Nope") == 0; }, "GCNFS: could not find match to Nope"},
      {[] { return GetLayoutNameString(51) == nullptr; }, "GLNS: could not find string for 51"},
      {[] { return GetInterpNameString(44) == nullptr; }, "GINS: could not find string for 44"},
      {[] { return GetSchemeNameString(5) == nullptr; }, "GetSchemeNameString: could not find string for 5"},
      {[] { return std::string(GetLayoutNameStringByIndex(51)).empty(); }, "GLNSBI: 51"},
      {[] { return GetLayoutNumByIndex(51) == 0; }, "GLNBI: 51"},
      {[] { return std::string(GetInterpNameByIndex(44)).empty(); }, "GINBI: 44"},
      {[] { return std::string(GetSchemeNameByIndex(5)).empty(); }, "GCNBI: 5"},
      {[] { return CAsLayGen::MakeDefaultLayGen(0) == nullptr; }, "CAsLayGen::MakeDefaultLayGen(0)"},
      {[] { return CAsLayGen::MakeDefaultLayGen(51) == nullptr; }, "CAsLayGen::MakeDefaultLayGen(51)"},
      {[] { return CAsIntGen::MakeDefaultInterpGen(44) == nullptr; }, "Problem with :\nCAsIntGen::MakeDefaultInterpGen(44)"},
      {[] { return CAsSchGen::MakeDefaultColGen(5) == nullptr; }, "MDCG: Bad ColGenName(5)"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    EXPECT_TRUE(c.call()) << c.message;
    ASSERT_EQ(Messages().Texts().size(), 1u) << c.message;
    EXPECT_EQ(Messages().Texts()[0], c.message);
  }
}

TEST(IdTables, RandomSchemeFactoryMapsQuartersAndMakesTwoDraws) {
  struct Case {
    int r;
    int id;
  };
  for (const Case& c : {Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{50, 2}, Case{51, 4}, Case{75, 4}}) {
    int raw = RawForRandInt(1, 100, c.r);
    ASSERT_GE(raw, 0);
    RandomTestHooks::QueueRawDraws({12345, raw});
    RandomTestHooks::ResetDrawCount();
    auto gen = CAsSchGen::MakeRandomColGen();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
    ASSERT_NE(gen, nullptr) << c.r;
    EXPECT_EQ(gen->GetSchId(), c.id) << c.r;
    EXPECT_EQ(std::string(gen->GetName()), "NoName");
  }
}

TEST(IdTables, RandomLayoutAndInterpFactoriesMakeTwoDrawsPerCall) {
  for (int seed : {1, 2, 3}) {
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    auto lay = CAsLayGen::MakeRandomLayGen();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
    RandomTestHooks::ResetDrawCount();
    auto interp = CAsIntGen::MakeRandomInterpGen();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
    // Whatever was picked is a type of that id when its class is built.
    if (lay) {
      EXPECT_GE(lay->GetLayId(), 1);
    }
    if (interp) {
      EXPECT_GE(interp->GetIntId(), 1);
    }
  }
}
