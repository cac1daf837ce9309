#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/PresetLines.h"
#include "generators/interps/RoughArtInt.h"
#include "generators/interps/StdInt.h"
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
  // A switch written other than 0 or 1 keeps the default.
  EXPECT_FALSE(loaded.GetFilled());
  EXPECT_EQ(loaded.GetIntThickness(), 0.0);
  EXPECT_EQ(loaded.GetIntDotRadius(), 0.0125);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Preset value m_bSameCol=yes taken as 0",
                       "Preset value m_iForeCol=99999999999999999999 taken as 2147483647",
                       "Preset value m_bFilled=1.0 taken as 0",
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
