// Preset files are read from a file opened for reading only and written
// through a temporary file beside the target, renamed into place only when
// everything was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "model/PresetFile.h"

namespace {

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(PresetFiles, WrittenThroughATemporaryFileRenamedIntoPlace) {
  TempDir dir;
  const auto target = dir / "a.LPR";
  {
    CPresetFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    std::fputs("LayoutName=Single Line\n", writer.File());
    // Nothing appears under the target's name before the commit.
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadFileBytes(target), "LayoutName=Single Line\n");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"a.LPR"});

  // Replacing a preset keeps its permissions.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  {
    CPresetFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    std::fputs("LayoutName=Stripes\n", writer.File());
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadFileBytes(target), "LayoutName=Stripes\n");
  EXPECT_EQ(
      std::filesystem::status(target).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);

  // A writer given up before its commit leaves the old preset and no
  // temporary file.
  {
    CPresetFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    std::fputs("half", writer.File());
  }
  EXPECT_EQ(ReadFileBytes(target), "LayoutName=Stripes\n");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"a.LPR"});
}

TEST(PresetFiles, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken.TPR");
  WriteFileBytes(dir / "taken.TPR" / "inside", "kept");
  // A folder under the preset's name is refused before anything is made.
  CPresetFileWriter writer;
  EXPECT_FALSE(writer.Open(dir / "taken.TPR"));
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(ReadFileBytes(dir / "taken.TPR" / "inside"), "kept");
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken.TPR"});

  CPresetFileWriter nowhere;
  EXPECT_FALSE(nowhere.Open(dir / "no" / "folder.TPR"));
  EXPECT_FALSE(nowhere.Commit());
}

TEST(PresetFiles, ReadingNeedsAReadableRegularFileOfSensibleSize) {
  TempDir dir;
  WriteFileBytes(dir / "ro.CPR", "SchemeName=Complementary\n");
  std::filesystem::permissions(dir / "ro.CPR", std::filesystem::perms::owner_read);
  EXPECT_NE(OpenPresetForRead(dir / "ro.CPR"), nullptr);
  std::string text;
  EXPECT_TRUE(ReadPresetText(dir / "ro.CPR", text));
  EXPECT_EQ(text, "SchemeName=Complementary\n");

  std::filesystem::create_directory(dir / "folder.CPR");
  EXPECT_EQ(OpenPresetForRead(dir / "folder.CPR"), nullptr);
  EXPECT_FALSE(ReadPresetText(dir / "folder.CPR", text));
  EXPECT_EQ(OpenPresetForRead(dir / "missing.CPR"), nullptr);

  // Far larger than any preset: refused without being read.
  WriteFileBytes(dir / "huge.TPR", "");
  std::filesystem::resize_file(dir / "huge.TPR", 64u * 1024u * 1024u);
  EXPECT_FALSE(ReadPresetText(dir / "huge.TPR", text));
}
