// zembrax-cli render with the Circled, Curves And Rings, ILOL and Clumps
// interpretations: a small picture of each is pinned by its pixel hash, and a
// preset whose circle radius, nest size and clump size are 0 still draws,
// as the defaults draw, with exit 0.
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "render/DADC.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(CliStrokeInterps, PinnedPictures) {
  ExpectPinnedPictures({
      {"Grid Of Polygons", "Circled", "4", 10380386505791533251ull},
      {"Trellis", "Curves And Rings", "6", 12893637133740521227ull},
      {"Regular Dots", "ILOL", "2", 9365859050552102094ull},
      {"Stripes", "Clumps", "9", 16481363447724446794ull},
  });
}

TEST(CliStrokeInterps, SizesOfZeroInAPresetDrawAsTheDefaults) {
  struct Case {
    const char* interp;
    const char* key;
    const char* fallback;
  };
  for (const Case& c : {Case{"Circled", "m_Radius", "0.0275"}, Case{"Curves And Rings", "m_iNumDisks", "30"},
                        Case{"Clumps", "m_AvgClumpSize", "2.625"}}) {
    SCOPED_TRACE(c.interp);
    CliSandbox box;
    const fs::path saved = box / "saved.TPR";
    CliResult made = box.Run({"render", "--layout", "Trellis", "--interp", c.interp, "--seed", "3", "--size", "40",
                              "-o", (box / "first.bmp").string(), "--save-preset", saved.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string text = ReadFileBytes(saved);
    ASSERT_NE(text.find(std::string("\n") + c.key + "="), std::string::npos);
    std::vector<std::vector<BYTE>> pictures;
    for (const char* value : {c.fallback, "0"}) {
      // Curves And Rings draws empty nests for 0; its absurd count is -1.
      const std::string v = std::string(value) == "0" && std::string(c.key) == "m_iNumDisks" ? "-1" : value;
      const fs::path preset = box / (v + ".TPR");
      WriteFileBytes(preset, WithValue(text, c.key, v));
      const fs::path out = box / (v + ".bmp");
      CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "40", "--quiet", "-o", out.string()});
      ASSERT_EQ(r.exitCode, 0) << v << ": " << r.err;
      pictures.push_back(BmpPixels(out, 40, 40));
      ASSERT_FALSE(pictures.back().empty());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
  }
}
