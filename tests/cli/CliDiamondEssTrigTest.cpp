// zembrax-cli render with the Diamond barred, Ess Disked and Gradient
// Triangles interpretations: a small picture of each is pinned by its pixel
// hash, and an image preset whose diamond size or motif length is absurd
// draws with exit 0, as the guard's bound does.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cli/CliRunner.h"
#include "render/DADC.h"

namespace {

namespace fs = std::filesystem;

// An empty result means the file could not be read. Callers assert against it before they hash or
// compare, since two failed reads would otherwise count as equal pictures.
std::vector<BYTE> BmpPixels(const fs::path& path, int w, int h) {
  CDADC bitmap(w, h, RGB(0, 0, 0));
  if (!bitmap.ReadCacheBitmapFile(path)) return {};
  return bitmap.CopyDibBits();
}

// The preset text with the value of one key's line replaced.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  // The leading newline keeps a key from matching the tail of a longer one, but it also means a
  // key on the very first line is not found. A key that is not found leaves the text unchanged and
  // gives no sign of it.
  const std::size_t start = text.find("\n" + key + "=");
  if (start == std::string::npos) return text;
  // The 2 skips the newline and the equals sign. With "a=1", "m_DiaSize=5" and "b=2" on three
  // lines, start is 3 and the key is 9 long, so from is 14, the place of the 5. On a last line
  // with no newline, find gives npos and the replacement runs to the end of the text.
  const std::size_t from = start + key.size() + 2;
  text.replace(from, text.find('\n', from) - from, value);
  return text;
}

}  // namespace

TEST(CliDiamondEssTrig, PinnedPictures) {
  struct Case {
    const char* layout;
    const char* interp;
    const char* seed;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"Trellis", "Diamond barred", "3", 330253045798452144ull},
      {"Grid Of Polygons", "Ess Disked", "3", 3282463122668713030ull},
      {"Grid of Ellipses", "Gradient Triangles", "8", 4209593682250085050ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << "/" << c.interp << "/" << c.seed);
    CliSandbox box;
    const fs::path out = box / "pinned.bmp";
    // Size, --aa and scheme are as much a part of the pinned hash as the row's layout,
    // interpretation and seed, so changing one of them here can invalidate every row.
    CliResult r = box.Run({"render", "--layout", c.layout, "--interp", c.interp, "--scheme", "Random colors", "--seed",
                           c.seed, "--size", "56", "--aa", "2", "-o", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<BYTE> pixels = BmpPixels(out, 56, 56);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(Fnv1a64(pixels.data(), pixels.size()), c.hash);
  }
}

TEST(CliDiamondEssTrig, AbsurdSizesInAPresetDrawAsTheGuardsBound) {
  struct Case {
    const char* interp;
    const char* key;
    std::vector<std::pair<const char*, const char*>> absurdAndBound;
  };
  const Case cases[] = {
      {"Diamond barred", "m_DiaSize", {{"0", "0.01"}}},
      {"Ess Disked", "m_EssLength", {{"-1", "0.01"}, {"1e300", "10"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interp);
    CliSandbox box;
    const fs::path saved = box / "saved.TPR";
    CliResult made = box.Run({"render", "--layout", "Single Line", "--interp", c.interp, "--seed", "2", "--size", "48",
                              "--quiet", "-o", (box / "first.bmp").string(), "--save-preset", saved.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string text = ReadFileBytes(saved);
    // WithValue would hand back the same text for a missing key. Both presets would then be
    // identical and the comparison below would pass without testing anything.
    ASSERT_NE(text.find(std::string("\n") + c.key + "="), std::string::npos);
    for (const auto& [absurd, bound] : c.absurdAndBound) {
      std::vector<std::vector<BYTE>> pictures;
      for (const char* value : {absurd, bound}) {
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
