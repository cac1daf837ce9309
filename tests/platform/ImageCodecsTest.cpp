/*
 * Checks the picture codecs by round trips, by files exchanged with other programs, and by damaged
 * or misleading bytes. The helpers hide two differences between types: SaveAny reduces the picture
 * to 8 bits for Gif and Pcx, and LoadAny decodes to 24 bits, so one picture serves the whole type
 * table. CodecImage keeps its bottom row first, and PixelAt turns that into coordinates from the
 * top left. Small builders produce TGA, PCX, TIFF, PNG and GIF bytes whose fields can be made to
 * disagree with their data. The thread count and the test hooks are shared state that outlives a
 * call, so tests set them right before the step they concern.
 */
#include "platform/ImageCodecs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/BandedDeviceContext.h"
#include "platform/ExternalImageTools.h"
#include "platform/PcxCodec.h"
#include "platform/TgaCodec.h"

using namespace ImageCodecs;

namespace {

using Rgb = std::array<int, 3>;

// A picture of flat 8 x 8 cells in at most 200 colours (so the palette types keep
// it exactly), with an odd width so that rows are padded.
CodecImage MakePicture(int w, int h) {
  // The check is an EXPECT because gtest's ASSERT macros need a function that returns void. The
  // assign also clears the bytes that pad each row.
  CodecImage img;
  EXPECT_EQ(AllocImage(img, w, h, 24), kOk);
  img.pixels.assign(img.stride * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The cell number grows by 1 to the right and by 7 downwards. Red is 255 - k, so different k
      // below 200 give different colours, and at 37 x 23 the cells run from 0 to 18.
      int k = ((x / 8) + (y / 8) * 7) % 200;
      std::uint8_t* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(k * 37 % 256);
      p[1] = static_cast<std::uint8_t>(k * 91 % 256);
      p[2] = static_cast<std::uint8_t>(255 - k);
    }
  return img;
}

// Pixel at (x, y) counted from the top-left corner, as red, green, blue.
Rgb PixelAt(const CodecImage& img, int x, int yTop) {
  // Row(0) is the bottom row, so the top one is Row(height - 1). The bytes are stored blue, green,
  // red and are turned round here.
  const std::uint8_t* p = img.Row(img.height - 1 - yTop) + x * 3;
  return {p[2], p[1], p[0]};
}

// The mean is taken over channel bytes, not pixels, and leaves out the row padding. Both pictures
// must be 24-bit and b at least as large as a, so callers check the size first.
double MeanDifference(const CodecImage& a, const CodecImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width * 3; ++x) sum += std::abs(int(a.Row(y)[x]) - int(b.Row(y)[x]));
  return sum / (double(a.width) * a.height * 3);
}

// Compares only the bytes that hold pixels: the padding at the end of a row has no meaning and may
// differ.
bool SameCodecPixels(const CodecImage& a, const CodecImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y)
    if (std::memcmp(a.Row(y), b.Row(y), size_t(a.width) * 3) != 0) return false;
  return true;
}

// Gif and Pcx get an 8-bit picture here. Pictures from MakePicture have at most 200 colours, so
// the reduction to 256 loses nothing and the round trip can still be compared exactly.
int SaveAny(ImageCodec codec, const std::filesystem::path& path, const CodecImage& img24) {
  if (codec != ImageCodec::Gif && codec != ImageCodec::Pcx) return SaveImage(codec, path, img24, 100);
  CodecImage img8;
  EXPECT_EQ(AllocImage(img8, img24.width, img24.height, 8), kOk);
  EXPECT_EQ(ReduceColours(256, img24, img8), kOk);
  return SaveImage(codec, path, img8, 100);
}

// The code comes back through rc because the picture is the return value. Callers must look at rc
// before they use the picture.
CodecImage LoadAny(ImageCodec codec, const std::filesystem::path& path, int* rc) {
  CodecImage img;
  std::string bytes = ReadFileBytes(path);
  *rc = DecodeTo24(codec, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), img);
  return img;
}

// magickName is the format name that identify prints, which is not always the extension in
// capitals. lossless decides between an exact comparison and a mean difference.
struct TypeCase {
  ImageCodec codec;
  const char* ext;
  const char* magickName;
  bool lossless;
};

const TypeCase kTypes[] = {
    {ImageCodec::Png, "png", "PNG", true},   {ImageCodec::Tiff, "tif", "TIFF", true},
    {ImageCodec::Tga, "tga", "TGA", true},   {ImageCodec::Gif, "gif", "GIF", true},
    {ImageCodec::Pcx, "pcx", "PCX", true},   {ImageCodec::Bmp, "bmp", "BMP3", true},
    {ImageCodec::Jpeg, "jpg", "JPEG", false},
};

}  // namespace

TEST(ImageCodecs, EveryTypeWrittenAndReadBack) {
  TempDir dir;
  // 37 pixels take 111 bytes at 24 bits and 37 at 8 bits, so rows need padding in both depths.
  CodecImage picture = MakePicture(37, 23);
  for (const TypeCase& t : kTypes) {
    SCOPED_TRACE(t.ext);
    auto path = dir / (std::string("picture.") + t.ext);
    ASSERT_EQ(SaveAny(t.codec, path, picture), kOk);
    CodecFileInfo info;
    ASSERT_EQ(GetFileInfo(t.codec, path, info), kOk);
    EXPECT_EQ(info.width, 37);
    EXPECT_EQ(info.height, 23);
    int rc = 0;
    CodecImage back = LoadAny(t.codec, path, &rc);
    ASSERT_EQ(rc, kOk);
    ASSERT_EQ(back.width, 37);
    ASSERT_EQ(back.height, 23);
    // The size alone does not show that pixels arrived, and the comparison below reads every row.
    ASSERT_TRUE(back.IsComplete());
    if (t.lossless)
      EXPECT_TRUE(SameCodecPixels(picture, back));
    else
      EXPECT_LT(MeanDifference(picture, back), 6.0);
  }
  // Nothing but the written files is left in the folder.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  // One file for each entry of kTypes; a temporary file left behind by a writer would raise the
  // count.
  EXPECT_EQ(files, 7);
}

TEST(ImageCodecs, OtherProgramsOpenOurFiles) {
  bool identify = ExternalImageTools::HasIdentify();
  bool pil = !ExternalImageTools::PythonWithPil().empty();
  if (!identify && !pil) GTEST_SKIP() << "neither identify nor PIL is installed";
  TempDir dir;
  CodecImage picture = MakePicture(37, 23);
  // Two opposite corners and a point inside, enough to show a flip or a swap of channels. The
  // python script below repeats these coordinates, so the two lists must be changed together.
  const std::array<std::array<int, 2>, 3> probes = {{{0, 0}, {36, 22}, {5, 7}}};
  for (const TypeCase& t : kTypes) {
    SCOPED_TRACE(t.ext);
    auto path = dir / (std::string("picture.") + t.ext);
    ASSERT_EQ(SaveAny(t.codec, path, picture), kOk);
    if (identify) {
      EXPECT_EQ(ExternalImageTools::Identify(path), std::string(t.magickName) + " 37 23\n");
    }
    // JPEG is left out because the printed channel values are compared as exact text.
    if (pil && t.lossless) {
      std::string out = ExternalImageTools::RunPil(
          "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
          "print(im.size[0], im.size[1])\n"
          "for x, y in ((0, 0), (36, 22), (5, 7)): print(*im.getpixel((x, y)))\n",
          path);
      std::ostringstream want;
      want << "37 23\n";
      for (const auto& p : probes) {
        Rgb c = PixelAt(picture, p[0], p[1]);
        want << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
      }
      EXPECT_EQ(out, want.str());
    }
  }
}

