// The shipped user forms, letters and scheme pictures read as the program
// reads them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"
#include "model/TeskLay.h"
#include "platform/ImageCodecs.h"
#include "render/GLine.h"
#include "vector/VectorImport.h"

namespace fs = std::filesystem;

namespace {

// Reads the shipped drawings and pictures through the program's own import and codec calls and
// checks that each gives something usable. ExpectDrawing does this for one vector file and serves
// both the user forms and the letters; the pictures go through ImageCodecs instead. The logger and
// the letters folder are global state, so the tests reset or restore them.
const fs::path kData = ZX_SHIPPED_DATA_DIR;

void ExpectDrawing(const fs::path& path) {
  SCOPED_TRACE(path.string());
  // An error still pending from an earlier file would otherwise be blamed on this one.
  g_Logger.ResetForTest();
  EXPECT_TRUE(GO_IsCompatibleVectorFile(path));
  CTeskLay form;
  ASSERT_TRUE(GO_ReadVectorFileIntoLayout(form, path));
  const CVec size = form.GetExtentsSize();
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, 0);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  g_Logger.ResetForTest();
}

}  // namespace

TEST(ShippedData, UserFormsAreUsableDrawingsOfBothKinds) {
  const std::vector<std::string> dxf = ListFolder(kData / "UserForms", "*.DXF", true);
  const std::vector<std::string> wmf = ListFolder(kData / "UserForms", "*.WMF", true);
  // A minimum count is needed because the loop below would pass on an empty list without checking
  // anything.
  EXPECT_GE(dxf.size(), 3u);
  EXPECT_GE(wmf.size(), 2u);
  for (const auto* list : {&dxf, &wmf})
    for (const std::string& name : *list) ExpectDrawing(kData / "UserForms" / name);
}

TEST(ShippedData, EveryLetterAndDigitAndTheQuestionMarkHasADrawing) {
  const fs::path old = GetDxfLettersDir();
  SetDxfLettersDir(kData / "DxfLetters");
  std::string chars = "?";
  for (char c = 'A'; c <= 'Z'; ++c) chars += c;
  for (char c = '0'; c <= '9'; ++c) chars += c;
  for (char c : chars) {
    ExpectDrawing(MakeDxfLetterFileName(c));
    // No stroke repeats a point: that would be a line of no length.
    CTeskLay form;
    // Read a second time, because ExpectDrawing keeps its form to itself.
    ASSERT_TRUE(GO_ReadVectorFileIntoLayout(form, MakeDxfLetterFileName(c)));
    for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
      // The cast below is unchecked, so other kinds must be skipped first.
      if (form.GetShape(i)->GetType() != kGrafLine) continue;
      const auto& line = static_cast<const CGLine&>(*form.GetShape(i));
      EXPECT_FALSE(line.GetStart() == line.GetEnd()) << c << " line " << i;
    }
  }
  // The lookup ignores case.
  EXPECT_EQ(MakeDxfLetterFileName('q'), MakeDxfLetterFileName('Q'));
  EXPECT_TRUE(fs::exists(MakeDxfLetterFileName('q')));
  SetDxfLettersDir(old);
}

TEST(ShippedData, SchemePicturesAreSmallPngPictures) {
  const std::vector<std::string> names = ListFolder(kData / "Schemes", "*.PNG", true);
  EXPECT_GE(names.size(), 8u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CodecFileInfo info;
    // The order matters: the size from the file header is needed to allocate the image, and the
    // image must be allocated before the pixels are loaded into it. The first two steps therefore
    // end the test when they fail.
    ASSERT_EQ(ImageCodecs::GetFileInfo(ImageCodec::Png, kData / "Schemes" / name, info), ImageCodecs::kOk);
    EXPECT_GE(info.width, 64);
    EXPECT_LE(info.width, 256);
    CodecImage image;
    ASSERT_EQ(ImageCodecs::AllocImage(image, info.width, info.height, 24), ImageCodecs::kOk);
    EXPECT_EQ(ImageCodecs::LoadImage(ImageCodec::Png, kData / "Schemes" / name, image), ImageCodecs::kOk);
  }
}
