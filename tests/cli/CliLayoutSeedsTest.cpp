// The chequer, grid, lattice, brick, trellis, stripe and line layouts drawn by
// zembrax-cli with the Standard interpretation for the seeds 1 to 20: every
// run succeeds quietly and writes a picture of the asked size. Runs go four at
// a time, each worker in a sandbox of its own.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "render/DADC.h"

namespace {

namespace fs = std::filesystem;

const int kLayoutIds[] = {38, 13, 18, 7, 28, 14, 23, 43, 44, 34, 8, 9, 19, 45};
constexpr int kFirstSeed = 1;
constexpr int kLastSeed = 20;
constexpr int kSide = 48;
constexpr unsigned kWorkers = 4;

}  // namespace

TEST(CliLayoutSeeds, EveryLayoutDrawsWithStandardForTheFirstTwentySeeds) {
  struct Run {
    int layout;
    int seed;
    fs::path out;
    CliResult result;
  };
  std::vector<Run> runs;
  for (int id : kLayoutIds) {
    for (int seed = kFirstSeed; seed <= kLastSeed; ++seed) runs.push_back(Run{id, seed, {}, {}});
  }
  // Each worker runs its share in its own sandbox; the pictures are checked
  // here once every run has ended.
  std::vector<std::unique_ptr<CliSandbox>> boxes;
  for (unsigned w = 0; w < kWorkers; ++w) boxes.push_back(std::make_unique<CliSandbox>());
  std::atomic<std::size_t> next{0};
  auto work = [&](const CliSandbox& box) {
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      Run& run = runs[i];
      run.out = box / ("pic" + std::to_string(i) + ".bmp");
      run.result = box.Run({"render", "--layout", std::to_string(run.layout), "--interp", "Standard", "--seed",
                            std::to_string(run.seed), "--size", std::to_string(kSide), "--aa", "1", "--quiet", "-o",
                            run.out.string()});
    }
  };
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < kWorkers; ++w) workers.emplace_back(work, std::cref(*boxes[w]));
  for (std::thread& t : workers) t.join();

  for (const Run& run : runs) {
    SCOPED_TRACE(testing::Message() << "layout " << run.layout << " seed " << run.seed);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.result.err.empty()) << run.result.err;
    CDADC bitmap(kSide, kSide, RGB(0, 0, 0));
    EXPECT_TRUE(bitmap.ReadCacheBitmapFile(run.out));
  }
}

TEST(CliLayoutSeeds, ChevronsWithAnUnknownLatticeIsReportedAsAFailure) {
  CliSandbox box;
  const fs::path preset = box / "chevrons.TPR";
  const fs::path first = box / "first.bmp";
  CliResult made = box.Run({"render", "--layout", "Chevrons", "--interp", "Standard", "--seed", "5", "--size",
                            std::to_string(kSide), "--aa", "1", "--quiet", "--save-preset", preset.string(), "-o",
                            first.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::string text = ReadFileBytes(preset);
  const std::size_t at = text.find("m_eGridType=");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, "m_eGridType=0");
  const fs::path bad = box / "bad.TPR";
  WriteFileBytes(bad, text);

  const fs::path out = box / "bad.bmp";
  CliResult failed = box.Run({"render", "--preset", bad.string(), "--size", std::to_string(kSide), "--aa", "1",
                              "--quiet", "-o", out.string()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("Chevrons"), std::string::npos) << failed.err;
  EXPECT_FALSE(fs::exists(out));
}
