// Feeds arbitrary bytes to the BMP file reader, through an open stream as the
// program reads files and from memory; both must agree, and whatever they
// accept must be a sound packed DIB that paints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <vector>

#include "platform/DibCodec.h"
#include "render/DADC.h"

namespace {

// Refills a bitmap of the file's own size from the file, as the cache does.
void RefillFromFile(const std::uint8_t* data, size_t size, const DibLayout& l) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zx-bmp-fuzz-" + std::to_string(::getpid()) + ".bmp");
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  CDADC d(l.width, l.height, RGB(1, 2, 3));
  if (!d.ReadCacheBitmapFile(path)) std::abort();
  CDADC other(l.width + 1, l.height, 0);
  if (other.ReadCacheBitmapFile(path)) std::abort();
  std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  PackedDibPtr fromBytes = ReadBmpBytesToDib(data, size);
  PackedDibPtr fromFile;
  std::vector<std::uint8_t> copy(data, data + size);
  copy.push_back(0);  // fmemopen refuses an empty buffer
  if (std::FILE* f = fmemopen(copy.data(), size == 0 ? 1 : size, "rb")) {
    if (size > 0) fromFile = ReadBmpFileToDib(f);
    std::fclose(f);
  }
  if (size > 0 && (fromBytes == nullptr) != (fromFile == nullptr)) std::abort();
  if (fromBytes == nullptr) return 0;
  if (fromFile->bytes != fromBytes->bytes) std::abort();

  DibLayout l;
  if (!CheckPackedDib(fromBytes->data(), fromBytes->size(), l)) std::abort();
  if (fromBytes->size() != l.bitsOffset + l.imageBytes) std::abort();
  std::vector<std::uint32_t> mem(24 * 24);
  PixelTarget t{mem.data(), 24, 24, 24 * 4};
  if (!PaintDibToPixels(l, fromBytes->data(), RECT{0, 0, 24, 24}, RECT{0, 0, l.width, l.height}, t)) std::abort();
  if (static_cast<long long>(l.width) * l.height <= (1 << 16)) RefillFromFile(data, size, l);
  return 0;
}
