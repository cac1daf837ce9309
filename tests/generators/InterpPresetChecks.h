// Preset checks for interpretation tests: loading with the log caught, and
// the check that what Randomize makes loads back unchanged, with no guard
// stepping in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/PresetFile.h"

namespace interp_test {

// Loads the text into the generator and returns what was written to the log.
inline std::string LoadInterpPresetAndLog(CAsIntGen& gen, const std::string& text) {
  TempDir dir;
  const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  CMemoryPresetFile file(text);
  gen.LoadFromPreset(file.File());
  g_Logger.ResetForTest();
  return ReadFileBytes(logPath);
}

// For the extreme draws (all lowest, all highest, alternating) and a run of
// seeds, the randomised parameters load back unchanged and unguarded.
inline void ExpectRandomizedInterpPresetsLoadUnchanged(const CAsIntGen& prototype) {
  const std::vector<std::vector<int>> patterns = {
      std::vector<int>(32, 0),
      std::vector<int>(32, 32767),
      {0, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767},
      {32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0},
  };
  for (int run = 0; run < 24; ++run) {
    auto gen = prototype.Clone();
    if (run < 4) {
      RandomTestHooks::QueueRawDraws(patterns[static_cast<std::size_t>(run)]);
    } else {
      SeedRandom(static_cast<std::uint32_t>(run));
    }
    gen->Randomize();
    RandomTestHooks::ClearQueuedDraws();
    const std::string text = PresetTextOf(*gen);
    auto loaded = prototype.Clone();
    EXPECT_EQ(LoadInterpPresetAndLog(*loaded, text).find("Preset value"), std::string::npos) << text;
    EXPECT_EQ(PresetTextOf(*loaded), text);
  }
}

}  // namespace interp_test
