/*
 * Exercises a list of named colour parts: adding and finding them, setting colours and fixed
 * flags, and carrying the list through preset text and back. A fresh list already holds
 * Background, so added parts start at index 1. Misuse shows up as text in Messages(), which the
 * later cases clear before provoking the message they look for. Loading takes an interpretation
 * beside the file, because a stored name has to be found there before its entry is kept.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/PresetLines.h"
#include "model/FakeGenerators.h"
#include "model/NamedCols.h"
#include "model/PresetFile.h"
#include "model/TeskInterp.h"

TEST(NamedCols, NewListAndRegisteredParts) {
  CNamedCols cols;
  EXPECT_EQ(cols.GetCount(), 1u);
  EXPECT_STREQ(cols.GetPartName(0), "Background");
  // Index 1 is one past the only part: the caller gets the printable text "ERROR", not a null
  // pointer, and a message is logged.
  EXPECT_STREQ(cols.GetPartName(1), "ERROR");
  EXPECT_TRUE(Messages().Contains("CNamedCols::GetPartName(1) out of range"));

  // The null ends the list early, so "Never" is not added: Background plus two names makes 3.
  cols.AddPartNames({"Outline", "Fill", nullptr, "Never"});
  ASSERT_EQ(cols.GetCount(), 3u);
  EXPECT_STREQ(cols.GetPartName(2), "Fill");
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(cols.GetColByIndex(i), g_ColorBlack);
    EXPECT_FALSE(cols.IsFixed(i));
  }
  // At most 15 names per call.
  CNamedCols many;
  // Sixteen names are offered and 15 taken, which with Background makes 16; without the limit the
  // count would be 17.
  many.AddPartNames({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"});
  EXPECT_EQ(many.GetCount(), 16u);
}

TEST(NamedCols, FindAndSetByNameIgnoringCase) {
  CNamedCols cols;
  cols.AddPartNames({"Outline", "Fill"});
  // 99 is no valid index here, so the 2 seen below must have been written by FindPart.
  unsigned i = 99;
  EXPECT_TRUE(cols.FindPart(i, "fILL"));
  EXPECT_EQ(i, 2u);
  EXPECT_TRUE(cols.SetColByName("outline", CColor::CColorRGB(1, 2, 3)));
  EXPECT_EQ(cols.GetColByIndex(1), CColor::CColorRGB(1, 2, 3));
  EXPECT_FALSE(cols.FindPart(i, "Dots"));
  // An unknown name reads as black, which is also the colour of a new part, so only the results of
  // FindPart and SetColByName tell the two apart.
  EXPECT_EQ(cols.GetColByName("Dots"), g_ColorBlack);
  EXPECT_FALSE(cols.SetColByName("Dots", g_ColorWhite));
}

TEST(NamedCols, OutOfRangeSettersChangeNothing) {
  CNamedCols cols;
  cols.SetFixedVal(true, 3);
  cols.SetColByIndex(3, g_ColorWhite);
  EXPECT_FALSE(cols.IsFixed(3));
  EXPECT_EQ(cols.GetColByIndex(3), g_ColorBlack);
  const auto texts = Messages().Texts();
  // The two getters log as well as the two setters, hence four messages in call order.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "CNamedCols::SetFixedVal(3) out of range");
  EXPECT_EQ(texts[1], "CNamedCols::SetColByIndex(3) out of range");
  EXPECT_EQ(texts[2], "CNamedCols::IsFixed(3) out of range");
  EXPECT_EQ(texts[3], "CNamedCols::GetColByIndex(3) out of range");
}

TEST(NamedCols, BackgroundAloneWritesSixLines) {
  CNamedCols cols;
  // One count line and five lines for the single part make the six.
  EXPECT_EQ(PresetTextOf(cols),
            "iNumNamedCols=1\nColPart_0_Name=Background\nColPart_0_Fixed=0\nColPart_0_Red=0\n"
            "ColPart_0_Green=0\nColPart_0_Blue=0\n");
}

TEST(NamedCols, SaveAndLoadThroughTheSameInterpretation) {
  CFakeIntGen gen;
  CTeskInterp interp(&gen, 5);
  CNamedCols cols;
  interp.GetAsIntGen()->GetNamedCols(cols);
  cols.SetColByIndex(1, CColor::CColorRGB(10, 20, 30));
  cols.SetFixedVal(true, 2);
  cols.SetColByIndex(2, CColor::CColorRGB(200, 100, 0));

  // Names in the file are in another case: the loaded list points at the
  // generator's own names.
  std::string text = PresetTextOf(cols);
  // Both strings are 8 characters long, and the leading "=" ties the match to the start of a
  // value.
  text.replace(text.find("=Outline"), 8, "=OUTLINE");
  CMemoryPresetFile file(text);
  CNamedCols loaded;
  loaded.LoadFromPreset(file.File(), &interp);
  ASSERT_EQ(loaded.GetCount(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    // This compares the pointers, not the letters: a copy of the name with equal text would fail.
    EXPECT_EQ(loaded.GetPartName(i), interp.GetAsIntGen()->NamedCols().GetPartName(i));
    EXPECT_EQ(loaded.GetColByIndex(i), cols.GetColByIndex(i));
    EXPECT_EQ(loaded.IsFixed(i), cols.IsFixed(i));
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(NamedCols, DamagedListsLoadSafely) {
  CFakeIntGen gen;
  CTeskInterp interp(&gen, 5);
  {
    // No count line: an empty list.
    CMemoryPresetFile file("ColPart_0_Name=Background\n");
    CNamedCols loaded;
    loaded.LoadFromPreset(file.File(), &interp);
    // The list held Background before the load, so 0 shows that loading drops the earlier
    // contents.
    EXPECT_EQ(loaded.GetCount(), 0u);
  }
  {
    // A huge count stops at the first entry whose name is missing.
    CMemoryPresetFile file(
        "iNumNamedCols=2000000000\nColPart_0_Name=Fill\nColPart_0_Fixed=1\nColPart_0_Red=1\n"
        "ColPart_0_Green=2\nColPart_0_Blue=3\n");
    CNamedCols loaded;
    Messages().Clear();
    loaded.LoadFromPreset(file.File(), &interp);
    ASSERT_EQ(loaded.GetCount(), 1u);
    EXPECT_STREQ(loaded.GetPartName(0), "Fill");
    EXPECT_TRUE(loaded.IsFixed(0));
    // The missing name leaves nothing between "color " and the line break.
    EXPECT_TRUE(Messages().Contains("Could not find named color \nin the interpretation Standard"));
  }
  {
    // A count the writer never gives is said once, as the preset holds it.
    for (const char* count : {"-5", "99999999999"}) {
      SCOPED_TRACE(count);
      std::vector<std::string> notes;
      SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
      CMemoryPresetFile file(std::string("iNumNamedCols=") + count + "\nColPart_0_Name=Fill\n");
      CNamedCols loaded;
      loaded.LoadFromPreset(file.File(), &interp);
      // The listener holds a reference to notes, so it must be removed before notes goes out of
      // scope at the end of this round.
      SetPresetNoteListener({});
      ASSERT_EQ(notes.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // that leaves the value taken open.
      EXPECT_EQ(notes[0].rfind(std::string("Preset value iNumNamedCols=") + count + " taken as ", 0), 0u) << notes[0];
    }
    Messages().Clear();
  }
  {
    // Without an interpretation nothing can be named.
    CMemoryPresetFile file("iNumNamedCols=1\nColPart_0_Name=Background\n");
    CNamedCols loaded;
    Messages().Clear();
    loaded.LoadFromPreset(file.File(), nullptr);
    EXPECT_EQ(loaded.GetCount(), 0u);
    EXPECT_TRUE(Messages().Contains("Could not find named color Background\nin the interpretation "));
  }
}
