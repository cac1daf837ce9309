#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/PresetLines.h"
#include "generators/interps/ArcFlowersInt.h"
#include "generators/interps/IvyInt.h"
#include "generators/interps/RoughArtInt.h"
#include "generators/interps/SparkzInt.h"
#include "generators/interps/StdInt.h"
#include "generators/interps/WriggliesInt.h"
#include "generators/layouts/ChevronsLay.h"
#include "model/PresetFile.h"

// A generator's preset edited by hand, as a person with a decimal-comma
// locale might write it: every value whose text is not the value taken is
// said once, naming the key, the text and what was taken, and the preset
// written again holds what was taken.
TEST(PresetValuesNoted, AHandEditedPresetSaysEveryValueItChanges) {
  const std::string edited = "m_bSameCol=yes\nm_iForeCol=99999999999999999999\nm_bFilled=1.0\n"
                             "m_IntThickness=0,015\nm_IntDotRadius=0.0125abc\n";

  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  CAsStdInt loaded;
  CMemoryPresetFile file(edited);
  loaded.LoadFromPreset(file.File());
  SetPresetNoteListener({});

  EXPECT_FALSE(loaded.GetSameCol());
  EXPECT_EQ(loaded.GetForeCol(), 2147483647u);
  // A switch is on when its text starts with a whole number above 0.
  EXPECT_TRUE(loaded.GetFilled());
  EXPECT_EQ(loaded.GetIntThickness(), 0.0);
  EXPECT_EQ(loaded.GetIntDotRadius(), 0.0125);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Preset value m_bSameCol=yes taken as 0",
                       "Preset value m_iForeCol=99999999999999999999 taken as 2147483647",
                       "Preset value m_bFilled=1.0 taken as 1",
                       "Preset value m_IntThickness=0,015 taken as 0",
                       "Preset value m_IntDotRadius=0.0125abc taken as 0.0125",
                   }));

  // Written as the writer writes them, the same values load without a note.
  notes.clear();
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  CAsStdInt again;
  CMemoryPresetFile written(PresetTextOf(loaded));
  again.LoadFromPreset(written.File());
  SetPresetNoteListener({});
  EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
  EXPECT_EQ(PresetTextOf(again), PresetTextOf(loaded));
  EXPECT_TRUE(Messages().Texts().empty());
}

// A line a generator reads by its own code is said the same way.
TEST(PresetValuesNoted, ALineReadByItsOwnCodeIsSaidToo) {
  CRoughArtInt saved;
  saved.SetDotSize(0.05);
  std::string text = PresetTextOf(saved);
  const std::size_t line = text.find("m_DotSize=");
  ASSERT_NE(line, std::string::npos);
  text = text.substr(0, line) + "m_DotSize=0.05abc\n";
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  CRoughArtInt loaded;
  CMemoryPresetFile file(text);
  loaded.LoadFromPreset(file.File());
  SetPresetNoteListener({});
  EXPECT_EQ(loaded.GetDotSize(), 0.05);
  EXPECT_EQ(notes, (std::vector<std::string>{"Preset value m_DotSize=0.05abc taken as 0.05"}));
}

namespace {

// The notes loading the preset text into the generator gives.
template <class Gen>
std::vector<std::string> NotesOfLoading(Gen& gen, const std::string& text) {
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  CMemoryPresetFile file(text);
  gen.LoadFromPreset(file.File());
  SetPresetNoteListener({});
  return notes;
}

// The default preset of the generator with the lines given in place of
// those of their keys.
template <class Gen>
std::string DefaultPresetWith(const std::vector<std::string>& lines) {
  std::string text = "\n" + PresetTextOf(Gen());
  for (const std::string& line : lines) {
    const std::string key = '\n' + line.substr(0, line.find('=') + 1);
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no line" << key;
      continue;
    }
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
  }
  return text.substr(1);
}

}  // namespace

