// PCX reader: any bytes are refused or give a complete picture; an 8-bit one
// survives our own writer unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ImageCodecs.h"
#include "platform/PcxCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  CodecFileInfo info;
  int infoRc = PcxCodec::Info(data, size, info);
  CodecImage native;
  if (PcxCodec::Decode(data, size, native) != ImageCodecs::kOk) return 0;
  if (infoRc != ImageCodecs::kOk || native.width != info.width || native.height != info.height ||
      native.bitsPerPixel != info.bitsPerPixel || !native.IsComplete())
    std::abort();
  CodecImage rgb;
  if (ImageCodecs::AllocImage(rgb, native.width, native.height, 24) != ImageCodecs::kOk ||
      ImageCodecs::ConvertImage(native, rgb) != ImageCodecs::kOk)
    std::abort();
  if (native.bitsPerPixel != 8) return 0;
  std::vector<std::uint8_t> out;
  if (PcxCodec::Encode(native, out) != ImageCodecs::kOk) return 0;  // wider than 65535 after padding
  CodecImage again;
  if (ImageCodecs::DecodeTo24(ImageCodec::Pcx, out.data(), out.size(), again) != ImageCodecs::kOk ||
      again.pixels != rgb.pixels)
    std::abort();
  return 0;
}
