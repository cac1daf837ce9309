// Preset files are read from a file opened for reading only and written
// through a temporary file beside the target, renamed into place only when
// everything was written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "model/PresetFile.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "render/PrimTestSupport.h"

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
  EXPECT_EQ(writer.ErrorText(), "it is a folder, not a regular file");
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(ReadFileBytes(dir / "taken.TPR" / "inside"), "kept");
  // A named pipe is refused the same way, and said so.
  ASSERT_EQ(::mkfifo((dir / "pipe.TPR").c_str(), 0600), 0);
  CPresetFileWriter toPipe;
  EXPECT_FALSE(toPipe.Open(dir / "pipe.TPR"));
  EXPECT_EQ(toPipe.ErrorText(), "it is a named pipe, not a regular file");
  std::filesystem::remove(dir / "pipe.TPR");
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

// A file that is no preset at all is said in one box naming the file and the
// reason, whichever reader meets it; the reader's own text stays in the log.
// A caller that asks for the problem gets it instead of the box.
TEST(PresetFiles, AFileThatIsNoPresetIsSaidOnceWithItsNameAndReason) {
  TempDir dir;
  LogCapture log;
  WriteFileBytes(dir / "empty.TPR", "");
  WriteFileBytes(dir / "binary.TPR", std::string("\x7F" "ELF\2\1\1\0\0\0", 10) + std::string(300, '\xFF'));
  WriteFileBytes(dir / "text.TPR", "hello world\n");
  WriteFileBytes(dir / "scheme.TPR", "SchemeName=Random colors\nSchemeSeed=4\n");
  WriteFileBytes(dir / "huge.TPR", "");
  std::filesystem::resize_file(dir / "huge.TPR", 9000000);
  std::filesystem::create_directory(dir / "folder.TPR");
  const struct {
    const char* name;
    const char* reason;
    const char* log;
  } cases[] = {
      {"empty.TPR", "it is empty", "CreateTriTeskFromPreset ("},
      {"binary.TPR", "it is not a preset", "Could not read stringf preset value:\nSchemeName"},
      {"text.TPR", "it is not a preset", "Could not read stringf preset value:\nSchemeName"},
      {"huge.TPR", "it is too large (9000000 bytes; the limit is 8388608)", "could not open file for read"},
      {"folder.TPR", "it is a folder", "could not open file for read"},
  };
  using Reader = std::function<bool(const std::filesystem::path&, std::string*)>;
  const std::vector<std::pair<const char*, Reader>> readers = {
      {"image", [](const auto& p, std::string* why) { return CreateTriTeskFromPreset(p, why) != nullptr; }},
      {"form", [](const auto& p, std::string* why) { return CreateTeskLayFromPreset(p, why) != nullptr; }},
      {"interpretation", [](const auto& p, std::string* why) { return CreateTeskInterpFromPreset(p, why) != nullptr; }},
      {"scheme", [](const auto& p, std::string* why) { return CreateTeskSchemeFromPreset(p, why) != nullptr; }},
  };
  for (const auto& [kind, read] : readers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.name);
      const auto path = dir / c.name;
      Messages().Clear();
      EXPECT_FALSE(read(path, nullptr));
      EXPECT_EQ(Messages().Texts(),
                std::vector<std::string>{"Cannot read preset file " + path.string() + ":\n" + c.reason});
      Messages().Clear();
      std::string problem;
      EXPECT_FALSE(read(path, &problem));
      EXPECT_EQ(problem, c.reason);
      EXPECT_TRUE(Messages().Texts().empty());
      // The log names the key of the reader at hand; the image reader's is SchemeName.
      if (std::string(kind) == "image") {
        EXPECT_TRUE(log.Has(c.log));
      }
    }
  }
  // A preset of one part is not a whole picture.
  Messages().Clear();
  EXPECT_EQ(CreateTriTeskFromPreset(dir / "scheme.TPR"), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot read preset file " + (dir / "scheme.TPR").string() +
                                                         ":\nit is not a preset of this kind (it holds no form)"});
  EXPECT_NE(CreateTeskSchemeFromPreset(dir / "scheme.TPR"), nullptr);
  // A missing file is no box (the caller says it), but the problem is told.
  Messages().Clear();
  std::string problem;
  EXPECT_EQ(CreateTriTeskFromPreset(dir / "missing.TPR", &problem), nullptr);
  EXPECT_EQ(problem, "it does not exist");
  EXPECT_TRUE(Messages().Texts().empty());
  // A name the system cannot look up is not missing: it is said with the
  // system's reason, as any other problem is.
  std::filesystem::create_symlink("loop.TPR", dir / "loop.TPR");
  for (const auto& [name, error] : {std::pair{"loop.TPR", ELOOP}, std::pair{"empty.TPR/p.TPR", ENOTDIR}}) {
    SCOPED_TRACE(name);
    const auto path = dir / name;
    const std::string reason = std::string("it cannot be reached (") + std::strerror(error) + ")";
    Messages().Clear();
    EXPECT_EQ(CreateTriTeskFromPreset(path), nullptr);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot read preset file " + path.string() + ":\n" + reason});
    std::string why;
    EXPECT_EQ(CreateTriTeskFromPreset(path, &why), nullptr);
    EXPECT_EQ(why, reason);
  }
}
