/*
 * Checks the enum text tables through one list of functions, so a single loop covers 25 enums. A
 * value is turned into its text and back; the table rows pair the two, and a row's position equals
 * its value. A miss falls back to row 0 and leaves a message. Other tests pin the texts and their
 * order, the random picks through queued raw draws, and the integer form in presets. Draw counts
 * and messages are shared state, so they are reset or cleared before a check relies on them.
 */
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Format.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/Enums.h"

namespace {

// Holds one enum's functions with the type reduced to int, so different enums fit in one array.
// The count is written by hand, which makes a row added to or lost from a table show up.
struct EnumFuncs {
  const char* name;
  std::function<const char*(int)> desc;
  std::function<int(std::string_view)> fromDesc;
  std::function<std::span<const EnumRow>()> rows;
  int count;
};

// Pastes the name into the function names: Decor with 4 gives the label "Decor", GetDecorDesc,
// GetDecorFromDesc and GetDecorRows. The lambda turns the parsed enum value into an int.
#define ENUM_FUNCS(E, n) \
  EnumFuncs { #E, Get##E##Desc, [](std::string_view t) { return static_cast<int>(Get##E##FromDesc(t)); }, Get##E##Rows, n }

// The order has to match GetAllEnumTables, because the round-trip test pairs the two by index; a
// new enum goes at the same place in both.
const EnumFuncs kAll[] = {
    ENUM_FUNCS(ClockDir, 3),     ENUM_FUNCS(SimShape, 3),        ENUM_FUNCS(OutFill, 5),
    ENUM_FUNCS(Sidedness, 4),    ENUM_FUNCS(Shapeness, 2),       ENUM_FUNCS(ColorMode, 2),
    ENUM_FUNCS(HorVer, 2),       ENUM_FUNCS(WarpCol, 2),         ENUM_FUNCS(Symm, 4),
    ENUM_FUNCS(AngOrient, 3),    ENUM_FUNCS(ABShape, 6),         ENUM_FUNCS(GradShad, 3),
    ENUM_FUNCS(KiteHead, 5),     ENUM_FUNCS(TriangleType, 4),    ENUM_FUNCS(PolyDraw, 2),
    ENUM_FUNCS(WpItem, 6),       ENUM_FUNCS(BreakupType, 2),     ENUM_FUNCS(InnerShapePresence, 5),
    ENUM_FUNCS(RoseWindowDecor, 5), ENUM_FUNCS(AbstractLeaf, 4), ENUM_FUNCS(StarType, 7),
    ENUM_FUNCS(SILineType, 5),   ENUM_FUNCS(ArabType, 3),        ENUM_FUNCS(ArabCurve, 3),
    ENUM_FUNCS(Decor, 4),
};

std::string Upper(std::string s) {
  // toupper needs a value that fits unsigned char, so a negative char has to be cast first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TEST(Enums, EveryTextRoundTripsAndUnknownsFallBack) {
  ASSERT_EQ(GetAllEnumTables().size(), std::size(kAll));
  for (size_t t = 0; t < std::size(kAll); ++t) {
    const EnumFuncs& e = kAll[t];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(GetAllEnumTables()[t].name, e.name);
    ASSERT_EQ(static_cast<int>(e.rows().size()), e.count);
    for (int v = 0; v < e.count; ++v) {
      EXPECT_EQ(e.rows()[v].value, v);
      const char* text = e.desc(v);
      EXPECT_STREQ(text, e.rows()[v].text);
      EXPECT_EQ(e.fromDesc(text), v) << text;
      EXPECT_EQ(e.fromDesc(Upper(text)), v) << text;
    }
    EXPECT_TRUE(Messages().Texts().empty());

    // The nearest values outside the range on either side, 4 and -1 for Decor. Each must give the
    // text of row 0 and exactly one message that names the rejected number.
    for (int bad : {e.count, -1}) {
      Messages().Clear();
      EXPECT_STREQ(e.desc(bad), e.rows()[0].text);
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{StrPrintf("Get%sDesc(%d) error", e.name, bad)});
    }
    // A listed text with a blank after it is not that text.
    for (const std::string& bad : {std::string("no such text"), std::string(), std::string(e.rows()[1].text) + " "}) {
      Messages().Clear();
      EXPECT_EQ(e.fromDesc(bad), 0) << bad;
      EXPECT_EQ(Messages().Texts(),
                std::vector<std::string>{StrPrintf("Get%sFromDesc(%s) error", e.name, bad.c_str())});
    }
    Messages().Clear();
  }
}

TEST(Enums, TextsAsTheDialogsShowThem) {
  EXPECT_STREQ(GetOutFillDesc(OF_OUTLINED_AND_FILLED), "Outlined and Filled");
  EXPECT_EQ(GetOutFillFromDesc("OUTLINED AND FILLED"), OF_OUTLINED_AND_FILLED);
  EXPECT_STREQ(GetTriangleTypeDesc(1), "Isoceles");
  EXPECT_STREQ(GetClockDirDesc(CD_ANTI_CLOCKWISE), "Anti-Clockwise");
  EXPECT_STREQ(GetStarTypeDesc(ST_FILLED_6), "Filled 6 Pointed Star");
  EXPECT_STREQ(GetSILineTypeDesc(SIL_LADDER), "Ladder");
  EXPECT_STREQ(GetABShapeDesc(AB_HORIZONTAL_LINES), "Horizontal Lines");
  EXPECT_STREQ(GetInnerShapePresenceDesc(ISP_VERTICAL), "Vertical");
  EXPECT_STREQ(GetRoseWindowDecorDesc(RWD_INVERTED_SEMI_CIRCLE), "Inverted Semi-Circle");
  EXPECT_STREQ(GetSymmDesc(SY_NONE), "No Symmetry");
  EXPECT_TRUE(Messages().Texts().empty());

  // Star types run from 0 to 6, so 7 is the first bad value and gets the text of row 0.
  EXPECT_STREQ(GetStarTypeDesc(7), "Spherical Star");
  EXPECT_TRUE(Messages().Contains("GetStarTypeDesc(7) error"));
  EXPECT_EQ(GetSymmFromDesc("Diagonal"), SY_LEFT_RIGHT);
  EXPECT_TRUE(Messages().Contains("GetSymmFromDesc(Diagonal) error"));
}

TEST(Enums, RandomOutFillIsOneDrawAndCanBeNone) {
  // The lowest raw draw picks the first of the five values and the highest the last; 16383 lies
  // just under the middle of the range and gives index 2, OF_FILLED.
  RandomTestHooks::QueueRawDraws({0, 32767, 16383});
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(GetRandomOutFill(), OF_NONE);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 1u);
  EXPECT_EQ(GetRandomOutFill(), OF_RANDOM);
  EXPECT_EQ(GetRandomOutFill(), OF_FILLED);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
}

