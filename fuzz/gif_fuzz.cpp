// The GIF codec alone on arbitrary bytes: header, decoding and re-encoding.
#include <cstdint>

#include "CodecFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzOneCodec(ImageCodec::Gif, data, size, false);
  return 0;
}