namespace {

// A picture of several deflate blocks is compressed on several threads. The
// blocks do not depend on the thread count, so the file is the same byte for
// byte with one thread and with many; it reads back exactly, here and in
// another program, whose zlib checks the joined stream and its checksum.
void ExpectTheSamePngOnEveryThreadCount(int w, int h) {
  SCOPED_TRACE(testing::Message() << w << " x " << h);
  CodecImage picture = MakePicture(w, h);
  // Noise in some cells, so that blocks compress unevenly.
  std::uint32_t state = 12345;
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 5) {
      // A fixed start value and unsigned arithmetic that wraps give the same noise on every run.
      // The top byte is used, since the low bits of such a generator repeat after few steps.
      state = state * 1103515245u + 12345u;
      picture.Row(y)[x * 3 + 1] = static_cast<std::uint8_t>(state >> 24);
    }
  TempDir dir;
  std::string first;
  for (int threads : {1, 2, 3, 8}) {
    SCOPED_TRACE(threads);
    // The setting applies to later saves as well, so it is put back to 0 after the loop.
    SetRenderThreadCount(threads);
    const auto path = dir / ("many" + std::to_string(threads) + ".png");
    ASSERT_EQ(SaveImage(ImageCodec::Png, path, picture, 100), kOk);
    const std::string bytes = ReadFileBytes(path);
    // The file written with one thread becomes the reference. Only this one is decoded, since the
    // others must equal it byte for byte.
    if (first.empty()) {
      first = bytes;
      int rc = 0;
      CodecImage back = LoadAny(ImageCodec::Png, path, &rc);
      ASSERT_EQ(rc, kOk);
      EXPECT_TRUE(SameCodecPixels(picture, back));
    } else {
      // Compared inside EXPECT_TRUE so that a failure does not print megabytes of file bytes.
      EXPECT_TRUE(bytes == first);
    }
    // A source that only gives one row at a time has its rows packed on
    // the writing thread: the same file.
    struct OneRowAtATime final : CodecRowSource {
      // Overrides nothing but Row, so the writer has to fetch the lines one by one. It keeps a
      // reference, so the picture must outlive it.
      explicit OneRowAtATime(const CodecImage& image) : m_Image(image) {
        width = image.width;
        height = image.height;
        bitsPerPixel = 24;
      }
      const std::uint8_t* Row(int y) override { return m_Image.Row(y); }
      const CodecImage& m_Image;
    } oneRow(picture);
    const auto rowsPath = dir / ("rows" + std::to_string(threads) + ".png");
    ASSERT_EQ(SaveRows(ImageCodec::Png, rowsPath, oneRow, 100), kOk);
    EXPECT_TRUE(ReadFileBytes(rowsPath) == first);
  }
  SetRenderThreadCount(0);
  if (!ExternalImageTools::PythonWithPil().empty()) {
    // im.load() makes PIL decode the whole stream, which it otherwise puts off. The last pixel
    // then depends on the data right up to the end.
    const std::string out = ExternalImageTools::RunPil(
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nim.load()\n"
        "print(im.size[0], im.size[1], im.getpixel((im.size[0] - 1, im.size[1] - 1)))\n",
        dir / "many1.png");
    const Rgb c = PixelAt(picture, w - 1, h - 1);
    EXPECT_EQ(out, std::to_string(w) + " " + std::to_string(h) + " (" + std::to_string(c[0]) + ", " +
                       std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")\n");
  }
}

}  // namespace

// Workers take a block's lines a few at a time: a narrow picture has a window
// of many lines, a very wide one lines longer than a worker takes at once.
TEST(ImageCodecs, PngOfManyBlocksIsTheSameFileOnEveryThreadCount) {
  // Each row has one filter byte before its pixels: 701 * 3 + 1 = 2104 bytes, times 1603 rows. The
  // three shapes differ in how many lines fit into a block, from tens of thousands down to about
  // sixteen.
  ExpectTheSamePngOnEveryThreadCount(701, 1603);  // about 3.4 MB of rows: four blocks
  ExpectTheSamePngOnEveryThreadCount(7, 96000);   // 2.1 MB: three blocks
  ExpectTheSamePngOnEveryThreadCount(22000, 40);  // 2.6 MB: three blocks
}

