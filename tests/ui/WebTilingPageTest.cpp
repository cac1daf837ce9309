/*
 * Checks the small web page that shows an image as its tiled background: the text of the page, the
 * picture written beside it, the warning when tiling is off, and the boxes shown on failure. Most
 * tests call the page functions directly on a temporary folder. They run with a replaced page
 * opener that records the paths it gets, so no browser starts. The last test runs the whole
 * program through a start, the web view command and an exit, and looks at which files are left.
 */
#include "app/ui/WebTilingPage.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/UiFixture.h"
#include "ui/UiTestApp.h"

namespace fs = std::filesystem;

namespace {

// std::getline drops the newline and yields no extra empty line for a final one, so the line
// counts below do not depend on how the file ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Swaps the process-wide page opener for one that notes the path and answers m_bOpens. The lambda
// captures this, so TearDown must put the earlier opener back before the fixture dies.
class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    m_Previous = SetLocalPageOpener([this](const std::string& file) {
      m_Opened.push_back(file);
      return m_bOpens;
    });
  }
  void TearDown() override { SetLocalPageOpener(std::move(m_Previous)); }

  TempDir m_Temp;
  std::vector<std::string> m_Opened;
  // Read at each call of the opener, so a test can switch to a failing browser halfway through.
  bool m_bOpens = true;
  LocalPageOpener m_Previous;
};

TEST_F(WebPage, TheTilingOffPageSaysHowToSwitchItOn) {
  ASSERT_TRUE(WriteWebTilingPage(m_Temp / "on.htm", 4711, true));
  ASSERT_TRUE(WriteWebTilingPage(m_Temp / "off.htm", 4711, false));
  const std::vector<std::string> on = Lines(ReadFileBytes(m_Temp / "on.htm"));
  const std::vector<std::string> off = Lines(ReadFileBytes(m_Temp / "off.htm"));
  ASSERT_EQ(on.size(), 13u);
  ASSERT_EQ(off.size(), 17u);
  EXPECT_EQ(on[0], "<html>");
  EXPECT_EQ(on[5], "");
  EXPECT_EQ(on[6], "<body bgcolor=\"#FFFFFF\" background=\"Zembrax-Tiled-Image-4711.PNG\">");
  EXPECT_EQ(on[7], "<p align=\"center\"><font size=\"+3\">This is how it would look if you ");
  EXPECT_EQ(on[12], "</html>");
  // The four extra lines stand after the first spacer.
  EXPECT_EQ(off[11], "<p align=\"center\"><font size=\"+2\">Tiling is not switched on. If you can see the");
  EXPECT_TRUE(std::equal(on.begin(), on.begin() + 10, off.begin()));
  EXPECT_TRUE(std::equal(on.begin() + 10, on.end(), off.begin() + 14));
  EXPECT_FALSE(WriteWebTilingPage(m_Temp / "no-folder" / "x.htm", 1, true));
}

TEST_F(WebPage, WritesPageAndPictureToTempAndOpensThePage) {
  CDADC bitmap(16, 16, RGB(1, 2, 3));
  bool warned = false;
  std::string page;
  ASSERT_TRUE(ShowWebTilingPage(&bitmap, 1, warned, m_Temp.Path().string(), &page));
  ASSERT_EQ(m_Opened.size(), 1u);
  EXPECT_EQ(m_Opened[0], page);
  std::smatch match;
  const std::string name = fs::path(page).filename().string();
  ASSERT_TRUE(std::regex_match(name, match, std::regex("Zembrax-Example-Page-(\\d+)\\.htm")));
  // The number in the name differs from run to run, so its form and upper limit are checked
  // instead of a fixed value.
  EXPECT_LE(std::stoi(match[1]), 32767);
  EXPECT_EQ(fs::path(page).parent_path(), m_Temp.Path());
  // Page and picture share one number, which is how the picture's name is worked out from the
  // page's.
  const fs::path picture = m_Temp / ("Zembrax-Tiled-Image-" + match[1].str() + ".PNG");
  auto back = CreateFromImageFile(picture);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDC()->GetPixel(3, 3), RGB(1, 2, 3));
  EXPECT_NE(ReadFileBytes(page).find("Zembrax-Tiled-Image-" + match[1].str() + ".PNG"), std::string::npos);
  EXPECT_FALSE(warned);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(WebPage, TilingOffIsWarnedOnlyOncePerWindow) {
  CDADC bitmap(8, 8, RGB(1, 2, 3));
  bool warned = false;
  // The flag belongs to the caller and goes in by reference: the first call shows the box and sets
  // it, the second finds it set and stays quiet. Both calls still open the page.
  ASSERT_TRUE(ShowWebTilingPage(&bitmap, 0, warned, m_Temp.Path().string()));
  ASSERT_TRUE(ShowWebTilingPage(&bitmap, 0, warned, m_Temp.Path().string()));
  EXPECT_TRUE(warned);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0],
            "Tiling is not switched on, the image may not be a seamless tile.\n\nYou can use the 'View' menu, 'View "
            "And Tiling' item, switch on tiling.");
  EXPECT_EQ(m_Opened.size(), 2u);
}

