// The loader entry that picks the decoder by the file's extension. The first
// byte of the input chooses the extension (every type, a type in capitals,
// a four-letter extension and none); the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DibCodec.h"
#include "render/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const char* const kExtensions[] = {".png", ".jpg", ".tga", ".pcx", ".bmp",
                                            ".gif", ".tif", ".PNG", ".jpeg", ""};
  static const std::string base =
      (std::filesystem::temp_directory_path() / ("zx-image-loader-fuzz-" + std::to_string(::getpid()))).string();
  if (size == 0) return 0;
  std::string path = base + kExtensions[data[0] % 10];
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  PackedDibPtr dib = VicLoadImageFile(path.c_str(), -1);
  std::filesystem::remove(path);
  if (dib) {
    // Whatever loads is a sound packed DIB.
    DibLayout layout;
    if (!CheckPackedDib(dib->data(), dib->size(), layout)) std::abort();
  }
  return 0;
}