namespace {

// Files written by Python's imaging library, with the pixels we must read
// from them (alpha composited over black).
struct ForeignCase {
  // The python statements run with Image imported and path set. They may also define `expected`, a
  // list of RGBA values that replaces what PIL reads back from its own file.
  const char* name;
  ImageCodec codec;
  const char* make;    // python statements that save `path`
  // 0 asks for exact pixels. Where alpha or 16-bit values are scaled to 8 bits, 1 leaves room for
  // another way of rounding: the script turns 200 at alpha 128 into (200 * 128 + 127) // 255 =
  // 100. JPEG needs more.
  int tolerance;       // per channel
};

const ForeignCase kForeign[] = {
    {"rgba.png", ImageCodec::Png,
     "im = Image.new('RGBA', (5, 3)); im.putdata([(200, 100, 50, a) for a in (0, 64, 128, 255, 255)] * 3); "
     "im.save(path)", 1},
    {"la.png", ImageCodec::Png,
     "im = Image.new('LA', (4, 2)); im.putdata([(100, 255), (100, 0), (200, 128), (255, 255)] * 2); im.save(path)",
     1},
    {"pal_trns.png", ImageCodec::Png,
     "im = Image.new('P', (4, 1)); im.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255] + [0] * 759); "
     "im.putdata([0, 1, 2, 1]); im.save(path, transparency=1)", 0},
    {"grey16.png", ImageCodec::Png,
     "im = Image.new('I;16', (3, 2)); im.putdata([0, 65535, 32896, 257, 1000, 60000]); im.save(path)", 1},
    {"mono.png", ImageCodec::Png, "im = Image.new('1', (9, 2)); im.putdata([0, 255] * 9); im.save(path)", 0},
    {"grey.jpg", ImageCodec::Jpeg, "im = Image.new('L', (16, 16), 90); im.save(path, quality=95)", 3},
    {"cmyk.jpg", ImageCodec::Jpeg,
     "im = Image.new('CMYK', (32, 16)); "
     "[im.paste(c, (x * 8, y * 8, x * 8 + 8, y * 8 + 8)) for y, row in enumerate(("
     "((255, 0, 0, 0), (0, 255, 0, 0), (0, 0, 255, 0), (0, 0, 0, 255)),"
     "((0, 0, 0, 0), (255, 255, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0)))) for x, c in enumerate(row)]; "
     "im.save(path, quality=100)", 8},
    {"cmyk.tif", ImageCodec::Tiff,
     "im = Image.new('CMYK', (4, 1)); im.putdata([(255, 0, 0, 0), (0, 255, 0, 0), (0, 0, 0, 255), (0, 0, 0, 0)]); "
     "im.save(path)", 0},
    {"grey16.tif", ImageCodec::Tiff,
     "im = Image.new('I;16', (3, 1)); im.putdata([0, 65535, 32896]); im.save(path)", 1},
    {"pal.tif", ImageCodec::Tiff,
     "im = Image.new('P', (3, 1)); im.putpalette([10, 20, 30, 40, 50, 60, 70, 80, 90] + [0] * 759); "
     "im.putdata([2, 1, 0]); im.save(path)", 0},
    {"rgba.tif", ImageCodec::Tiff,
     "im = Image.new('RGBA', (3, 1)); im.putdata([(200, 100, 50, 0), (200, 100, 50, 128), (200, 100, 50, 255)]); "
     "im.save(path, compression='tiff_lzw')", 1},
    {"anim.gif", ImageCodec::Gif,
     "a = Image.new('P', (4, 2)); a.putpalette([255, 0, 0, 0, 0, 255] + [0] * 762); a.putdata([0, 1, 0, 1] * 2); "
     "b = Image.new('P', (4, 2)); b.putpalette([0, 255, 0] + [0] * 765); "
     "a.save(path, save_all=True, append_images=[b], transparency=1, duration=100)", 0},
    {"rgba_rle_top.tga", ImageCodec::Tga,
     "im = Image.new('RGBA', (5, 3)); im.putdata([(200, 100, 50, a) for a in (0, 64, 128, 255, 255)] * 3); "
     "im.save(path, compression='tga_rle', orientation=1)", 1},
    {"rgb.tga", ImageCodec::Tga,
     "im = Image.new('RGB', (3, 2)); im.putdata([(1, 2, 3), (250, 0, 9), (7, 7, 7), (9, 9, 9), (0, 0, 0), (255, 1, 2)]); "
     "im.save(path)", 0},
    {"pal.tga", ImageCodec::Tga,
     "im = Image.new('P', (4, 2)); im.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255] + [0] * 759); "
     "im.putdata([0, 1, 2, 1, 2, 2, 0, 0]); im.save(path)", 0},
    {"grey_rle.tga", ImageCodec::Tga,
     "im = Image.new('L', (6, 2)); im.putdata([10, 10, 10, 200, 201, 202, 5, 5, 5, 5, 5, 99]); "
     "im.save(path, compression='tga_rle')", 0},
    {"mono.pcx", ImageCodec::Pcx, "im = Image.new('1', (11, 2)); im.putdata([255, 0, 0] * 7 + [255]); im.save(path)",
     0},
    {"pal.pcx", ImageCodec::Pcx,
     "im = Image.new('P', (5, 2)); im.putpalette([9, 8, 7, 200, 100, 0] + [0] * 762); "
     "im.putdata([0, 1, 1, 0, 1] * 2); im.save(path)", 0},
    {"pal.bmp", ImageCodec::Bmp,
     "im = Image.new('P', (5, 2)); im.putpalette([9, 8, 7, 200, 100, 0, 9, 8, 7] + [0] * 759); "
     "im.putdata([0, 1, 2, 0, 1] * 2); im.save(path)", 0},
    // PIL writes three planes correctly but reads them back wrongly: the
    // expected pixels are given.
    {"rgb.pcx", ImageCodec::Pcx,
     "im = Image.new('RGB', (3, 2)); im.putdata([(1, 2, 3), (250, 0, 9), (7, 7, 7)] * 2); im.save(path); "
     "expected = [(1, 2, 3, 255), (250, 0, 9, 255), (7, 7, 7, 255)] * 2", 0},
};

}  // namespace

TEST(ImageCodecs, ReadsFilesOfOtherPrograms) {
  if (ExternalImageTools::PythonWithPil().empty()) GTEST_SKIP() << "PIL is not installed";
  TempDir dir;
  for (const ForeignCase& c : kForeign) {
    SCOPED_TRACE(c.name);
    auto path = dir / c.name;
    // The script writes the file, then prints the expected pixels of the first
    // frame composited over black, one "r g b" line each, top row first.
    std::string script = std::string("import sys\nfrom PIL import Image\npath = sys.argv[1]\n") + c.make +
                         "\nim = Image.open(path)\nim.seek(0)\n"
                         "if im.mode in ('I', 'I;16'):\n"
                         "  px = lambda p: ((im.getpixel(p) * 255 + 32767) // 65535,) * 3 + (255,)\n"
                         "else:\n"
                         "  rgba = (im.convert('RGB') if im.mode == 'CMYK' else im).convert('RGBA')\n"
                         "  px = rgba.getpixel\n"
                         "if 'expected' in globals(): px = lambda p: expected[p[1] * im.size[0] + p[0]]\n"
                         "for y in range(im.size[1]):\n"
                         "  for x in range(im.size[0]):\n"
                         "    r, g, b, a = px((x, y))\n"
                         "    print((r * a + 127) // 255, (g * a + 127) // 255, (b * a + 127) // 255)\n";
    // Starts as a failure. RunPil joins the error output to the text, so the assertion below can
    // show what python complained about.
    int status = -1;
    std::string expected = ExternalImageTools::RunPil(script, path, &status);
    ASSERT_EQ(status, 0) << expected;
    int rc = 0;
    CodecImage img = LoadAny(c.codec, path, &rc);
    ASSERT_EQ(rc, kOk);
    std::istringstream in(expected);
    int worst = 0;
    // The loops run over the decoded size, in the order in which the script prints. A picture
    // decoded too large runs out of lines and fails the assertion.
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        Rgb want{};
        ASSERT_TRUE(in >> want[0] >> want[1] >> want[2]);
        Rgb got = PixelAt(img, x, y);
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got[k] - want[k]));
      }
    EXPECT_LE(worst, c.tolerance);
  }
}

namespace {

// Builds the 18 header bytes. In desc, 0x20 means top row first, 0x10 right to left, and the low
// four bits count the alpha bits. mapFirst and mapLen fill only their low bytes, so they must stay
// below 256.
std::vector<std::uint8_t> TgaHeader(int type, int w, int h, int bits, int desc, int mapLen = 0, int mapFirst = 0,
                                    int mapBits = 0) {
  std::vector<std::uint8_t> v(18, 0);
  v[1] = mapLen > 0 ? 1 : 0;
  v[2] = static_cast<std::uint8_t>(type);
  v[3] = static_cast<std::uint8_t>(mapFirst);
  v[5] = static_cast<std::uint8_t>(mapLen);
  v[7] = static_cast<std::uint8_t>(mapBits);
  v[12] = static_cast<std::uint8_t>(w);
  v[13] = static_cast<std::uint8_t>(w >> 8);
  v[14] = static_cast<std::uint8_t>(h);
  v[15] = static_cast<std::uint8_t>(h >> 8);
  v[16] = static_cast<std::uint8_t>(bits);
  v[17] = static_cast<std::uint8_t>(desc);
  return v;
}

// The first argument is taken by value, so a header made in the call can be extended and handed
// back.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every pixel of a decoded image, top row first, as "r,g,b" joined by spaces.
std::string Dump(const CodecImage& img) {
  std::string s;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Rgb c = PixelAt(img, x, y);
      if (!s.empty()) s += ' ';
      s += std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
  return s;
}

// A failed decode gives an empty text, which cannot match the pixels of a variant, so the pixel
// check fails along with the code.
std::string DecodeDump(ImageCodec codec, const std::vector<std::uint8_t>& bytes, int* rc) {
  CodecImage img;
  *rc = DecodeTo24(codec, bytes.data(), bytes.size(), img);
  return *rc == kOk ? Dump(img) : std::string();
}

struct VariantCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
  std::string pixels;  // top row first
};

}  // namespace

