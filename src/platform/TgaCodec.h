// Targa files, by our own code. Reads colour-mapped (8-bit indices), true-colour
// (15, 16, 24, 32 bits) and grey (8 bits) pictures, plain or run-length coded,
// with either origin and either horizontal direction; writes plain 24-bit
// pictures with the bottom row first. Alpha of 32-bit pictures is composited
// over black unless the file says its alpha carries nothing (no alpha bits in
// the descriptor, or a TGA 2.0 extension marking the alpha as undefined).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ImageCodecs.h"

namespace ImageCodecs::detail {
class CodecSink;
}

namespace TgaCodec {

int Info(const std::uint8_t* data, std::size_t size, CodecFileInfo& info);
// Fills an unallocated image at the depth Info gives (8 for colour-mapped and
// grey pictures, else 24).
int Decode(const std::uint8_t* data, std::size_t size, CodecImage& image);
// A complete 24-bit image of at most 65535 pixels on a side.
int Encode(const CodecImage& image, std::vector<std::uint8_t>& out);
// The same a row at a time into a sink of the codecs.
int EncodeRows(CodecRowSource& image, ImageCodecs::detail::CodecSink& out);

}  // namespace TgaCodec
