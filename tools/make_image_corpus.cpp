// Writes the seed pictures of the image fuzz targets (fuzz/corpus/tga_fuzz,
// pcx_fuzz and image_loader_fuzz), all made by our own writers or byte by
// byte here. Build and run from the source folder after a test build:
//
//   g++ -std=c++20 -Isrc tools/make_image_corpus.cpp build/test/libzx_platform.a \
//       build/test/libzx_foundation.a -lpng -ljpeg -ltiff -lgif -lfmt \
//       -fsanitize=address,undefined -o /tmp/make_image_corpus && /tmp/make_image_corpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ImageCodecs.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Makes small pictures in memory and writes them as seed files, one folder per fuzz target.
// Picture draws a pattern that Encode turns into a file through the codecs, while Tga and Pcx lay
// out bare headers to which Cat joins hand-made pixel data, and Bmp makes a whole file. Each
// result goes through Write, which makes the folder first and replaces an existing file.
void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

CodecImage Picture(int w, int h) {
  CodecImage img;
  ImageCodecs::AllocImage(img, w, h, 24);
  // Clears the padding at the row ends too, which the loop below does not write.
  img.pixels.assign(img.stride * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 50);
      p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0);
    }
  return img;
}

Bytes Encode(ImageCodec codec, const CodecImage& img24) {
  Bytes out;
  // These two get an 8-bit copy of at most 256 colours; the other codecs take the 24-bit picture
  // as it is.
  if (codec == ImageCodec::Gif || codec == ImageCodec::Pcx) {
    CodecImage img8;
    ImageCodecs::AllocImage(img8, img24.width, img24.height, 8);
    ImageCodecs::ReduceColours(256, img24, img8);
    ImageCodecs::EncodeToBytes(codec, img8, 90, out);
  } else {
    ImageCodecs::EncodeToBytes(codec, img24, 90, out);
  }
  return out;
}

// Only the low byte of each two-byte field is set, so sizes and map values must stay below 256.
Bytes Tga(int type, int w, int h, int bits, int desc, int mapLen = 0, int mapFirst = 0, int mapBits = 0) {
  Bytes v(18, 0);
  v[1] = mapLen > 0 ? 1 : 0;
  v[2] = static_cast<std::uint8_t>(type);
  v[3] = static_cast<std::uint8_t>(mapFirst);
  v[5] = static_cast<std::uint8_t>(mapLen);
  v[7] = static_cast<std::uint8_t>(mapBits);
  v[12] = static_cast<std::uint8_t>(w);
  v[14] = static_cast<std::uint8_t>(h);
  v[16] = static_cast<std::uint8_t>(bits);
  v[17] = static_cast<std::uint8_t>(desc);
  return v;
}

Bytes Pcx(int bits, int planes, int w, int h, int bytesPerLine) {
  Bytes v(128, 0);
  v[0] = 0x0A;
  v[1] = 5;
  v[2] = 1;
  v[3] = static_cast<std::uint8_t>(bits);
  // The header holds the last column and row, counted from 0, not the size: a width of 10 is
  // stored as 9.
  v[8] = static_cast<std::uint8_t>(w - 1);
  v[10] = static_cast<std::uint8_t>(h - 1);
  for (int i = 0; i < 48; ++i) v[16 + i] = static_cast<std::uint8_t>(i * 5);
  v[65] = static_cast<std::uint8_t>(planes);
  v[66] = static_cast<std::uint8_t>(bytesPerLine);
  return v;
}

