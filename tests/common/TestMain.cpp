// Test entry: takes the locale from the environment (so the run under a
// decimal-comma locale really formats with one), installs the recording
// message sink and empties it and the log's pending error before every test;
// after the last test, Ghostscript renders the PostScript files they wrote.
#include <clocale>
#include <cstdio>
#include <locale>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"

namespace {

class ResetEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Messages().Clear();
    g_Logger.ResetForTest();
    RandomTestHooks::ClearQueuedDraws();
    SeedRandom(1);
  }
};

// Renders the PostScript files the tests handed over, after the last test.
class PostScriptRenders : public ::testing::Environment {
  void TearDown() override {
    bool skipped = false;
    for (const std::string& failure : RenderCollectedPostScript(&skipped)) ADD_FAILURE() << failure;
    if (skipped) std::printf("Ghostscript is not installed: the PostScript files written were not rendered\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    std::locale::global(std::locale(""));
  } catch (...) {
  }
  ::testing::InitGoogleTest(&argc, argv);
  SetMessageSink(&Messages());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest);
  ::testing::AddGlobalTestEnvironment(new PostScriptRenders);
  return RUN_ALL_TESTS();
}
