// zembrax-cli render with the interpretations: every built one draws through
// the command line, a small picture of some is pinned by its pixel hash, and
// a preset whose interpretation values are absurd still draws, bounded, with
// exit 0.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cli/CliRunner.h"
#include "model/GenHelpers.h"
#include "render/DADC.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// Each built interpretation over one built layout, the layouts taken in
// turn; the in-process sweep draws every pair, this shows the command line
// reaches every interpretation.
TEST(CliInterps, EveryBuiltInterpretationDraws) {
  // Both lists come from what is built, so a newly built interpretation joins the sweep with no
  // change here.
  const std::vector<int> interps = BuiltInterpIds();
  const std::vector<int> layouts = BuiltLayoutIds();
  ASSERT_FALSE(interps.empty());
  // The modulo below would divide by zero with no layouts, so this has to stop the test and not
  // merely report.
  ASSERT_FALSE(layouts.empty());
  std::vector<CliSweepRun> runs;
  for (std::size_t i = 0; i < interps.size(); ++i) {
    // The index wraps round the layouts while the seed keeps growing: with 3 layouts, the
    // interpretation at index 4 gets the layout at index 1 and seed 5.
    const std::string layout = std::to_string(layouts[i % layouts.size()]);
    runs.push_back(CliSweepRun{layout, std::to_string(interps[i]), static_cast<int>(i) + 1, {}, {}});
  }
  RunCliSweep(runs, 40);
  ExpectCleanSweep(runs, 40);
}

// Each row gives layout, interpretation, seed and pixel hash. The Diamond barred, Ess Disked and
// Gradient Triangles rows carry the same hashes as the table in CliDiamondEssTrigTest.cpp, so a
// wanted change to one of those pictures has to be made in both places.
TEST(CliInterps, PinnedPictures) {
  ExpectPinnedPictures({
      {"Grid Of Polygons", "Seeds", "4", 16287796246156102247ull},
      {"Chevrons", "Ostrevant", "11", 14633487202085465265ull},
      {"Trellis", "Breakup", "3", 16253797124992053462ull},
      {"Trellis", "Diamond barred", "3", 330253045798452144ull},
      {"Grid Of Polygons", "Ess Disked", "3", 3282463122668713030ull},
      {"Grid of Ellipses", "Gradient Triangles", "8", 4209593682250085050ull},
      {"Random Circles", "Radiance", "5", 7454854954361797487ull},
      {"Stripes", "Warp Print", "6", 9615259415625725827ull},
      {"Grid of Ellipses", "Radial Dots And Lines", "9", 14919446817871203625ull},
  });
}

TEST(CliInterps, AbsurdBreakCountsDrawBoundedThroughTheGuard) {
  CliSandbox box;
  const fs::path saved = box / "saved.TPR";
  CliResult made = box.Run({"render", "--layout", "Chevrons", "--interp", "Breakup", "--seed", "3", "--size", "48",
                            "-o", (box / "first.bmp").string(), "--save-preset", saved.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::string text = ReadFileBytes(saved);
  ASSERT_NE(text.find("m_NumBreaks="), std::string::npos);
  text = WithValue(text, "m_OutlineWidth", "0");
  // The replacement does nothing when the key is missing, so the new line is looked for whole,
  // with both its newlines.
  ASSERT_NE(text.find("\nm_OutlineWidth=0\n"), std::string::npos);

  // A count of 0 breaks nothing in either cutting, as a fan of 1 does;
  // -1 (read as 4294967295) draws as the guard's largest count. Each run
  // ends promptly and cleanly.
  struct Case {
    // The first two fields describe the absurd preset, the last two the one that must give the
    // same picture. The type is held for each side because the second case compares type 1 with a
    // count of 0 against type 0 with a count of 1.
    const char* type;
    const char* absurd;
    const char* sameType;
    const char* same;
  };
  for (const Case& c : {Case{"0", "0", "0", "1"}, Case{"1", "0", "0", "1"}, Case{"1", "-1", "1", "200"}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.absurd);
    std::vector<std::vector<BYTE>> pictures;
    // The absurd pair runs first, so pictures[0] is the absurd one and pictures[1] its match.
    for (const auto& [type, breaks] : {std::pair{c.type, c.absurd}, std::pair{c.sameType, c.same}}) {
      const fs::path preset = box / (std::string("b") + type + breaks + ".TPR");
      const std::string changed = WithValue(WithValue(text, "m_NumBreaks", breaks), "m_eBreakupType", type);
      // The closing newline matters: without it a count of 1 would also be found in a line that
      // reads 12 or 100.
      ASSERT_NE(changed.find(std::string("\nm_NumBreaks=") + breaks + "\n"), std::string::npos);
      ASSERT_NE(changed.find(std::string("\nm_eBreakupType=") + type + "\n"), std::string::npos);
      WriteFileBytes(preset, changed);
      // This name leaves out the type, so the second case writes b0.bmp and b1.bmp over those of
      // the first. That does no harm because the pixels are copied into pictures straight after
      // each run, before the next one starts.
      const fs::path out = box / (std::string("b") + breaks + ".bmp");
      CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "48", "--quiet", "-o", out.string()});
      ASSERT_EQ(r.exitCode, 0) << breaks << ": " << r.err;
      pictures.push_back(BmpPixels(out, 48, 48));
      ASSERT_FALSE(pictures.back().empty());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
  }
}

// One picture is rendered to obtain a full preset, then only the key under test is changed in it.
// Layout, seed and all other saved values stay equal within a pair, so a difference in pixels can
// come only from that key.
TEST(CliInterps, AbsurdDiamondSizesAndMotifLengthsDrawAsTheGuardsBound) {
  struct Case {
    const char* interp;
    const char* key;
    std::vector<std::pair<const char*, const char*>> absurdAndBound;
  };
  const Case cases[] = {
      {"Diamond barred", "m_DiaSize", {{"0", "0.02"}}},
      {"Ess Disked", "m_EssLength", {{"-1", "0.02"}, {"1e300", "0.200000001"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interp);
    CliSandbox box;
    const fs::path saved = box / "saved.TPR";
    CliResult made = box.Run({"render", "--layout", "Single Line", "--interp", c.interp, "--seed", "2", "--size", "48",
                              "--quiet", "-o", (box / "first.bmp").string(), "--save-preset", saved.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string text = ReadFileBytes(saved);
    ASSERT_NE(text.find(std::string("\n") + c.key + "="), std::string::npos);
    for (const auto& [absurd, bound] : c.absurdAndBound) {
      // Started afresh for each pair, so that indexes 0 and 1 below are this pair's absurd value
      // and its bound.
      std::vector<std::vector<BYTE>> pictures;
      for (const char* value : {absurd, bound}) {
        // The value is part of the name, which keeps the presets and pictures of one
        // interpretation apart in the shared sandbox, as with p-1.TPR and p1e300.TPR.
        const fs::path preset = box / (std::string("p") + value + ".TPR");
        WriteFileBytes(preset, WithValue(text, c.key, value));
        const fs::path out = box / (std::string("p") + value + ".bmp");
        CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "48", "--quiet", "-o", out.string()});
        ASSERT_EQ(r.exitCode, 0) << value << ": " << r.err;
        pictures.push_back(BmpPixels(out, 48, 48));
        ASSERT_FALSE(pictures.back().empty());
      }
      EXPECT_EQ(pictures[0], pictures[1]) << absurd;
    }
  }
}
