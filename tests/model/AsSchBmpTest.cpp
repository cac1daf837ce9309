/*
 * Checks the generator that forms a scheme of 100 colours by sampling a picture at random
 * positions. Small pictures with known pixels are written into a temporary folder, so colours,
 * draw counts and messages can be predicted. Some tests point the scheme-images folder there too.
 * The generator is followed from direct sampling through Randomize to the building of a
 * CTeskColScheme and its round trip through a preset.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "model/AsSchBmp.h"
#include "model/TeskColScheme.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace {

// A 16 x 16 PNG; pixel (x, stored row y) has red x * 16 and green y * 16, so
// neighbours differ by 16 and no two pixels are near each other.
void WriteGridPicture(const std::filesystem::path& path) {
  auto bitmap = CDADC::CDADCFromSize(SIZE{16, 16});
  std::vector<BYTE> bits(static_cast<size_t>(bitmap->GetImageSize()));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Bytes run blue, green, red. With a 48-byte stride, pixel (3, 2) starts at 2 * 48 + 9 = 105
      // and holds 0, 32, 48.
      BYTE* p = &bits[static_cast<size_t>(y * bitmap->GetStride() + 3 * x)];
      p[0] = 0;
      p[1] = static_cast<BYTE>(y * 16);
      p[2] = static_cast<BYTE>(x * 16);
    }
  }
  // A failed ASSERT here ends only this helper, so the calling test carries on without the
  // picture.
  ASSERT_TRUE(bitmap->SetDibBits(bits.data(), bits.size()));
  ASSERT_TRUE(WriteImageFile(bitmap.get(), path));
}

void WritePlainPicture(const std::filesystem::path& path, COLORREF colour) {
  auto bitmap = CDADC::CDADCFromSizeAndColor(SIZE{5, 3}, colour);
  ASSERT_TRUE(WriteImageFile(bitmap.get(), path));
}

// Points the scheme-images folder at a test folder while alive.
class SchemesDirScope {
 public:
  // The old folder is read in the initializer list, before the body replaces it. Declared after a
  // TempDir, the scope is destroyed first, so the setting is restored before that object goes.
  explicit SchemesDirScope(const std::filesystem::path& dir) : m_Old(GetSchemesDir()) { SetSchemesDir(dir); }
  ~SchemesDirScope() { SetSchemesDir(m_Old); }

 private:
  std::filesystem::path m_Old;
};

}  // namespace

TEST(ColoursFromAnImage, SamplesTheSameColoursFromBottomUpRows) {
  TempDir dir;
  WriteGridPicture(dir / "grid.png");
  CImage image((dir / "grid.png").string());
  ASSERT_EQ(image.GetWidth(), 16);
  // Stored row 0 is the bottom row of the picture.
  EXPECT_EQ(image.GetColorAtPos(3, 0), CColor::CColorRGB(48, 0, 0));
  EXPECT_EQ(image.GetColorAtPos(3, 15), CColor::CColorRGB(48, 240, 0));
  EXPECT_EQ(image.GetColorAtPos(16, 0), g_ColorBlack);
  EXPECT_EQ(image.GetColorAtPos(0, 16), g_ColorBlack);

  CAsSchBmp gen;
  gen.SetImageName((dir / "grid.png").string());
  std::vector<CColor> first;
  std::vector<CColor> second;
  SeedRandom(5);
  gen.MakeColors(first);
  SeedRandom(5);
  gen.MakeColors(second);
  ASSERT_EQ(first.size(), 100u);
  EXPECT_EQ(first, second);
  // Two different pixels differ by at least 16 in red or green, so the minimum distance of 15 bars
  // only a pixel drawn twice; 256 pixels leave ample choice for 100 colours.
  for (size_t i = 0; i < first.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_GE(first[i].GetDistance(first[j]), 15) << i << " " << j;
  }
  std::string bytes;
  for (const CColor& c : first) {
    bytes += static_cast<char>(c.GetRed());
    bytes += static_cast<char>(c.GetGreen());
  }
  EXPECT_EQ(Fnv1a64(bytes), 0x584a295cba1de033u) << std::hex << Fnv1a64(bytes);
}

TEST(ColoursFromAnImage, PlainEmptyAndUnreadablePictures) {
  TempDir dir;
  WritePlainPicture(dir / "plain.png", RGB(10, 20, 30));
  CAsSchBmp gen;
  gen.SetImageName((dir / "plain.png").string());
  std::vector<CColor> colors;
  // An attempt draws x and y. Each later colour is too near the first, so it uses 50 * 2 = 100
  // draws and is then taken anyway: 2 + 99 * 100 = 9902.
  RandomTestHooks::ResetDrawCount();
  gen.MakeColors(colors);
  // The first colour at once, every other after its 50 attempts.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u + 99u * 100u);
  EXPECT_EQ(colors, std::vector<CColor>(100, CColor::CColorRGB(10, 20, 30)));

  // With no picture named, three draws make each colour and no attempt is repeated: 100 * 3 = 300.
  CAsSchBmp empty;
  colors.clear();
  RandomTestHooks::ResetDrawCount();
  empty.MakeColors(colors);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 300u);
  EXPECT_EQ(colors.size(), 100u);

  // An unreadable file is sampled as if black everywhere, hence the same draw count as for the
  // plain picture.
  WriteFileBytes(dir / "broken.png", "not a picture");
  CAsSchBmp broken;
  broken.SetImageName((dir / "broken.png").string());
  colors.clear();
  Messages().Clear();
  RandomTestHooks::ResetDrawCount();
  broken.MakeColors(colors);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u + 99u * 100u);
  EXPECT_EQ(colors, std::vector<CColor>(100, g_ColorBlack));
  EXPECT_TRUE(Messages().Contains("The image for this color scheme could not be read:\n"));

  broken.SetImageName("");
  EXPECT_TRUE(Messages().Contains("CAsSchBmp::SetImageName with bad pointer"));
  EXPECT_EQ(broken.GetImageName(), (dir / "broken.png").string());
}

TEST(ColoursFromAnImage, RandomizePicksFromTheSchemesFolder) {
  TempDir dir;
  SchemesDirScope scope(dir.Path());
  CAsSchBmp gen;
  // r = 1 from the base: no variation draw.
  RandomTestHooks::QueueRawDraws({0, 0});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
  EXPECT_TRUE(Messages().Contains("No images from which to form\na color scheme!"));
  EXPECT_EQ(gen.GetImageName(), "");

  // A single picture needs no draw to choose it, so the count stays at 2; with A.png added a third
  // draw chooses, and a raw 0 takes A.png.
  WritePlainPicture(dir / "b.png", RGB(1, 1, 1));
  RandomTestHooks::QueueRawDraws({0, 0});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
  EXPECT_EQ(gen.GetImageName(), (dir / "b.png").string());

  WritePlainPicture(dir / "A.png", RGB(2, 2, 2));
  RandomTestHooks::QueueRawDraws({0, 0, 0});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(gen.GetImageName(), (dir / "A.png").string());
}

TEST(ColoursFromAnImage, SchemePresetsNeedTheirPicture) {
  TempDir dir;
  WriteGridPicture(dir / "grid.png");
  CAsSchBmp gen;
  gen.SetImageName((dir / "grid.png").string());
  gen.m_bRandomizeOnBuild = false;
  CTeskColScheme scheme(&gen, 17);
  scheme.SaveToPreset(dir / "s.CPR");
  auto loaded = CreateTeskSchemeFromPreset(dir / "s.CPR");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetColors(), scheme.GetColors());
  loaded->SaveToPreset(dir / "t.CPR");
  EXPECT_EQ(ReadFileBytes(dir / "t.CPR"), ReadFileBytes(dir / "s.CPR"));

  // The preset refers to the picture by name, so removing the file makes the load fail with a null
  // result.
  std::filesystem::remove(dir / "grid.png");
  EXPECT_EQ(CreateTeskSchemeFromPreset(dir / "s.CPR"), nullptr);
  EXPECT_TRUE(Messages().Contains("The image for this color scheme does not exist:\n"));
}

TEST(ColoursFromAnImage, ASchemeMadeWithoutAPictureLoadsBackWithItsRandomColours) {
  TempDir dir;
  SchemesDirScope scope(dir.Path());
  CAsSchBmp gen;
  gen.Randomize();
  ASSERT_EQ(gen.GetImageName(), "");
  gen.m_bRandomizeOnBuild = false;
  CTeskColScheme scheme(&gen, 17);
  scheme.SaveToPreset(dir / "s.CPR");
  // Randomize has already logged the lack of images; clearing leaves only what loading reports. An
  // empty name must not count as a missing file.
  Messages().Clear();
  auto loaded = CreateTeskSchemeFromPreset(dir / "s.CPR");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(Messages().Contains("does not exist"));
  EXPECT_EQ(loaded->GetColors(), scheme.GetColors());
  loaded->SaveToPreset(dir / "t.CPR");
  EXPECT_EQ(ReadFileBytes(dir / "t.CPR"), ReadFileBytes(dir / "s.CPR"));
}

TEST(ColoursFromAnImage, SchemeInstancesRepeatWithTheFlagSetOrCleared) {
  TempDir dir;
  SchemesDirScope scope(dir.Path());
  WriteGridPicture(dir / "a.png");
  WritePlainPicture(dir / "b.png", RGB(200, 100, 50));
  CAsSchBmp gen;
  gen.SetImageName((dir / "a.png").string());
  for (bool randomize : {true, false}) {
    gen.m_bRandomizeOnBuild = randomize;
    CTeskColScheme first(&gen, 321);
    // The second scheme starts from whatever state the first left, so equal end states show that
    // 321 seeds each build and both use the same draws.
    const std::uint32_t after = RandomTestHooks::State();
    CTeskColScheme second(&gen, 321);
    EXPECT_EQ(RandomTestHooks::State(), after);
    ASSERT_EQ(first.GetNumColors(), 100u);
    EXPECT_EQ(first.GetColors(), second.GetColors());
    // The cast is unchecked and holds because the scheme was built from a CAsSchBmp.
    const auto* own = static_cast<const CAsSchBmp*>(first.GetAsSchGen());
    // Cleared, the picture stays; set, one of the folder's is drawn.
    if (!randomize) {
      EXPECT_EQ(own->GetImageName(), (dir / "a.png").string());
    }
  }
  EXPECT_TRUE(Messages().Texts().empty());
}