TEST(Enums, ArabesqueRandomPicksAreOneDrawEach) {
  // The highest raw value gives the last entry of a list and 0 the first, whether the list has
  // three entries or, as Decor, four.
  RandomTestHooks::QueueRawDraws({32767, 0, 32767});
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(GetRandomArabType(), AT_RANDOM);
  EXPECT_EQ(GetRandomArabCurve(), AC_INTERNAL);
  EXPECT_EQ(GetRandomDecor(), DC_RANDOM);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
}

TEST(Enums, StoredInPresetsAsPlainIntegers) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const KiteHead head = KH_DOT;
  const OutFill fill = OF_OUTLINED_AND_FILLED;
  SavePreset(f, "m_eKiteHead", &head);
  SavePreset(f, "m_eOutFill", &fill);
  // A stream open for update needs a flush or a reposition between writing and reading.
  std::fflush(f);
  std::rewind(f);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "m_eKiteHead=3\n");
  // The start values differ from the saved ones, so a load that leaves them alone is noticed.
  KiteHead headBack = KH_TRIANGLE;
  OutFill fillBack = OF_NONE;
  // The fgets above has already passed the m_eKiteHead line, so the second load here succeeds only
  // if the lookup goes back to earlier lines. Members may thus be loaded in another order than
  // they were saved.
  EXPECT_TRUE(LoadPreset(f, "m_eOutFill", &fillBack));
  EXPECT_TRUE(LoadPreset(f, "m_eKiteHead", &headBack));
  EXPECT_EQ(headBack, KH_DOT);
  EXPECT_EQ(fillBack, OF_OUTLINED_AND_FILLED);
  std::fclose(f);
}

// The texts are what the settings dialogs list, in this order; a changed or
// reordered text would silently change what a chosen entry means.
TEST(Enums, TablesHoldTheirTextsInOrder) {
  const std::pair<const char*, const char*> expected[] = {
      {"ClockDir", "Clockwise|Anti-Clockwise|Random"},
      {"SimShape", "Diamond|Square|Disk"},
      {"OutFill", "None|Outlined|Filled|Outlined and Filled|Random"},
      {"Sidedness", "Inner|Outer|Both|Randomly"},
      {"Shapeness", "Single Lines|Closed shape"},
      {"ColorMode", "Graded|Random"},
      {"HorVer", "Horizontal|Vertical"},
      {"WarpCol", "Alternate|Graded"},
      {"Symm", "Left Right Symmetry|Top Bottom Symmetry|Both|No Symmetry"},
      {"AngOrient", "Random|Follows Form|Fixed"},
      {"ABShape", "Nothing|Point|Vertical Lines|Horizontal Lines|Circle|Square"},
      {"GradShad", "Random Shading|Disk Shading|Rectangular Shading"},
      {"KiteHead", "Triangle|Ellipse|Diamond|Dot|None"},
      {"TriangleType", "Equilateral|Isoceles|Scalene|Mixed"},
      {"PolyDraw", "Draw as lines|Draw as closed shape"},
      {"WpItem", "Line|Dots|Ellipse|Diamond|Rectangle|Cross"},
      {"BreakupType", "Break from center|Break in stripes"},
      {"InnerShapePresence", "No|Always|Random|Horizontal|Vertical"},
      {"RoseWindowDecor", "Quadrilateral|Semi-Circle|Inverted Semi-Circle|Circle|Diamond"},
      {"AbstractLeaf", "Whole Leaf|Leaf Top Half|Leaf Bottom Half|Random Leaf"},
      {"StarType",
       "Spherical Star|Empty 4 Pointed Star|Empty 5 Pointed Star|Empty 6 Pointed Star|Filled 4 Pointed Star|"
       "Filled 5 Pointed Star|Filled 6 Pointed Star"},
      {"SILineType", "Simple Line|Arc Line|Curved Line|Ladder|Random"},
      {"ArabType", "Crescent|Ess|Random"},
      {"ArabCurve", "Internal|External|Random"},
      {"Decor", "No Decoration|Ribbed|Disked|Random"},
  };
  ASSERT_EQ(GetAllEnumTables().size(), std::size(expected));
  for (size_t t = 0; t < std::size(expected); ++t) {
    const auto& table = GetAllEnumTables()[t];
    EXPECT_STREQ(table.name, expected[t].first);
    // Joining the rows lets one comparison catch a changed, moved, missing or extra text.
    std::string joined;
    for (const EnumRow& row : table.rows) {
      if (!joined.empty()) joined += '|';
      joined += row.text;
    }
    EXPECT_EQ(joined, expected[t].second) << table.name;
  }
}
