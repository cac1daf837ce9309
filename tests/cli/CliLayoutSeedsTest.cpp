// Every built layout drawn by zembrax-cli with the Standard interpretation:
// one seed each, and two more for every seventh layout. Every run succeeds
// quietly and writes a picture of the asked size. The form-by-seed sweep
// itself runs in process (LayoutSeedsStandardTest); this one shows the
// command line reaches every layout.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "model/GenHelpers.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeedsSide = 48;

}  // namespace

TEST(CliLayoutSeeds, EveryBuiltLayoutDrawsWithStandard) {
  std::vector<CliSweepRun> runs;
  const std::vector<int> ids = BuiltLayoutIds();
  ASSERT_FALSE(ids.empty());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int seeds = i % 7 == 0 ? 3 : 1;
    for (int seed = 1; seed <= seeds; ++seed) {
      runs.push_back(CliSweepRun{std::to_string(ids[i]), "Standard", static_cast<int>(i) + seed, {}, {}});
    }
  }
  RunCliSweep(runs, kSeedsSide);
  ExpectCleanSweep(runs, kSeedsSide);
}

TEST(CliLayoutSeeds, ChevronsWithAnUnknownLatticeDrawsItsDefaultWithANote) {
  CliSandbox box;
  const fs::path preset = box / "chevrons.TPR";
  const fs::path first = box / "first.bmp";
  CliResult made = box.Run({"render", "--layout", "Chevrons", "--interp", "Standard", "--seed", "5", "--size",
                            std::to_string(kSeedsSide), "--aa", "1", "--quiet", "--save-preset", preset.string(), "-o",
                            first.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::string text = ReadFileBytes(preset);
  const std::size_t at = text.find("m_eGridType=");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, "m_eGridType=0");
  const fs::path bad = box / "bad.TPR";
  WriteFileBytes(bad, text);

  const fs::path out = box / "bad.bmp";
  CliResult drawn = box.Run({"render", "--preset", bad.string(), "--size", std::to_string(kSeedsSide), "--aa", "1",
                             "-o", out.string()});
  EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_NE(drawn.err.find("note: Preset value m_eGridType=0 taken as"), std::string::npos) << drawn.err;
  EXPECT_TRUE(fs::exists(out));
}
