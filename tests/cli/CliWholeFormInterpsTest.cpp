// zembrax-cli render with the Velmora, Tipsy Geometry, Colorful Magnetism
// and Optical Art interpretations: a small picture of each is pinned by its
// pixel hash.
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "render/DADC.h"

namespace fs = std::filesystem;

TEST(CliWholeFormInterps, PinnedPictures) {
  struct Case {
    const char* layout;
    const char* interp;
    const char* seed;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"Trellis", "Optical Art", "5", 14622524878449095419ull},
      {"Stars", "Colorful Magnetism", "3", 5355939436906291646ull},
      {"Grid Of Polygons", "Tipsy Geometry", "7", 10853093443654350080ull},
      {"Trellis", "Velmora", "2", 1412111082386344779ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << "/" << c.interp << "/" << c.seed);
    CliSandbox box;
    const fs::path out = box / "pinned.bmp";
    CliResult r = box.Run({"render", "--layout", c.layout, "--interp", c.interp, "--scheme", "Random colors", "--seed",
                           c.seed, "--size", "56", "--aa", "2", "-o", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    CDADC bitmap(56, 56, RGB(0, 0, 0));
    ASSERT_TRUE(bitmap.ReadCacheBitmapFile(out));
    const std::vector<BYTE> pixels = bitmap.CopyDibBits();
    EXPECT_EQ(Fnv1a64(pixels.data(), pixels.size()), c.hash);
  }
}
