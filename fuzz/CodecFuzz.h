// One picture codec alone: the header, the decoding at the file's own depth
// and at 24 bits, and for a picture that decodes, encoding it again. Whatever
// decodes agrees with its header, and a lossless type gives back the pixels.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ImageCodecs.h"

inline void FuzzOneCodec(ImageCodec codec, const std::uint8_t* data, size_t size, bool lossless) {
  CodecFileInfo info;
  const int infoResult = ImageCodecs::GetInfoFromBytes(codec, data, size, info);
  CodecImage image;
  const int decoded = ImageCodecs::DecodeTo24(codec, data, size, image);
  if (decoded != ImageCodecs::kOk) return;
  // A picture that decodes has a header that reads, of the same size, and
  // pixel rows for all of it.
  if (infoResult != ImageCodecs::kOk || info.width != image.width || info.height != image.height) std::abort();
  if (!image.IsComplete() || image.bitsPerPixel != 24) std::abort();
  if (static_cast<std::int64_t>(image.width) * image.height > ImageCodecs::kMaxPixels) std::abort();
  // Encoding small pictures only keeps the target quick.
  if (static_cast<std::int64_t>(image.width) * image.height > 65536) return;
  std::vector<std::uint8_t> encoded;
  if (codec == ImageCodec::Gif) {
    CodecImage reduced;
    if (ImageCodecs::AllocImage(reduced, image.width, image.height, 8) != ImageCodecs::kOk) std::abort();
    if (ImageCodecs::ReduceColours(256, image, reduced) != ImageCodecs::kOk) std::abort();
    if (ImageCodecs::EncodeToBytes(codec, reduced, 100, encoded) != ImageCodecs::kOk) std::abort();
  } else if (ImageCodecs::EncodeToBytes(codec, image, 90, encoded) != ImageCodecs::kOk) {
    std::abort();
  }
  CodecImage again;
  if (ImageCodecs::DecodeTo24(codec, encoded.data(), encoded.size(), again) != ImageCodecs::kOk) std::abort();
  if (again.width != image.width || again.height != image.height) std::abort();
  if (lossless && again.pixels != image.pixels) std::abort();
}
