// The loader entry that picks the decoder by the file's extension. The first
// byte of the input chooses the extension (every type, a type in capitals,
// a four-letter extension and none); the rest is the file, also read as the
// picture of a colour scheme.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/AsSchBmp.h"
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
  if (dib) {
    // Whatever loads is a sound packed DIB.
    DibLayout layout;
    if (!CheckPackedDib(dib->data(), dib->size(), layout)) std::abort();
  }
  // The same file as the picture a colour scheme takes its colours from: it
  // gives the scheme's 100 colours whether it reads or not.
  CAsSchBmp scheme;
  scheme.SetImageName(path);
  std::vector<CColor> colours;
  scheme.MakeColors(colours);
  if (colours.size() != 100) std::abort();
  std::filesystem::remove(path);
  return 0;
}
