// The scheme pictures' files: listing, choosing by name, names the user may
// type, reading a picture to add (refusing unreadable and vast ones),
// writing the thumbnail and deleting.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/SchemePictures.h"
#include "common/TestSupport.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

void WritePicture(const fs::path& path, int w, int h, COLORREF colour = RGB(200, 40, 10)) {
  CDADC picture(w, h, colour);
  // A failed ASSERT returns from this helper only, and the calling test runs on without its file.
  ASSERT_TRUE(WriteImageFile(&picture, path)) << path;
}

TEST(SchemePictures, ListsThePngFilesSortedIgnoringCase) {
  TempDir dir;
  // By plain character codes the order would be Sun, moon, sunrise, as capitals come before small
  // letters. The mixed case tells the two orders apart, and the extension has to match in either
  // case as well.
  WritePicture(dir / "sunrise.PNG", 4, 4);
  WritePicture(dir / "Sun.PNG", 4, 4);
  WritePicture(dir / "moon.png", 4, 4);
  WritePicture(dir / "Other.JPG", 4, 4);
  // A folder whose name ends like a picture's must stay out of the list, so the name alone does
  // not decide.
  fs::create_directory(dir / "Folder.PNG");
  EXPECT_EQ(ListSchemePictures(dir.Path().string()),
            (std::vector<std::string>{"moon.png", "Sun.PNG", "sunrise.PNG"}));
  EXPECT_TRUE(ListSchemePictures((dir / "missing").string()).empty());
  EXPECT_TRUE(ListSchemePictures("").empty());
}

TEST(SchemePictures, FindsTheFirstNameBeginningWithThePrefix) {
  // The order matters, since the first match wins: "Sun" stops at "Sun Burst.PNG", index 1, and
  // only the full stop in "sun." carries the search on to index 2. A prefix longer than the name,
  // such as "Sunrise.PNG.", matches nothing.
  const std::vector<std::string> names = {"Moon.PNG", "Sun Burst.PNG", "Sun.PNG", "Sunrise.PNG"};
  struct Case {
    const char* prefix;
    int index;
  } cases[] = {{"Sun", 1}, {"sun.", 2}, {"SUNR", 3}, {"", 0}, {"Venus", -1}, {"Sunrise.PNG.", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindSchemePicture(names, c.prefix), c.index) << c.prefix;
  // An empty prefix fits the first name there is, but with no names the answer is still -1.
  EXPECT_EQ(FindSchemePicture({}, ""), -1);
}

TEST(SchemePictures, NamesThatCannotNameAFileOfTheFolderAreRefused) {
  struct Case {
    const char* name;
    // Two dots are accepted because the extension is added to the typed name, as "Thumb" becomes
    // "Thumb.PNG" below: the result is a file name and not the parent folder. Separators and
    // control characters are what gets a name refused here.
    bool ok;
  } cases[] = {{"Sunset", true},   {"Café rouge", true}, {"my.scheme", true}, {"..", true},
               {"a/b", false},     {"../../etc/x", false}, {"a\\b", false}, {"tab\there", false},
               {"line\nbreak", false}};
  for (const Case& c : cases) {
    Messages().Clear();
    EXPECT_EQ(CheckSchemePictureName(c.name), c.ok) << c.name;
    // A refusal must come with a message and an accepted name with none, which is why the messages
    // are cleared on each round.
    EXPECT_EQ(Messages().Texts().empty(), c.ok) << c.name;
  }
  EXPECT_FALSE(CheckSchemePictureName(""));
}

TEST(SchemePictures, ReadingRefusesMissingCorruptAndVastPicturesWithAMessage) {
  TempDir dir;
  WritePicture(dir / "ok.jpg", 64, 48);
  // The file starts with a true PNG signature, so it is the decoding that has to fail, not a look
  // at the first bytes.
  WriteFileBytes(dir / "corrupt.png", "\x89PNG\r\n\x1a\n this is not a picture");
  // Only one side is over the limit, by a single pixel, and the picture has few pixels in all: the
  // limit holds for each side, not for the area.
  WritePicture(dir / "wide.png", kMaxSchemeSourceSide + 1, 1);
  fs::create_directory(dir / "folder.png");

  const std::unique_ptr<CDADC> ok = ReadSchemeSourcePicture((dir / "ok.jpg").string());
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetWidth(), 64);
  EXPECT_EQ(ok->GetHeight(), 48);

  for (const char* name : {"missing.png", "corrupt.png", "folder.png"}) {
    Messages().Clear();
    const std::string path = (dir / name).string();
    EXPECT_EQ(ReadSchemeSourcePicture(path), nullptr) << name;
    EXPECT_TRUE(Messages().Contains("Cannot read image file:" + path)) << name << ::testing::PrintToString(Messages().Texts());
  }
  // Cleared so that a message left from the loop cannot satisfy the checks below.
  Messages().Clear();
  EXPECT_EQ(ReadSchemeSourcePicture((dir / "wide.png").string()), nullptr);
  EXPECT_TRUE(Messages().Contains("This image is too large to make a color scheme from")) << ::testing::PrintToString(Messages().Texts());
  EXPECT_TRUE(Messages().Contains("It is 20001 by 1 pixels, the largest allowed is 20000 pixels on a side"));
}