// A switch is on when its text starts with a whole number above 0, off
// otherwise; a text other than 0 or 1 is said, naming what was taken, and
// the switch then draws as the preset written with that value does.
TEST(PresetValuesNoted, ASwitchIsOnForAWholeNumberAbove0) {
  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {{"0", false}, {"1", true},    {"2", true},   {"1.0", true}, {" 2", true},
                        {"1e3", true}, {"99999999999", true}, {"-1", false}, {"0.9", false}, {"abc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsSparkzInt loaded;
    const std::vector<std::string> notes = NotesOfLoading(loaded, DefaultPresetWith<CAsSparkzInt>({std::string("m_bHasBorders=") + c.text}));
    EXPECT_EQ(loaded.GetHasBorders(), c.on);
    const std::string taken = c.on ? "1" : "0";
    if (taken == c.text) {
      EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
    } else {
      EXPECT_EQ(notes, std::vector<std::string>{std::string("Preset value m_bHasBorders=") + c.text + " taken as " + taken});
    }
    CAsSparkzInt written;
    NotesOfLoading(written, DefaultPresetWith<CAsSparkzInt>({"m_bHasBorders=" + taken}));
    EXPECT_EQ(PresetTextOf(loaded), PresetTextOf(written));
  }
}

// A value past its guard's top is brought to the top itself, and the note
// says the preset's text and that bound; a value within one rounding step of
// the top (a draw at the top) is kept as written, without a note.
TEST(PresetValuesNoted, AValuePastItsGuardTakesTheBoundItself) {
  CWriggliesInt wriggles;
  EXPECT_EQ(NotesOfLoading(wriggles, DefaultPresetWith<CWriggliesInt>({"m_Length=0.1009"})),
            std::vector<std::string>{"Preset value m_Length=0.1009 taken as 0.1"});
  EXPECT_EQ(wriggles.GetLength(), 0.1);

  CAsSparkzInt sparks;
  EXPECT_EQ(NotesOfLoading(sparks, DefaultPresetWith<CAsSparkzInt>({"m_IntWidth=      0.006000000000",
                                                                  "m_IntLength=0.0500000005"})),
            std::vector<std::string>{"Preset value m_IntWidth=0.006000000000 taken as 0.005"});
  EXPECT_EQ(sparks.GetIntWidth(), 0.005);
  EXPECT_EQ(sparks.GetIntLength(), 0.0500000005);
}

// An unsigned value's note quotes the preset's own text, not the number the
// text stands for as an unsigned value.
TEST(PresetValuesNoted, AnUnsignedValueIsQuotedAsThePresetHoldsIt) {
  CAsArcFlowersInt flowers;
  EXPECT_EQ(NotesOfLoading(flowers, DefaultPresetWith<CAsArcFlowersInt>({"m_iNumPetals=-5"})),
            std::vector<std::string>{"Preset value m_iNumPetals=-5 taken as 10"});
  EXPECT_EQ(flowers.GetNumPetals(), 10u);
}

// A whole number's line that holds another number is read as C's
// text-to-int conversion reads it, up to the end of its digits, with one
// note naming what was taken (the guard's default when that number is past
// the guard); a text without a number at its start keeps the default.
TEST(PresetValuesNoted, AWholeNumberIsReadUpToTheEndOfItsDigits) {
  struct Case {
    const char* text;
    int taken;
    bool noted;
  };
  const int first = CAsChevronsLay().GetNumHoriz();
  const Case cases[] = {{"5.5", 5, true},      {"1e1", first, true}, {"9e1", 9, true},
                        {" 7", 7, false},     {"3.000000000000", 3, false}, {"8.99", 8, true},
                        {"4abc", 4, true},    {"abc", first, true}, {".5", first, true},
                        {"400.5", first, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsChevronsLay loaded;
    const std::vector<std::string> notes =
        NotesOfLoading(loaded, DefaultPresetWith<CAsChevronsLay>({std::string("m_iNumHoriz=") + c.text}));
    EXPECT_EQ(loaded.GetNumHoriz(), c.taken);
    if (c.noted) {
      EXPECT_EQ(notes, std::vector<std::string>{std::string("Preset value m_iNumHoriz=") + c.text + " taken as " +
                                                std::to_string(c.taken)});
    } else {
      EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
    }
  }
}

// A note names the double taken by its digits, not by the noise of its last
// bits: the default leaf size, (0.02 + 0.12) / 5, is 0.028.
TEST(PresetValuesNoted, ANoteNamesADoubleByItsDigits) {
  CAsIvyInt ivy;
  EXPECT_EQ(NotesOfLoading(ivy, DefaultPresetWith<CAsIvyInt>({"m_LeafSize=abc"})),
            std::vector<std::string>{"Preset value m_LeafSize=abc taken as 0.028"});
  EXPECT_EQ(ivy.GetLeafSize(), CAsIvyInt().GetLeafSize());
}