TEST_F(WebPage, FailuresAreReportedAndNothingIsOpened) {
  bool warned = false;
  EXPECT_FALSE(ShowWebTilingPage(nullptr, 1, warned, m_Temp.Path().string()));
  EXPECT_TRUE(Messages().Contains("OnWebviewCmd but no image"));

  CDADC bitmap(8, 8, RGB(1, 2, 3));
  const std::string gone = (m_Temp / "gone").string();
  EXPECT_FALSE(ShowWebTilingPage(&bitmap, 1, warned, gone));
  // The expected text stops before the random number of the page name.
  EXPECT_TRUE(Messages().Contains("Could not open web page for writing:\n" + gone + "/Zembrax-Example-Page-"));
  EXPECT_TRUE(m_Opened.empty());

  Messages().Clear();
  m_bOpens = false;
  std::string page;
  EXPECT_FALSE(ShowWebTilingPage(&bitmap, 1, warned, m_Temp.Path().string(), &page));
  EXPECT_TRUE(Messages().Contains("Could not show the local web page:\n" + page));
  // The opener still answers false here, so the return value alone proves little; the message
  // shows that the missing file was noticed.
  EXPECT_FALSE(OpenLocalWebPage((m_Temp / "missing.htm").string()));
  EXPECT_TRUE(Messages().Contains("The local web page file is missing:\n" + (m_Temp / "missing.htm").string()));

  // A folder no file browser could be started for is named in a box too.
  Messages().Clear();
  EXPECT_FALSE(OpenLocalFolder(m_Temp.Path().string()));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Could not show the folder:\n" + m_Temp.Path().string() +
                                                         "\n\nNo file browser could be started."});
}

// The desktop program writes its page and picture into its own cache folder,
// which goes at its exit. Its start and its exit leave every other file of
// Temp: the page and picture of a program on another display, and any page
// or picture a person keeps there.
class ProgramsWebPage : public ui_test::UiFixture {};

TEST_F(ProgramsWebPage, OnlyTheProgramsOwnPageAndPictureGoWithIt) {
  const fs::path temp = m_App->GetTempDir();
  Stop();
  // Two of these names fit the pattern of the program's own files, so a cleanup of Temp by name
  // pattern would fail this test.
  const char* const others[] = {"Zembrax-Example-Page-7.htm", "Zembrax-Tiled-Image-7.PNG", "notes.htm", "kept.png"};
  for (const char* name : others) WriteFileBytes(temp / name, name);
  Start();
  for (const char* name : others) EXPECT_TRUE(fs::exists(temp / name)) << "after the start: " << name;

  std::vector<std::string> opened;
  const LocalPageOpener previous = SetLocalPageOpener([&opened](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  NewSequence();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kWebView));
  SetLocalPageOpener(previous);
  ASSERT_EQ(opened.size(), 1u);
  const fs::path page = opened[0];
  EXPECT_EQ(page.parent_path(), m_App->GetCacheDir());
  std::smatch number;
  const std::string name = page.filename().string();
  ASSERT_TRUE(std::regex_match(name, number, std::regex("Zembrax-Example-Page-(\\d+)\\.htm")));
  const fs::path picture = page.parent_path() / ("Zembrax-Tiled-Image-" + number[1].str() + ".PNG");
  EXPECT_TRUE(fs::exists(picture));

  // The exit is played by hand, frame first and ExitInstance last, so that the folders can be
  // looked at afterwards.
  ASSERT_TRUE(m_Frame->close());
  m_App->SetMainFrame(nullptr);
  m_App->ExitInstance();
  EXPECT_FALSE(fs::exists(page));
  EXPECT_FALSE(fs::exists(picture));
  for (const char* name : others) EXPECT_TRUE(fs::exists(temp / name)) << "after the exit: " << name;
}

}  // namespace
