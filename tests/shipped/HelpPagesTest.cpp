// The shipped help: every topic the program names has its page, and the
// pages link only to each other.
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShippedData.h"
#include "common/TestSupport.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/HelpTopics.h"

namespace fs = std::filesystem;

namespace {

// Compares the help pages on disk with what the program knows about them, in three directions:
// from topics to page files, from links to files and back, and from each dialog's controls to the
// text of its page. The link test takes its page text from shipped::HelpFiles() but looks for the
// targets in the folder under kHelp. The tests share only that path and can run in any order.
const fs::path kHelp = fs::path(ZX_SHIPPED_DATA_DIR) / "Help";

}  // namespace

TEST(HelpPages, EveryTopicTheProgramNamesHasAShippedPage) {
  // An empty page name would leave the folder itself, which is no regular file, so a topic without
  // a page fails in these checks too.
  EXPECT_TRUE(fs::is_regular_file(kHelp / HelpPageOfTopic(nullptr)));
  for (const HelpTopicPage& t : WindowHelpTopics()) {
    EXPECT_EQ(HelpPageOfTopic(t.topic), t.page);
    EXPECT_TRUE(fs::is_regular_file(kHelp / t.page)) << t.topic;
  }
  std::set<std::string> pages;
  for (const DialogSpec* spec : AllDialogSpecs()) {
    const std::string page = HelpPageOfTopic(DialogHelpTopic(*spec).c_str());
    EXPECT_EQ(page, DialogHelpPage(*spec)) << spec->dialogClass;
    EXPECT_TRUE(pages.insert(page).second) << spec->dialogClass << " shares its page " << page;
    EXPECT_TRUE(fs::is_regular_file(kHelp / page)) << spec->dialogClass;
  }
  // Declared topics keep their names; the others are the class names.
  EXPECT_EQ(HelpPageOfTopic("HID_AB_CHECK"), "form-a-b-check-grid.html");
  EXPECT_EQ(HelpPageOfTopic("CBrickWallDlg"), "form-brickwall.html");
  EXPECT_EQ(HelpPageOfTopic("no such topic"), "");
}

TEST(HelpPages, LinksStayInTheHelpFolderAndReachAPage) {
  // Group 2 holds the target. The rx delimiter is needed because the pattern itself contains a
  // bracket followed by a quote, which would end a plain raw string.
  const std::regex link(R"rx((href|src)="([^"]*)")rx");
  std::set<std::string> reached;
  for (const shipped::File& f : shipped::HelpFiles()) {
    const std::string& text = f.bytes;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), link); m != std::sregex_iterator(); ++m) {
      const std::string target = (*m)[2];
      // Without a colon, slash or hash the target is a bare file name, so it can be compared with
      // the folder's file names below.
      EXPECT_EQ(target.find_first_of(":/#"), std::string::npos) << f.path << " links to " << target;
      EXPECT_TRUE(fs::is_regular_file(kHelp / target)) << f.path << " links to " << target;
      reached.insert(target);
    }
  }
  // Every page can be found from another one.
  for (const auto& e : fs::directory_iterator(kHelp)) {
    const std::string name = e.path().filename().string();
    if (name != "index.html") {
      EXPECT_EQ(reached.count(name), 1u) << name << " is linked from no page";
    }
  }
}

TEST(HelpPages, ADialogsPageShowsItsTableAndWhatItsGeneratorDraws) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    const std::string page = ReadFileBytes(kHelp / DialogHelpPage(*spec));
    EXPECT_NE(page.find("<p class=\"lead\">"), std::string::npos);
    EXPECT_EQ(page.find("<p class=\"lead\"></p>"), std::string::npos) << "no description of the generator";
    for (const ControlSpec& c : spec->controls) {
      // Labels with these characters may stand escaped in the page, so a search for the raw text
      // could miss them.
      if (c.hidden || c.label.empty() || c.label.find_first_of("&<>\"") != std::string::npos) continue;
      EXPECT_NE(page.find("<td>" + c.label), std::string::npos) << c.label;
    }
  }
  // A pair shows its range, a list its texts.
  const std::string bricks = ReadFileBytes(kHelp / "form-brickwall.html");
  // The text stops before the numbers, so the range itself may change without breaking this.
  EXPECT_NE(bricks.find("<td>Horizontal Bricks</td><td>slider and number box</td><td>a whole number from "),
            std::string::npos);
  EXPECT_NE(bricks.find("one of &ldquo;Draw as lines&rdquo;, &ldquo;Draw as closed shape&rdquo;"), std::string::npos);
}