Bytes Bmp(int w, int h) {
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and a stride of 12, so the
  // 3 x 2 seed has 54 + 24 = 78 bytes.
  int stride = (w * 3 + 3) / 4 * 4;
  int size = 54 + stride * h;
  Bytes v = {'B', 'M'};
  auto put16 = [&v](int x) { v.push_back(x & 0xFF), v.push_back((x >> 8) & 0xFF); };
  auto put32 = [&](int x) { put16(x & 0xFFFF), put16((x >> 16) & 0xFFFF); };
  put32(size);
  put32(0);
  put32(54);
  put32(40);
  put32(w);
  put32(h);
  put16(1);
  put16(24);
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < stride * h; ++i) v.push_back(static_cast<std::uint8_t>(i * 7));
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = argc > 1 ? argv[1] : "fuzz/corpus";
  CodecImage small = Picture(7, 5);

  fs::path tga = root / "tga_fuzz";
  Write(tga / "plain24.tga", Encode(ImageCodec::Tga, small));
  // 0x82 repeats one pixel three times and 0x00 brings one literal pixel: four in all, with the
  // run crossing into the second row.
  Write(tga / "rle24_topdown.tga", Cat(Tga(10, 2, 2, 24, 0x20), {0x82, 9, 9, 9, 0x00, 1, 2, 3}));
  Write(tga / "plain15.tga", Cat(Tga(2, 2, 1, 15, 0x20), {0x1F, 0x00, 0x00, 0x7C}));
  Write(tga / "alpha32.tga", Cat(Tga(2, 2, 1, 32, 0x28), {200, 100, 50, 128, 200, 100, 50, 0}));
  // The map's two entries start at index 1, so the last pixel, 0, falls below them.
  Write(tga / "mapped16.tga", Cat(Tga(1, 3, 1, 8, 0x30, 2, 1, 16), {0x00, 0x7C, 0xE0, 0x03, 1, 2, 0}));
  Write(tga / "rle_mapped.tga", Cat(Tga(9, 3, 1, 8, 0, 1, 0, 24), {10, 20, 30, 0x82, 0}));
  Write(tga / "rle_grey.tga", Cat(Tga(11, 3, 2, 8, 0), {0x81, 77, 0x00, 200, 0x82, 5}));

  fs::path pcx = root / "pcx_fuzz";
  Write(pcx / "pal8.pcx", Encode(ImageCodec::Pcx, small));
  Write(pcx / "mono.pcx", Cat(Pcx(1, 1, 10, 2, 2), {0xA0, 0x40, 0xC2, 0xFF}));
  // A PCX byte with its top two bits set is a run count, so the value 0xC0 has to be written as a
  // run of one, 0xC1 0xC0. Unpacked, the data is 8 bytes: four planes of two.
  Write(pcx / "planes4.pcx", Cat(Pcx(1, 4, 2, 1, 2), {0x80, 0, 0x40, 0, 0xC1, 0xC0, 0, 0x00, 0}));
  Write(pcx / "nibbles.pcx", Cat(Pcx(4, 1, 3, 1, 2), {0x1F, 0x20}));
  Write(pcx / "grey8.pcx", Cat(Pcx(8, 1, 2, 2, 2), {0xC3, 5, 0xC1, 0xC8}));
  // A row takes six bytes, two per plane though the picture is one pixel wide; 0xC6 1 fills the
  // second row.
  Write(pcx / "rgb24.pcx", Cat(Pcx(8, 3, 1, 2, 2), {10, 0, 20, 0, 30, 0, 0xC6, 1}));

  // The loader picks the type from the extension that the first byte selects.
  fs::path loader = root / "image_loader_fuzz";
  struct Seed {
    const char* name;
    std::uint8_t selector;
    Bytes bytes;
  };
  const Seed seeds[] = {
      {"png", 0, Encode(ImageCodec::Png, small)},  {"jpg", 1, Encode(ImageCodec::Jpeg, Picture(9, 9))},
      {"tga", 2, Encode(ImageCodec::Tga, small)},  {"pcx", 3, Encode(ImageCodec::Pcx, small)},
      {"bmp", 4, Bmp(3, 2)},                        {"gif", 5, Encode(ImageCodec::Gif, small)},
      {"tif", 6, Encode(ImageCodec::Tiff, small)},
  };
  // The braces make a one-byte vector holding the selector, so the tga seed is a 2 followed by the
  // file.
  for (const Seed& s : seeds) Write(loader / (std::string("seed.") + s.name), Cat({s.selector}, s.bytes));
  std::printf("seeds written under %s\n", root.string().c_str());
  return 0;
}
