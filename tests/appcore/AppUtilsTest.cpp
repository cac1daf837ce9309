/*
 * Checks the helpers behind picture output and user form files: extension tests, the memory
 * question, size limits, cutting out one tile, and finding, vetting and randomly picking a form
 * file. The first tests walk tables of literal inputs and expected results. The user form tests
 * share a fixture that points the program at a temporary folder, and some put a stub checker in
 * place of the real file readers. The folder, the checker and the memory figure are process-wide
 * settings, so they are put back after use.
 */
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/AppUtils.h"
#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "render/Aspect.h"
#include "render/DADC.h"

namespace {

TEST(AppUtils, ExtensionTests) {
  struct Case {
    const char* name;
    bool image;
    bool postScript;
  };
  // Letter case does not matter, and a bare name such as "png" has no extension. The longer
  // spelling .jpeg and .tif belong to neither group.
  const Case cases[] = {
      {"a.png", true, false}, {"A.JPG", true, false}, {"dir.bmp/x.gif", true, false}, {"a.jpeg", false, false},
      {"png", false, false},  {"x.eps", false, true}, {"/p/Y.Ps", false, true},       {"x.tif", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasImageExtension(c.name), c.image) << c.name;
    EXPECT_EQ(IsPostScriptFileName(c.name), c.postScript) << c.name;
  }
}

TEST(AppUtils, MuchMemoryRequiredComparesWithTheMachine) {
  struct Case {
    unsigned w, h, aa;
    std::uint64_t memory;
    bool expected;
  };
  // Memory equal to the need is enough, so only a shortfall asks. The 40000 rows need 4800000000
  // bytes; in 32 bits that would wrap to 505032704 and seem to fit.
  const Case cases[] = {
      {800, 800, 2, 1, false},                   // small: never asks
      {801, 10, 1, 24029, true},                 // 24030 bytes needed
      {801, 10, 1, 24030, false},
      {1501, 1501, 2, 1ull << 40, true},         // large and supersampled: always asks
      {1501, 1501, 1, 6759002, true},            // 1501 x 1501 x 3 = 6759003 bytes
      {1501, 1501, 1, 6759003, false},
      {40000, 40000, 1, 1ull << 32, true},       // 4.8 GB: more than 32 bits hold
      {40000, 40000, 1, 1ull << 33, false},
  };
  for (const Case& c : cases) {
    AppUtilsTestHooks::SetPhysicalMemory(c.memory);
    EXPECT_EQ(MuchMemoryRequired(c.w, c.h, c.aa), c.expected) << c.w << "x" << c.h << " aa " << c.aa;
  }
  // Zero lifts the override, so the real machine answers again; it must report more than 2^26 =
  // 67108864 bytes.
  AppUtilsTestHooks::SetPhysicalMemory(0);
  EXPECT_GT(GetPhysicalMemory(), 1ull << 26) << "the machine's own memory";
}

TEST(AppUtils, FitImageSizeToLimitsKeepsBothTileSidesInRange) {
  struct Case {
    unsigned size;
    unsigned aw, ah;
    unsigned expected;
  };
  const Case cases[] = {
      {10, 1, 1, MIN_IMAGE_SIZE},
      {MAX_IMAGE_SIZE + 1, 1, 1, MAX_IMAGE_SIZE},
      {500, 1, 1, 500},
      {100, 4, 1, 112},                       // height 25 -> 28, width 112
      {100, 1, 4, 112},
      {MAX_IMAGE_SIZE, 20, 1, MAX_IMAGE_SIZE},  // height 500 stays in range
      {40, 20, 1, 560},                       // 40 x 2 -> height 28, width 560
  };
  for (const Case& c : cases) {
    // The function rewrites its argument, so it gets a copy and the row keeps the original size
    // for the failure text.
    unsigned size = c.size;
    FitImageSizeToLimits(size, CAspect::CAspectFromRatio(c.aw, c.ah));
    EXPECT_EQ(size, c.expected) << c.size << " at " << c.aw << ":" << c.ah;
  }
}

TEST(AppUtils, SingleTileIsTheTopLeftTileOrTheWholePicture) {
  CDADC picture(64, 64, RGB(0, 0, 0));
  // Four tiles across 64 pixels are 16 wide, so (15, 15) is the last pixel of the first tile and
  // (16, 16) lies just outside it.
  picture.GetDC()->SetPixel(0, 0, RGB(255, 0, 0));
  picture.GetDC()->SetPixel(15, 15, RGB(0, 255, 0));
  picture.GetDC()->SetPixel(16, 16, RGB(0, 0, 255));

  std::unique_ptr<CDADC> tile = CreateSingleTileDADC(picture, 4, 4);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetWidth(), 16);
  EXPECT_EQ(tile->GetHeight(), 16);
  EXPECT_EQ(tile->GetDC()->GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(tile->GetDC()->GetPixel(15, 15), RGB(0, 255, 0));
  EXPECT_TRUE(Messages().Texts().empty());

  // Five across gives 64 / 5 = 12 pixels, which is too narrow: the whole picture comes back with a
  // message, and the blue pixel at (16, 16) proves it.
  std::unique_ptr<CDADC> whole = CreateSingleTileDADC(picture, 5, 1);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetWidth(), 64);
  EXPECT_TRUE(Messages().Contains("CreateSingleTileDADC tile would be too small"));
  EXPECT_EQ(whole->GetDC()->GetPixel(16, 16), RGB(0, 0, 255));
  EXPECT_EQ(CreateSingleTileDADC(picture, 1, 1)->GetHeight(), 64);
}

