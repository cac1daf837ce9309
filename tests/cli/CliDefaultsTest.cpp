// A render with no type options draws the types the settings name, from a
// fresh data folder filled with the shipped data at the first start.
#include <string>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "model/GenHelpers.h"

namespace {

constexpr int kSide = 16;

}  // namespace

TEST(CliDefaults, RenderWithNoTypeOptionsDrawsTheSettingsDefaults) {
  // The settings' default interpretation, Graphic leaved, comes with its own
  // work; until it is built the command line refuses it by name.
  CliSandbox box;
  const std::filesystem::path out = box / "default.bmp";
  const CliResult run = box.Run({"render", "--size", std::to_string(kSide), "--aa", "1", "--quiet", "-o", out.string()});
  if (FindInterpMaker(4) == nullptr) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Graphic leaved"), std::string::npos) << run.err;
    GTEST_SKIP() << "the settings' default interpretation is not built yet";
  }
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(run.out.rfind("seed ", 0), 0u) << run.out;
}
