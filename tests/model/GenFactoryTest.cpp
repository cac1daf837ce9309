/*
 * Pins the id tables of layouts, interpretations and colour schemes, and the factories that build
 * generators from them. A table row and an id are different numbers: a random factory picks a row,
 * reads its id and makes the generator of that id, while the scheme factory maps a pick from 1 to
 * 100 straight to an id. Lookups that miss return a neutral value and log one message. Queued raw
 * draws steer the random picks, and the number of draws is checked because an extra one would
 * shift the random sequence that follows.
 */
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
  // Finds the value by trial: each raw number is queued and run through RandInt itself, so the
  // helper needs no copy of its formula. The first match is returned, or -1 when none gives the
  // wanted value.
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
    // One slot more than there are ids, so an id can be used directly as the index.
    std::vector<int> seen(n + 1, 0);
    for (size_t row = 1; row < table.size(); ++row) {
      // The range has to be asserted before the id is used as an index. A failed assertion leaves
      // only this lambda, so the other tables are still checked.
      ASSERT_GE(table[row].id, 1);
      ASSERT_LE(table[row].id, n);
      ++seen[table[row].id];
    }
    // With the ids in range and each seen once, the table must have n + 1 rows: 51 for the 50
    // layouts, counting the empty row.
    for (int id = 1; id <= n; ++id) EXPECT_EQ(seen[id], 1) << id;
  };
  check(g_LayoutIdTable, 50);
  check(g_InterpIdTable, 43);
  check(g_SchemeIdTable, 4);
}

TEST(IdTables, LookupsByIdNameAndRow) {
  EXPECT_STREQ(GetLayoutNameString(25), "User Form");
  // The argument is a row here and the result an id: User Form has id 25 but stands in row 43,
  // while row 25 holds Stars with id 26.
  EXPECT_EQ(GetLayoutNumByIndex(43), 25);
  EXPECT_EQ(GetLayoutNumByIndex(25), 26);
  EXPECT_STREQ(GetLayoutNameStringByIndex(14), "Single Line");
  // The case of the letters does not matter but the blank at the end does, as it is part of the
  // name; without it the lookup misses.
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
  // One failing call, true when it gave its neutral value, and the exact message it must leave.
  struct Case {
    std::function<bool()> call;
    const char* message;
  };
  // The bad numbers lie one past the end: 51 for 50 layouts, 44 for 43 interpretations, 5 for 4
  // schemes. A name asked for by id comes back null but one asked for by row comes back empty, so
  // callers have to test for different things. Id 0 has a row and is looked up quietly, yet no
  // layout can be made from it.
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
    // Cleared for each case, since exactly one message is expected from each call.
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
  // Both ends of each quarter are tried, so a bound moved by one is noticed: 25 still gives scheme
  // 1 and 26 gives 2. The third quarter gives id 4, not 3.
  for (const Case& c : {Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{50, 2}, Case{51, 4}, Case{75, 4}}) {
    int raw = RawForRandInt(1, 100, c.r);
    ASSERT_GE(raw, 0);
    // The pick is taken from the second draw. The first gets an arbitrary value that must not
    // affect the scheme, but it has to be queued or the pick would use up the wrong number.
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
    // A null result is accepted here; the number of draws is what has to hold, whichever row was
    // picked.
    if (interp) {
      EXPECT_GE(interp->GetIntId(), 1);
    }
  }
}