TEST(TgaCodec, ReadsEveryVariant) {
  // Pixels stored B, G, R; 2 x 2 pictures unless said otherwise.
  const std::vector<std::uint8_t> bgr4 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // In the first RLE case 0x82 is a run of three pixels, which covers the top row and goes on into
  // the next; 0x00 then announces one plain pixel. In the 16-bit map the first entry has number 1,
  // so index 1 is red, 2 is green, and 0 lies before the map and gives black. At alpha 128 the
  // blue value 200 becomes 100.
  const VariantCase cases[] = {
      {"24-bit, bottom row first", Cat(TgaHeader(2, 2, 2, 24, 0), bgr4), "9,8,7 12,11,10 3,2,1 6,5,4"},
      {"24-bit, top row first", Cat(TgaHeader(2, 2, 2, 24, 0x20), bgr4), "3,2,1 6,5,4 9,8,7 12,11,10"},
      {"24-bit, right to left", Cat(TgaHeader(2, 2, 2, 24, 0x30), bgr4), "6,5,4 3,2,1 12,11,10 9,8,7"},
      {"RLE runs crossing rows", Cat(TgaHeader(10, 2, 2, 24, 0x20), {0x82, 9, 9, 9, 0x00, 1, 2, 3}),
       "9,9,9 9,9,9 9,9,9 3,2,1"},
      {"15-bit", Cat(TgaHeader(2, 2, 1, 15, 0x20), {0x1F, 0x00, 0x00, 0x7C}), "0,0,255 255,0,0"},
      {"32-bit alpha over black", Cat(TgaHeader(2, 2, 1, 32, 0x28), {200, 100, 50, 128, 200, 100, 50, 0}),
       "25,50,100 0,0,0"},
      {"32-bit without alpha bits", Cat(TgaHeader(2, 1, 1, 32, 0x20), {200, 100, 50, 0}), "50,100,200"},
      {"colour map of 16-bit entries starting at 1",
       Cat(TgaHeader(1, 3, 1, 8, 0x20, 2, 1, 16), {0x00, 0x7C, 0xE0, 0x03, 1, 2, 0}), "255,0,0 0,255,0 0,0,0"},
      {"RLE colour map", Cat(TgaHeader(9, 3, 1, 8, 0x20, 1, 0, 24), {10, 20, 30, 0x82, 0}), "30,20,10 30,20,10 30,20,10"},
      {"RLE grey", Cat(TgaHeader(11, 3, 1, 8, 0x20), {0x81, 77, 0x00, 200}), "77,77,77 77,77,77 200,200,200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int rc = 0;
    // DecodeDump fills rc, so the code can only be checked after this line.
    EXPECT_EQ(DecodeDump(ImageCodec::Tga, c.bytes, &rc), c.pixels);
    EXPECT_EQ(rc, kOk);
  }
}

namespace {

// The header stores the last column and row, not the size, so w - 1 and h - 1 are written while
// the first column and row stay 0. bytesPerLine counts one plane of one row and fills only its low
// byte.
std::vector<std::uint8_t> PcxHeader(int bits, int planes, int w, int h, int bytesPerLine, bool rle = true) {
  std::vector<std::uint8_t> v(128, 0);
  v[0] = 0x0A;
  v[1] = 5;
  v[2] = rle ? 1 : 0;
  v[3] = static_cast<std::uint8_t>(bits);
  v[8] = static_cast<std::uint8_t>(w - 1);
  v[9] = static_cast<std::uint8_t>((w - 1) >> 8);
  v[10] = static_cast<std::uint8_t>(h - 1);
  v[11] = static_cast<std::uint8_t>((h - 1) >> 8);
  // 16-colour palette: entry i = (i*16, i, 255-i)
  for (int i = 0; i < 16; ++i) {
    // Entry 5 becomes (80, 5, 250), so an expected colour shows directly which index was read.
    v[16 + i * 3] = static_cast<std::uint8_t>(i * 16);
    v[17 + i * 3] = static_cast<std::uint8_t>(i);
    v[18 + i * 3] = static_cast<std::uint8_t>(255 - i);
  }
  v[65] = static_cast<std::uint8_t>(planes);
  v[66] = static_cast<std::uint8_t>(bytesPerLine);
  return v;
}

// A marker byte 0x0C and 256 entries of three bytes, to stand at the very end of the file. Entry
// 200 is (200, 55, 7).
std::vector<std::uint8_t> EndPalette() {
  std::vector<std::uint8_t> v(769, 0);
  v[0] = 0x0C;
  for (int i = 0; i < 256; ++i) {
    v[1 + i * 3] = static_cast<std::uint8_t>(i);
    v[2 + i * 3] = static_cast<std::uint8_t>(255 - i);
    v[3 + i * 3] = 7;
  }
  return v;
}

}  // namespace

TEST(PcxCodec, ReadsEveryVariant) {
  // A byte of 0xC0 or more is a run length in its low six bits, so a plain 0xC0 has to be written
  // as 0xC1, 0xC0. In the four-plane case the left pixel has its bit set in planes 0 and 2, giving
  // 1 + 4 = 5, and the right one in planes 1 and 2, giving 6. The run 0xC3, 5 fills the first row
  // and half of the second.
  const VariantCase cases[] = {
      {"1-bit black and white", Cat(PcxHeader(1, 1, 10, 1, 2), {0xA0, 0x40}),
       "255,255,255 0,0,0 255,255,255 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 0,0,0 255,255,255"},
      {"four planes of 1 bit", Cat(PcxHeader(1, 4, 2, 1, 2), {0x80, 0, 0x40, 0, 0xC1, 0xC0, 0, 0x00, 0}),
       "80,5,250 96,6,249"},
      {"one plane of 4 bits", Cat(PcxHeader(4, 1, 3, 1, 2), {0x1F, 0x20}), "16,1,254 240,15,240 32,2,253"},
      {"8 bits with the end palette, a run over two rows",
       Cat(Cat(PcxHeader(8, 1, 2, 2, 2), {0xC3, 5, 0xC1, 0xC8}), EndPalette()), "5,250,7 5,250,7 5,250,7 200,55,7"},
      {"8 bits without a palette: grey", Cat(PcxHeader(8, 1, 2, 1, 2), {0xC2, 9}), "9,9,9 9,9,9"},
      {"24 bits in three planes", Cat(PcxHeader(8, 3, 1, 1, 2), {10, 0, 20, 0, 30, 0}), "10,20,30"},
      {"plain (not run-length coded)", Cat(PcxHeader(8, 1, 2, 1, 2, false), {0xC5, 3}), "197,197,197 3,3,3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int rc = 0;
    EXPECT_EQ(DecodeDump(ImageCodec::Pcx, c.bytes, &rc), c.pixels);
    EXPECT_EQ(rc, kOk);
  }
}

namespace {

// A little-endian TIFF of 2 x 2 plain 8-bit samples with the given tags.
std::vector<std::uint8_t> TinyTiff(int bitsPerSample, int samples, int photometric, int width = 2, int height = 2,
                                   int compression = 1) {
  struct Tag {
    int id, type, value;
  };
  // The entries stand in ascending order of id, as TIFF demands. The byte count of the strip is 4
  // * samples whatever width and height say, and this is how a caller makes a file that claims
  // more than it holds.
  std::vector<Tag> tags = {{256, 3, width},    {257, 3, height},      {258, 3, bitsPerSample}, {259, 3, compression},
                           {262, 3, photometric}, {273, 4, 0},       {277, 3, samples},       {278, 3, height},
                           {279, 4, 4 * samples}};
  std::vector<std::uint8_t> v = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put16 = [&](int x) { v.push_back(x & 0xFF), v.push_back((x >> 8) & 0xFF); };
  auto put32 = [&](int x) { put16(x & 0xFFFF), put16((x >> 16) & 0xFFFF); };
  // Header, entry count, nine entries of 12 bytes and the closing offset put the samples at byte
  // 122.
  int dataAt = 8 + 2 + int(tags.size()) * 12 + 4;
  put16(int(tags.size()));
  for (const Tag& t : tags) {
    put16(t.id);
    put16(t.type);
    put32(1);
    // The strip offset is known only now, so it replaces the 0 in the table. Writing a 16-bit
    // value as 32 bits is right here because little-endian order leaves it in the first two bytes
    // of the field.
    put32(t.id == 273 ? dataAt : t.value);
  }
  put32(0);
  for (int i = 0; i < 4 * samples; ++i) v.push_back(static_cast<std::uint8_t>(i * 20));
  return v;
}

// `code` is what DecodeTo24 must return: it tells a picture that is too large or of an unsupported
// kind from one with bad data.
struct HostileCase {
  const char* what;
  ImageCodec codec;
  std::vector<std::uint8_t> bytes;
  int code;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> v;
  for (int x : list) v.push_back(static_cast<std::uint8_t>(x));
  return v;
}

// Appends the CRC of v[from..end) as a PNG chunk ends.
void PutPngCrc(std::vector<std::uint8_t>& v, size_t from) {
  // `from` must point at the chunk's type, since the length before it is not part of the checksum.
  // The bits are taken lowest first, and 0u - (crc & 1u) is all ones when the low bit is set,
  // which applies the polynomial without a branch. The result is stored high byte first.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < v.size(); ++i) {
    crc ^= v[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(crc >> s));
}

std::vector<std::uint8_t> PngWithSize(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> v = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  for (std::uint32_t x : {w, h})
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
  for (int b : {8, 2, 0, 0, 0}) v.push_back(static_cast<std::uint8_t>(b));
  auto putCrc = [&v](size_t from) { PutPngCrc(v, from); };
  // Eight bytes of signature and four of length come before the type, so the checksum starts at
  // 12. It has to be right, or the reader would refuse the file for the checksum and not for its
  // size.
  putCrc(12);
  // An empty IDAT chunk: the header is complete, the pixels missing.
  size_t idat = v.size() + 4;
  for (int b : {0, 0, 0, 0, int('I'), int('D'), int('A'), int('T')}) v.push_back(static_cast<std::uint8_t>(b));
  putCrc(idat);
  return v;
}

}  // namespace

TEST(ImageCodecs, HostileFilesAreRefused) {
  // Each code shows how far a reader may get. 12000 x 12000 must fail as too large although the
  // data is missing as well, while 100 x 100 fails only for the missing data. The RLE TGA of a
  // million pixels has a single packet, which can give 128 at most. In the GIF, 0xF7 announces 2^8
  // colours where six bytes follow.
  const HostileCase cases[] = {
      {"empty TGA", ImageCodec::Tga, {}, kErrBadData},
      {"TGA of 65535 x 65535", ImageCodec::Tga, Cat(TgaHeader(2, 65535, 65535, 24, 0), {1, 2, 3}), kErrTooLarge},
      {"TGA claiming 10000 x 10000 plain pixels in 3 bytes", ImageCodec::Tga,
       Cat(TgaHeader(2, 10000, 10000, 24, 0), {1, 2, 3}), kErrBadData},
      {"RLE TGA whose claim exceeds what its packets can hold", ImageCodec::Tga,
       Cat(TgaHeader(10, 1000, 1000, 24, 0), {0xFF, 1, 2, 3}), kErrBadData},
      {"RLE TGA running out of packets", ImageCodec::Tga, Cat(TgaHeader(10, 4, 4, 24, 0), {0x82, 1, 2, 3, 0x01, 1}),
       kErrBadData},
      {"TGA colour map past the end", ImageCodec::Tga, Cat(TgaHeader(1, 2, 1, 8, 0, 200, 0, 24), {0, 0, 0}),
       kErrBadData},
      {"TGA of zero width", ImageCodec::Tga, Cat(TgaHeader(2, 0, 5, 24, 0), {}), kErrBadData},
      {"TGA with 16-bit indices", ImageCodec::Tga, Cat(TgaHeader(1, 1, 1, 16, 0, 1, 0, 24), {1, 2, 3, 0, 0}),
       kErrUnsupported},
      {"PCX with xmax below xmin", ImageCodec::Pcx, [] { auto v = PcxHeader(8, 1, 2, 1, 2); v[4] = 9; return v; }(),
       kErrBadData},
      {"PCX with lines shorter than the width", ImageCodec::Pcx, Cat(PcxHeader(8, 1, 200, 1, 2), {0, 0}),
       kErrBadData},
      {"PCX whose run-length data ends early", ImageCodec::Pcx, Cat(PcxHeader(8, 1, 200, 200, 200), {0xFF, 1}),
       kErrBadData},
      {"PCX run byte at the very end", ImageCodec::Pcx, Cat(PcxHeader(8, 1, 2, 1, 2), {0xC2}), kErrBadData},
      {"PCX cut inside its end palette", ImageCodec::Pcx, Cat(PcxHeader(8, 1, 2, 1, 2), {0xC2, 9, 0x0C, 1, 2, 3}),
       kErrBadData},
      {"PCX of 2-bit pixels", ImageCodec::Pcx, Cat(PcxHeader(2, 1, 2, 1, 2), {0, 0}), kErrUnsupported},
      {"PCX of 65536 x 65536", ImageCodec::Pcx, [] { auto v = PcxHeader(8, 1, 2, 1, 2); v[8] = v[9] = v[10] = v[11] = 0xFF; return v; }(),
       kErrTooLarge},
      {"PNG signature only", ImageCodec::Png, Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), kErrBadData},
      {"PNG of 200000 x 1", ImageCodec::Png, PngWithSize(200000, 1), kErrTooLarge},
      {"PNG of 12000 x 12000 without data", ImageCodec::Png, PngWithSize(12000, 12000), kErrTooLarge},
      {"PNG of 100 x 100 without data", ImageCodec::Png, PngWithSize(100, 100), kErrBadData},
      {"JPEG start marker only", ImageCodec::Jpeg, Bytes({0xFF, 0xD8, 0xFF, 0xD9}), kErrBadData},
      {"GIF header only", ImageCodec::Gif, Bytes({'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0}), kErrBadData},
      {"GIF whose colour table of 256 entries runs past the end", ImageCodec::Gif,
       Bytes({'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0xF7, 0, 0, 1, 2, 3, 4, 5, 6}), kErrBadData},
      {"GIF screen of 60000 x 60000", ImageCodec::Gif,
       Bytes({'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x60, 0xEA, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C,
              0x01, 0, 0x3B}),
       kErrTooLarge},
      {"GIF frame of 65535 x 65535 on a 2 x 2 screen", ImageCodec::Gif,
       Bytes({'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0x4C,
              0x01, 0, 0x3B}),
       kErrTooLarge},
      {"TIFF of 3-bit samples", ImageCodec::Tiff, TinyTiff(3, 1, 1), kErrUnsupported},
      {"TIFF of separated inks that are not CMYK", ImageCodec::Tiff, TinyTiff(8, 3, 5), kErrUnsupported},
      {"TIFF claiming more plain rows than it holds", ImageCodec::Tiff, TinyTiff(8, 3, 2, 2, 5000), kErrBadData},
      {"LZW TIFF whose one strip of 11000 x 11000 has 12 bytes", ImageCodec::Tiff, TinyTiff(8, 3, 2, 11000, 11000, 5),
       kErrBadData},
      {"TIFF header only", ImageCodec::Tiff, Bytes({'I', 'I', 42, 0, 8, 0, 0, 0}), kErrBadData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CodecFileInfo info;
    CodecImage img;
    // This code is not fixed: some faults show in the header, others only once the pixels are
    // read.
    int infoRc = GetInfoFromBytes(c.codec, c.bytes.data(), c.bytes.size(), info);
    int loadRc = DecodeTo24(c.codec, c.bytes.data(), c.bytes.size(), img);
    EXPECT_EQ(loadRc, c.code);
    // A header that passes must fail while loading, and leave nothing behind.
    if (infoRc == kOk) {
      EXPECT_NE(loadRc, kOk);
    }
    // A failed decode must not leave a half-filled picture that a caller could take for a result.
    EXPECT_FALSE(img.IsAllocated());
    EXPECT_TRUE(img.pixels.empty());
  }
  // The well-formed tiny TIFF itself reads.
  auto good = TinyTiff(8, 3, 2);
  CodecImage img;
  // Shows that the TinyTiff cases above fail for the field they change and not for the way the
  // file is built. The samples rise by 20 from 0 to 220, top row first.
  EXPECT_EQ(DecodeTo24(ImageCodec::Tiff, good.data(), good.size(), img), kOk);
  EXPECT_EQ(Dump(img), "0,20,40 60,80,100 120,140,160 180,200,220");
}

TEST(ImageCodecs, APngChunkLongerThanTheFileIsRefusedBeforeItIsRead) {
  // Our own PNG with a text chunk after its header (33 bytes: signature and IHDR).
  CodecImage picture = MakePicture(9, 5);
  std::vector<std::uint8_t> png;
  ASSERT_EQ(EncodeToBytes(ImageCodec::Png, picture, 0, png), kOk);
  std::vector<std::uint8_t> text = Bytes({0, 0, 0, 9, 't', 'E', 'X', 't'});
  // The length is passed because the text has a zero byte inside, where a string made from the
  // pointer alone would end. Five, one and three characters make the 9 declared above.
  for (char c : std::string("Title\0abc", 9)) text.push_back(static_cast<std::uint8_t>(c));
  PutPngCrc(text, 4);
  png.insert(png.begin() + 33, text.begin(), text.end());
  CodecImage img;
  // The chunk must be harmless while its length is true, so that the refusal below can come only
  // from the changed length.
  ASSERT_EQ(DecodeTo24(ImageCodec::Png, png.data(), png.size(), img), kOk);
  EXPECT_TRUE(SameCodecPixels(img, picture));
  // The same chunk declaring 1.2 GB: refused at once, not after a buffer of
  // that size was made and cleared.
  png[33] = 0x48;
  // The length now reads 0x48000025. The checksum does not cover the length, so it stays valid and
  // cannot be the reason for the refusal.
  png[36] = 0x25;
  CodecFileInfo info;
  // The info reader walks the chunks as well and must stop at the same place.
  EXPECT_EQ(GetInfoFromBytes(ImageCodec::Png, png.data(), png.size(), info), kErrBadData);
  EXPECT_EQ(DecodeTo24(ImageCodec::Png, png.data(), png.size(), img), kErrBadData);
}

TEST(ImageCodecs, AGifFrameTallerThanItsScreenIsCutToTheScreen) {
  CodecImage tall;
  ASSERT_EQ(AllocImage(tall, 4, 300, 8), kOk);
  tall.pixels.assign(tall.stride * 300, 0);
  for (int yTop = 0; yTop < 300; ++yTop)
    for (int x = 0; x < 4; ++x) tall.Row(299 - yTop)[x] = static_cast<std::uint8_t>((x + yTop) % 7);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(EncodeToBytes(ImageCodec::Gif, tall, 0, bytes), kOk);
  // Bytes 8 and 9 hold the screen height, after the signature and the width. The frame's own
  // descriptor still says 300 rows.
  bytes[8] = 2;  // the logical screen: 4 x 2
  bytes[9] = 0;
  CodecImage img;
  ASSERT_EQ(DecodeTo24(ImageCodec::Gif, bytes.data(), bytes.size(), img), kOk);
  ASSERT_EQ(img.width, 4);
  ASSERT_EQ(img.height, 2);
  // The grey levels of the two top rows of the frame.
  EXPECT_EQ(Dump(img), "0,0,0 1,1,1 2,2,2 3,3,3 1,1,1 2,2,2 3,3,3 4,4,4");
}

namespace {

// The image data of a GIF frame: LZW codes of minCodeSize bits and up, in
// the widths a reader takes them, packed into sub-blocks.
class GifCodes {
 public:
  // A stream begins with the clear code, and putting it here also sets m_Next. The fields have
  // their starting values before this body runs, so calling Put is fine.
  explicit GifCodes(int minCodeSize) : m_Min(minCodeSize), m_Width(minCodeSize + 1) { Put(Clear()); }
  int Clear() const { return 1 << m_Min; }
  // The number after the clear code is the end code, so new table entries begin two above it: with
  // 2 bits, clear is 4, end is 5 and the first entry is 6.
  int FirstFree() const { return Clear() + 2; }
  void Put(int code) {
    // Codes are packed from the lowest bit up. Fewer than 8 bits stay behind after each call, so a
    // code of up to 12 bits always fits.
    m_Bits |= static_cast<std::uint64_t>(code) << m_Count;
    m_Count += m_Width;
    for (; m_Count >= 8; m_Count -= 8, m_Bits >>= 8) m_Data.push_back(static_cast<std::uint8_t>(m_Bits));
    // A reader widens its codes once the next free entry passes the width.
    if (code == Clear()) {
      m_Width = m_Min + 1;
      m_Next = FirstFree();
    } else if (m_Next < 4097 && ++m_Next > (1 << m_Width) && m_Width < 12) {
      // With m_Min 2 codes start at 3 bits and m_Next at 6. The third code after a clear raises
      // m_Next to 9, past 8, so the fourth is written with 4 bits. The first code after a clear
      // adds no entry in the reader, so m_Next runs one ahead and the test is "greater than". The
      // width stops at 12 bits.
      ++m_Width;
    }
  }
  // The sub-blocks; `ended` adds the end code and the empty block.
  std::vector<std::uint8_t> Blocks(bool ended) {
    // This adds to the stream, so a finished stream should be asked for only once.
    if (ended) Put(Clear() + 1);
    std::vector<std::uint8_t> data = m_Data;
    if (m_Count > 0) data.push_back(static_cast<std::uint8_t>(m_Bits));
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(m_Min)};
    // A sub-block has a one-byte length, so it holds at most 255 bytes. Only the empty block tells
    // a reader that the data is over; without it the stream is cut short.
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      out.push_back(static_cast<std::uint8_t>(n));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (ended) out.push_back(0);
    return out;
  }

 private:
  int m_Min;
  int m_Width;
  int m_Next = 0;
  // Bits not yet written as bytes, the oldest lowest; m_Count says how many.
  std::uint64_t m_Bits = 0;
  int m_Count = 0;
  std::vector<std::uint8_t> m_Data;
};

// left and top place the frame on the screen. It may reach past the screen's edge, and the tests
// use that.
struct GifFrame {
  int screenWidth, screenHeight;
  int left, top, width, height;
  bool interlaced;
};

// A GIF of one frame whose global table of 2^minCodeSize colours gives
// colour i as (30 i, 255 - 30 i, 7 i).
std::vector<std::uint8_t> GifFile(const char* signature, const GifFrame& f, int minCodeSize,
                                  const std::vector<std::uint8_t>& blocks, bool trailer) {
  // Exactly six characters are read, so the signature must have at least that many.
  std::vector<std::uint8_t> out(signature, signature + 6);
  auto le16 = [&out](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  le16(f.screenWidth);
  le16(f.screenHeight);
  // The top bit announces a global table and the low three bits hold its size: minCodeSize 2 gives
  // 0x81, four colours.
  out.insert(out.end(), {static_cast<std::uint8_t>(0x80 | (minCodeSize - 1)), 0, 0});
  for (int i = 0; i < (1 << minCodeSize); ++i)
    out.insert(out.end(), {static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(255 - 30 * i),
                           static_cast<std::uint8_t>(7 * i)});
  out.push_back(0x2C);
  for (int v : {f.left, f.top, f.width, f.height}) le16(v);
  out.push_back(f.interlaced ? 0x40 : 0);
  out.insert(out.end(), blocks.begin(), blocks.end());
  if (trailer) out.push_back(0x3B);
  return out;
}

// Image data of at least `pixels` pixels of colour 0 that stops short of
// its end: each code one pixel longer than the one before (0, 00, 000...),
// the most pixels a few bytes can give.
std::vector<std::uint8_t> CutRunOfZeros(int pixels) {
  GifCodes codes(2);
  codes.Put(0);
  // Code 6 is used before a reader has stored it, which in LZW means the last run plus its own
  // first pixel, so every code gives one pixel more. For 2047 pixels the sum 1 + 2 + ... + 64 =
  // 2080 is the first to reach the goal, so 64 codes are enough.
  for (int k = 2, made = 1; made < pixels; made += k, ++k) codes.Put(codes.FirstFree() + k - 2);
  return codes.Blocks(false);
}

}  // namespace

// A few bytes may claim a frame a pixel wide and thousands of rows tall on a
// screen thousands of pixels wide, and then stop: the decoder finds that out
// having built no more than the data holds, not rows of the whole screen
// (400 MB here, seconds of work).
TEST(ImageCodecs, AGifCutShortCostsTheDecoderNoMoreThanItsData) {
  // The second case asks for 256 pixels because the first interlaced pass takes every eighth of
  // 2048 rows. In the third the frame starts at row 1000 and ends with the screen.
  const struct {
    const char* what;
    GifFrame frame;
    int pixels;
  } cases[] = {
      {"rows one by one", {65535, 2048, 0, 0, 1, 2048, false}, 2047},
      {"the first interlaced pass", {65535, 2048, 0, 0, 1, 2048, true}, 256},
      {"the frame below the screen's top", {65535, 2048, 3, 1000, 1, 1048, false}, 1000},
  };
  for (const auto& c : cases) {
    // The second signature has no known version after GIF; the refusal and the limit must be the
    // same for it.
    for (const char* signature : {"GIF89a", "GIF\x01\x02\x03"}) {
      SCOPED_TRACE(testing::Message() << c.what << ", signature " << signature);
      const std::vector<std::uint8_t> bytes = GifFile(signature, c.frame, 2, CutRunOfZeros(c.pixels), false);
      ASSERT_LT(bytes.size(), 120u);
      CodecImage img;
      // The count goes on from one decode to the next, so it is cleared right before the call it
      // is to measure.
      ImageCodecTestHooks::ResetPixelBytesHeld();
      EXPECT_EQ(DecodeTo24(ImageCodec::Gif, bytes.data(), bytes.size(), img), kErrBadData);
      // One 24-bit row of this screen takes 196605 bytes, so a limit of 65536 leaves no room for
      // even a single one.
      EXPECT_LE(ImageCodecTestHooks::PixelBytesHeld(), std::size_t{1} << 16);
      EXPECT_TRUE(img.pixels.empty());
    }
  }
}

// Each row of a frame lands where it belongs, interlaced or not, narrower
// and lower than its screen or covering it.
TEST(ImageCodecs, AGifFrameOfEveryLayoutPlacesItsRows) {
  // The first two layouts leave black on all sides, the third covers its screen, and the fourth is
  // three rows taller than its screen, so those rows must be dropped.
  const GifFrame frames[] = {{3, 11, 1, 2, 1, 9, true},
                             {3, 11, 1, 2, 1, 9, false},
                             {1, 9, 0, 0, 1, 9, true},
                             {2, 6, 1, 0, 1, 9, true}};
  for (const GifFrame& f : frames) {
    SCOPED_TRACE(testing::Message() << f.width << " x " << f.height << " at " << f.left << ", " << f.top
                                    << (f.interlaced ? " interlaced" : ""));
    // The colour of each frame row is its number (modulo 8), in file order.
    std::vector<int> order;
    for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass) {
      // Interlaced rows come in four passes with these starts and steps. For nine rows the file
      // order is 0, 8, 4, 2, 6, 1, 3, 5, 7.
      const int start = f.interlaced ? std::array<int, 4>{0, 4, 2, 1}[pass] : 0;
      const int step = f.interlaced ? std::array<int, 4>{8, 8, 4, 2}[pass] : 1;
      for (int y = start; y < f.height; y += step) order.push_back(y);
    }
    GifCodes codes(3);
    // The frame is one pixel wide, so one code is one row. Single colours are used as they are,
    // never table entries, but the code width still grows as it does in the reader.
    for (int y : order) codes.Put(y % 8);
    const std::vector<std::uint8_t> bytes = GifFile("GIF89a", f, 3, codes.Blocks(true), true);
    CodecImage img;
    ASSERT_EQ(DecodeTo24(ImageCodec::Gif, bytes.data(), bytes.size(), img), kOk);
    ASSERT_EQ(img.width, f.screenWidth);
    ASSERT_EQ(img.height, f.screenHeight);
    for (int y = 0; y < f.screenHeight; ++y) {
      for (int x = 0; x < f.screenWidth; ++x) {
        // Negative above the frame. The remainder below is then negative too, but it is used only
        // when inFrame holds.
        const int row = y - f.top;
        const bool inFrame = x == f.left && row >= 0 && row < f.height;
        // Outside the frame: black. Inside: the colour of the row's number.
        const int i = row % 8;
        const Rgb expected = inFrame ? Rgb{30 * i, 255 - 30 * i, 7 * i} : Rgb{0, 0, 0};
        EXPECT_EQ(PixelAt(img, x, y), expected) << x << ", " << y;
      }
    }
  }
}

TEST(ImageCodecs, WritersRefuseSizesTheirHeadersCannotHold) {
  // PCX pads lines to an even length kept in 16 bits: 65535 pixels need 65536.
  for (int w : {65534, 65535}) {
    SCOPED_TRACE(w);
    CodecImage img;
    ASSERT_EQ(AllocImage(img, w, 1, 8), kOk);
    img.pixels.assign(img.stride, 5);
    std::vector<std::uint8_t> bytes;
    int rc = EncodeToBytes(ImageCodec::Pcx, img, 0, bytes);
    // 65534 is even and fits the field as it is, so this width must be written and read back. The
    // refused one must leave no bytes in the output.
    if (w == 65535) {
      EXPECT_EQ(rc, kErrTooLarge);
      EXPECT_TRUE(bytes.empty());
      continue;
    }
    ASSERT_EQ(rc, kOk);
    CodecImage back;
    ASSERT_EQ(DecodeTo24(ImageCodec::Pcx, bytes.data(), bytes.size(), back), kOk);
    EXPECT_EQ(back.width, w);
  }
  CodecImage wide;
  // A TGA header keeps the width in 16 bits, so 65536 is the first that does not fit; written
  // anyway, it would become 0.
  ASSERT_EQ(AllocImage(wide, 65536, 1, 24), kOk);
  wide.pixels.assign(wide.stride, 0);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(EncodeToBytes(ImageCodec::Tga, wide, 0, bytes), kErrTooLarge);
}

TEST(ImageCodecs, TruncatedFilesOfEveryTypeAreRefused) {
  CodecImage picture = MakePicture(64, 48);
  for (const TypeCase& t : kTypes) {
    SCOPED_TRACE(t.ext);
    std::vector<std::uint8_t> bytes;
    if (t.codec == ImageCodec::Gif || t.codec == ImageCodec::Pcx) {
      CodecImage img8;
      ASSERT_EQ(AllocImage(img8, 64, 48, 8), kOk);
      ASSERT_EQ(ReduceColours(256, picture, img8), kOk);
      ASSERT_EQ(EncodeToBytes(t.codec, img8, 90, bytes), kOk);
    } else {
      ASSERT_EQ(EncodeToBytes(t.codec, picture, 90, bytes), kOk);
    }
    // The first cut leaves no bytes at all, the last one loses only the final tenth. The code may
    // differ between types, so the test asks only for a failure.
    for (double part : {0.0, 0.1, 0.5, 0.9}) {
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * part));
      CodecImage img;
      EXPECT_NE(DecodeTo24(t.codec, cut.data(), cut.size(), img), kOk) << part;
    }
  }
}

TEST(ColourReduction, ManyColoursGetANearPaletteAndFewKeepTheirs) {
  CodecImage img;
  ASSERT_EQ(AllocImage(img, 64, 64, 24), kOk);
  img.pixels.assign(img.stride * 64, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = img.Row(y) + x * 3;
      // Blue follows x and green follows y, so all 4096 pixels differ and the reduction to 256
      // colours has to approximate.
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = static_cast<std::uint8_t>((x + y) * 2);
    }
  CodecImage pal;
  ASSERT_EQ(AllocImage(pal, 64, 64, 8), kOk);
  // The target must already have the same size and 8 bits. ConvertImage then looks the colours up
  // again, so the comparison measures the palette and the choice of entries together.
  ASSERT_EQ(ReduceColours(256, img, pal), kOk);
  CodecImage back;
  ASSERT_EQ(AllocImage(back, 64, 64, 24), kOk);
  ASSERT_EQ(ConvertImage(pal, back), kOk);
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64 * 3; ++x) worst = std::max(worst, std::abs(int(img.Row(y)[x]) - int(back.Row(y)[x])));
  EXPECT_LE(worst, 16);
  EXPECT_LT(MeanDifference(img, back), 5.0);

  // Fifteen colours survive exactly when fifteen are asked for.
  CodecImage few = MakePicture(64, 16);  // cells 0..7 and 7..14
  CodecImage few8;
  ASSERT_EQ(AllocImage(few8, 64, 16, 8), kOk);
  // Eight cells in each of two rows share cell 7, which leaves 15 colours. The limit equals that
  // count, so a palette that set one entry aside would change a pixel.
  ASSERT_EQ(ReduceColours(15, few, few8), kOk);
  CodecImage few24;
  ASSERT_EQ(AllocImage(few24, 64, 16, 24), kOk);
  ASSERT_EQ(ConvertImage(few8, few24), kOk);
  EXPECT_TRUE(SameCodecPixels(few, few24));
}

TEST(ImageCodecs, FailedWritesMapToTheirCodesAndLeaveNothing) {
  TempDir dir;
  CodecImage picture = MakePicture(9, 9);
  auto target = dir / "kept.png";
  ASSERT_EQ(SaveImage(ImageCodec::Png, target, picture, 90), kOk);
  std::string before = ReadFileBytes(target);
  const std::pair<int, int> cases[] = {
      {ENOSPC, kErrDiskFull}, {EROFS, kErrWriteProtected}, {EACCES, kErrWriteProtected}, {EIO, kErrFile}};
  for (const auto& [err, code] : cases) {
    SCOPED_TRACE(err);
    // The hook fails one write only, so it is set again before the second save.
    ImageCodecTestHooks::FailNextWrite(err);
    EXPECT_EQ(SaveImage(ImageCodec::Tga, target, picture, 90), code);
    // An existing file must keep its old bytes when the new content cannot be written; the new
    // file below must not appear at all.
    EXPECT_EQ(ReadFileBytes(target), before);
    ImageCodecTestHooks::FailNextWrite(err);
    EXPECT_EQ(SaveImage(ImageCodec::Tga, dir / "new.tga", picture, 90), code);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.tga"));
  }
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) entries += e.exists() ? 1 : 0;
  // Only kept.png may remain after eight failed saves, so temporary files must be gone too.
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(SaveImage(ImageCodec::Png, dir / "no-such-folder" / "a.png", picture, 90), kErrFile);
  // Types and depths that a writer does not take.
  EXPECT_EQ(SaveImage(ImageCodec::Gif, dir / "a.gif", picture, 90), kErrBadArgument);
}

TEST(ImageCodecs, ReadsInterlacedPngsWholeAndRefusesCutOnes) {
  if (!ExternalImageTools::HasIdentify()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  // A picture one pixel wide or high leaves several of the seven Adam7 passes without pixels, and
  // a reader has to skip those without taking bytes for them.
  for (auto [w, h] : {std::pair{37, 23}, std::pair{1, 9}, std::pair{9, 1}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    CodecImage picture = MakePicture(w, h);
    ASSERT_EQ(SaveImage(ImageCodec::Png, dir / "plain.png", picture, 90), kOk);
    int status = -1;
    // The PNG24 prefix keeps the output in 24-bit colour; without it ImageMagick may choose a
    // palette for so few colours.
    ExternalImageTools::RunCommand("convert " + ExternalImageTools::Quote((dir / "plain.png").string()) +
                                       " -strip -interlace PNG " + ExternalImageTools::Quote("PNG24:" + (dir / "adam7.png").string()),
                                   &status);
    ASSERT_EQ(status, 0);
    std::string bytes = ReadFileBytes(dir / "adam7.png");
    // The signature, the length and the type take 16 bytes, and the interlace method is the last
    // of the 13 header bytes, so it is byte 28. Without this check a plain file would pass the
    // test unnoticed.
    ASSERT_EQ(static_cast<unsigned char>(bytes[28]), 1u);  // the interlace method of the header
    int rc = 0;
    CodecImage back = LoadAny(ImageCodec::Png, dir / "adam7.png", &rc);
    ASSERT_EQ(rc, kOk);
    EXPECT_TRUE(SameCodecPixels(picture, back));
    // Cut in the middle of the pixel data.
    size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    size_t length = 0;
    // The chunk's length stands in the four bytes before its name, high byte first. Half of it,
    // counted from behind the name, puts the cut inside the compressed pixels.
    for (int i = 0; i < 4; ++i) length = length * 256 + static_cast<unsigned char>(bytes[idat - 4 + i]);
    CodecImage cut;
    EXPECT_EQ(DecodeTo24(ImageCodec::Png, reinterpret_cast<const std::uint8_t*>(bytes.data()), idat + 4 + length / 2, cut),
              kErrBadData);
  }
}
