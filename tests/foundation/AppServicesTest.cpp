/*
 * Checks that status text, progress, abort flag and folder paths read back as they were set, also
 * when set on another thread; all are process-wide, so the second test puts back what it changes,
 * except the status text.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/AppServices.h"

TEST(AppServices, StatusTextKeepsSixtyCharacters) {
  const std::string longText(100, 'x');
  unsigned serial = GetStatusTextSerial();
  SetStatusText(longText.c_str());
  EXPECT_EQ(GetStatusText(), std::string(60, 'x'));
  SetStatusText(std::string("Drawing 3 of 7"));
  EXPECT_EQ(GetStatusText(), "Drawing 3 of 7");
  SetStatusText(static_cast<const char*>(nullptr));
  EXPECT_EQ(GetStatusText(), "");
  // Three calls, three steps: the cut text and the null one count as well.
  EXPECT_EQ(GetStatusTextSerial(), serial + 3);
}

TEST(AppServices, ProgressAbortAndFoldersAcrossThreads) {
  g_bAbort = false;
  std::thread drawing([] {
    SetGenerationProgress(42);
    SetStatusText("busy");
    g_bAbort = true;
  });
  // Joining first makes the thread's writes visible to the checks below.
  drawing.join();
  EXPECT_EQ(GetGenerationProgress(), 42);
  EXPECT_EQ(GetStatusText(), "busy");
  EXPECT_TRUE(g_bAbort);
  g_bAbort = false;
  SetGenerationProgress(0);

  const auto oldTemp = GetAppTempDir();
  const auto oldSchemes = GetSchemesDir();
  SetAppTempDir("/data/Temp");
  SetSchemesDir("/data/Schemes");
  EXPECT_EQ(GetAppTempDir(), std::filesystem::path("/data/Temp"));
  EXPECT_EQ(GetSchemesDir(), std::filesystem::path("/data/Schemes"));
  SetAppTempDir(oldTemp);
  SetSchemesDir(oldSchemes);
}