TEST(IdTables, RowsInTheirShownOrder) {
  // Row order is what the choose lists show and what the random factories
  // pick by; names are kept with their blanks ("Random Ellipses ").
  auto joined = [](const auto& table) {
    std::string text;
    // Row 0 is left out, being the empty row. Id and name are joined, so a name moved to another
    // id is noticed as well as a changed order.
    for (size_t row = 1; row < table.size(); ++row) {
      text += std::to_string(table[row].id) + ":" + table[row].name + "|";
    }
    return text;
  };
  EXPECT_EQ(joined(g_LayoutIdTable),
            "1:Mandala|6:Regular Polygon|3:Random Dots|4:Random Sticks|2:Random Shapes|7:Grid Of Polygons|"
            "8:Trellis|5:Flying Leap|10:Sticks And Waves|11:Spoked Wheel|12:BioGrowth|13:Chequer Squares|"
            "14:Regular Dots|15:Single Line|16:Paisley|17:Random Circles|18:Chevrons|19:Stripes|"
            "21:Gridded Shapes|9:DottedTrellis|22:Random Ellipses |23:Regular Triangles|20:StringArt|24:Spirals|"
            "26:Stars|27:Connected Squares|28:Grid of Ellipses|29:CelticCircles|30:Stream of Bubbles|"
            "31:Order From Chaos|32:Clock Face|33:Tavo' Stars|34:DumbBells|35:Serpentine|36:Grid of Shapes|"
            "37:Complex Paisley|38:A B Check Grid|39:Packed Disks|40:Stick Flowers|41:Kites|42:Crazy Paving|"
            "43:BrickWall|25:User Form|44:Wallpaper|45:Parallel Lines|46:Rose Window|47:Textual|"
            "48:Packed Triangles|49:Stick People|50:Komposition|");
  EXPECT_EQ(joined(g_InterpIdTable),
            "1:Standard|2:Circled|3:Flying leaped|4:Graphic leaved|5:Diamond barred|6:Sparkled|24:Floral|"
            "7:Ess Disked|8:Ribboned|9:Garvo Folen|10:Arabesque|11:Zig Zag|12:Tipsy Geometry|13:Procreated|"
            "14:Flamed|15:Curves And Rings|16:String Art|17:Graded Grains|18:Radiance|25:Seeds|"
            "26:Gradient Shapes|19:Warp Print|20:Grass|21:ILOL|22:Colorful Magnetism|23:Clumps|27:Paisley|"
            "28:Polygonal Art|29:Optical Art|30:Ameba|31:Psychedelic|32:Rough Sketch|33:Gradient Triangles|"
            "34:Ostrevant|35:Breakup|36:Wrigglies|37:Waviness|38:Abstract Floral|39:Constellation|40:Velmora|"
            "41:Radial Dots And Lines|42:Persian Decor|43:Mirrored Zee|");
  EXPECT_EQ(joined(g_SchemeIdTable), "1:Random colors|2:Hsv selected colors|3:Colors from an image|4:Complementary|");
}

TEST(IdTables, RandomFactoriesPickByRowNotById) {
  // Row 14 of the layouts is Single Line, id 15.
  RandomTestHooks::QueueRawDraws({777, RawForRandInt(1, 50, 14)});
  auto lay = CAsLayGen::MakeRandomLayGen();
  ASSERT_NE(lay, nullptr);
  EXPECT_EQ(lay->GetLayId(), 15);
  // Row 1 of the interpretations is Standard; row 7 is Floral, id 24.
  RandomTestHooks::QueueRawDraws({777, RawForRandInt(1, 43, 1)});
  auto interp = CAsIntGen::MakeRandomInterpGen();
  ASSERT_NE(interp, nullptr);
  EXPECT_EQ(interp->GetIntId(), 1);
  // Cleared so that the message looked for below can only come from the Floral pick.
  Messages().Clear();
  RandomTestHooks::QueueRawDraws({777, RawForRandInt(1, 43, 7)});
  auto floral = CAsIntGen::MakeRandomInterpGen();
  // Either outcome proves the mapping from row 7 to id 24: a generator reports the id itself, and
  // a failed creation names it in the message.
  if (floral) {
    EXPECT_EQ(floral->GetIntId(), 24);
  } else {
    EXPECT_TRUE(Messages().Contains("Problem with :\nCAsIntGen::MakeDefaultInterpGen(24)"));
  }
}