TEST(SchemePictures, TheThumbnailIsAtMost200PixelsOnItsLargerSide) {
  TempDir dir;
  struct Case {
    // The larger side becomes 200 and the other keeps the proportion: 640 by 480 is scaled by
    // 200/640, and 480 * 0.3125 = 150. A smaller picture is enlarged, as 50 by 50 shows.
    int w, h, tw, th;
  } cases[] = {{640, 480, 200, 150}, {90, 300, 60, 200}, {50, 50, 200, 200}};
  for (const Case& c : cases) {
    const CDADC picture(c.w, c.h, RGB(1, 2, 3));
    // Each round writes the same name, so the file of the round before has to be replaced for the
    // sizes read back to fit.
    const std::string path = WriteSchemeThumbnail(picture, dir.Path().string(), "Thumb");
    ASSERT_EQ(path, (dir / "Thumb.PNG").string());
    const std::unique_ptr<CDADC> back = CreateFromImageFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidth(), c.tw) << c.w << "x" << c.h;
    EXPECT_EQ(back->GetHeight(), c.th) << c.w << "x" << c.h;
  }
  // A name with letters beyond ASCII names its file as typed.
  const CDADC picture(10, 10, RGB(1, 2, 3));
  EXPECT_TRUE(fs::exists(WriteSchemeThumbnail(picture, dir.Path().string(), "Café rouge")));
  EXPECT_TRUE(fs::exists(dir / "Café rouge.PNG"));

  Messages().Clear();
  const std::string missing = (dir / "no-such-folder").string();
  // The folder is not created on demand: the write fails, and the empty path is how the caller
  // learns of it.
  EXPECT_EQ(WriteSchemeThumbnail(picture, missing, "X"), "");
  EXPECT_TRUE(Messages().Contains("Could not write scheme image:\n<" + SchemePicturePath(missing, "X") + ">"));
}

TEST(SchemePictures, DeletingSaysWhyAFileStays) {
  TempDir dir;
  WritePicture(dir / "Gone.PNG", 4, 4);
  EXPECT_TRUE(DeleteSchemePicture((dir / "Gone.PNG").string()));
  EXPECT_FALSE(fs::exists(dir / "Gone.PNG"));

  Messages().Clear();
  // Deleting a file that is already gone counts as a failure and is told, not passed over as done.
  EXPECT_FALSE(DeleteSchemePicture((dir / "Gone.PNG").string()));
  EXPECT_TRUE(Messages().Contains("Could not delete the color scheme image:\n<" + (dir / "Gone.PNG").string() + ">"));

  // Something that cannot be removed stays as it was.
  fs::create_directories(dir / "Busy.PNG" / "inside");
  Messages().Clear();
  // The inner folder keeps this one from being empty, so a plain remove fails whatever rights the
  // user has.
  EXPECT_FALSE(DeleteSchemePicture((dir / "Busy.PNG").string()));
  EXPECT_TRUE(fs::exists(dir / "Busy.PNG" / "inside"));
  EXPECT_EQ(Messages().Texts().size(), 1u);
}

TEST(SchemePictures, HeadersGiveSizeAndDepth) {
  TempDir dir;
  WritePicture(dir / "a.png", 30, 20);
  WritePicture(dir / "b.bmp", 7, 9);
  // The same three variables serve both reads, so the second must overwrite the 30 and 20 left by
  // the first.
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(ReadImageFileHeader((dir / "a.png").string(), w, h, bits));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(bits, 24);
  ASSERT_TRUE(ReadImageFileHeader((dir / "b.bmp").string(), w, h, bits));
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 9);
  EXPECT_FALSE(ReadImageFileHeader((dir / "missing.png").string(), w, h, bits));
  EXPECT_FALSE(ReadImageFileHeader((dir / "a.txt").string(), w, h, bits));
}

}  // namespace
