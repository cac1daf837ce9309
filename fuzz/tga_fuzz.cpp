// Targa reader: any bytes are refused or give a complete picture that
// survives our own writer unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ImageCodecs.h"
#include "platform/TgaCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  CodecFileInfo info;
  int infoRc = TgaCodec::Info(data, size, info);
  CodecImage image;
  if (ImageCodecs::DecodeTo24(ImageCodec::Tga, data, size, image) != ImageCodecs::kOk) return 0;
  if (infoRc != ImageCodecs::kOk || image.width != info.width || image.height != info.height || !image.IsComplete())
    std::abort();
  std::vector<std::uint8_t> out;
  if (TgaCodec::Encode(image, out) != ImageCodecs::kOk) std::abort();
  CodecImage again;
  if (ImageCodecs::DecodeTo24(ImageCodec::Tga, out.data(), out.size(), again) != ImageCodecs::kOk ||
      again.pixels != image.pixels)
    std::abort();
  return 0;
}