// TearDown runs before m_Dir is destroyed and also after a failed ASSERT, so no later test
// inherits the folder or a stub checker.
class UserForms : public ::testing::Test {
 protected:
  void SetUp() override { SetUserFormsDir(m_Dir.Path()); }
  void TearDown() override {
    SetUserFormsDir({});
    SetVectorFileChecker(nullptr);
  }
  TempDir m_Dir;
};

TEST_F(UserForms, FindPrefersTheDxfFile) {
  WriteFileBytes(m_Dir / "heart.DXF", "x");
  WriteFileBytes(m_Dir / "heart.WMF", "x");
  WriteFileBytes(m_Dir / "star.WMF", "x");
  std::string path;
  FindUserFormFile(path, "heart");
  EXPECT_EQ(path, (m_Dir / "heart.DXF").string());
  FindUserFormFile(path, "star");
  EXPECT_EQ(path, (m_Dir / "star.WMF").string());
  // path still holds the star file here, so the empty result shows that a failed search clears it.
  FindUserFormFile(path, "moon");
  EXPECT_EQ(path, "");
  EXPECT_TRUE(Messages().Contains("Cannot find the file for user form:\nmoon"));
}

std::atomic<int> g_Checks{0};
std::vector<std::string> g_Checked;
bool OnlyC(const std::string& path) {
  ++g_Checks;
  g_Checked.push_back(path);
  // The slash ties the match to the start of the file name, so c.DXF and c.WMF pass whatever
  // letters the folder's name has.
  return path.find("/c.") != std::string::npos;
}
bool Nothing(const std::string&) {
  ++g_Checks;
  return false;
}

// Only DXF and WMF files (any case) reach the readers; anything else is
// refused without a message.
TEST_F(UserForms, OtherExtensionsAreRefusedQuietly) {
  SetVectorFileChecker(&Nothing);
  g_Checks = 0;
  for (const char* name : {"a.txt", "a.dxf.bak", "dxf", "a.Wmf", "a.DXF"}) {
    WriteFileBytes(m_Dir / name, "x");
    EXPECT_FALSE(IsUsableUserFormFile((m_Dir / name).string())) << name;
  }
  // Just a.Wmf and a.DXF reach the checker: a.dxf.bak ends in .bak, and "dxf" has no dot.
  EXPECT_EQ(g_Checks.load(), 2);
  SetVectorFileChecker(nullptr);
  Messages().Clear();
  EXPECT_FALSE(IsUsableUserFormFile((m_Dir / "a.txt").string()));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(UserForms, RandomPickDrawsOnceForEachFileTried) {
  for (const char* name : {"a", "b", "c", "d"}) {
    WriteFileBytes(m_Dir / (std::string(name) + ".DXF"), "x");
    WriteFileBytes(m_Dir / (std::string(name) + ".WMF"), "x");
  }
  SetVectorFileChecker(&OnlyC);
  for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
    SeedRandom(seed);
    g_Checks = 0;
    g_Checked.clear();
    // Reset after seeding, so the count covers the pick alone.
    RandomTestHooks::ResetDrawCount();
    std::string path;
    PickRandomUserFormFile(path);
    EXPECT_NE(path.find("/c."), std::string::npos) << path;
    // The coin, then a draw for every pick; a file that failed is picked
    // again without being tested again.
    EXPECT_GE(RandomTestHooks::DrawCount(), 1u + static_cast<unsigned>(g_Checks.load()));
    // Sorting puts equal paths side by side, so adjacent_find reaches the end only if no file was
    // checked twice. A copy is sorted because the last line needs the order of the calls.
    std::vector<std::string> once = g_Checked;
    std::sort(once.begin(), once.end());
    EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << seed;
    EXPECT_EQ(g_Checked.back(), path);
  }

  // No usable file: the picks stop once every file has failed.
  SetVectorFileChecker(&Nothing);
  // Starts non-empty to show that a pick without a usable file clears the path.
  std::string path = "old";
  PickRandomUserFormFile(path);
  EXPECT_EQ(path, "");

  // An empty folder is reported.
  SetUserFormsDir(m_Dir / "empty");
  PickRandomUserFormFile(path);
  EXPECT_TRUE(Messages().Contains("No DXF or WMF files found in"));
}

}  // namespace
