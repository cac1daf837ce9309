// PCX files, by our own code. Reads run-length coded (and plain) pictures of
// 1 bit (one plane: black and white), 4 bits (one plane of 4 bits or four
// planes of 1 bit, with the header's 16 colours), 8 bits (the 256-colour
// palette at the end of the file, or grey levels when it is missing) and 24
// bits (three planes of 8 bits); writes 8-bit pictures with a 256-colour
// palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ImageCodecs.h"

namespace ImageCodecs::detail {
class CodecSink;
}

namespace PcxCodec {

int Info(const std::uint8_t* data, std::size_t size, CodecFileInfo& info);
// Fills an unallocated image at the depth Info gives (24 for three planes,
// else 8).
int Decode(const std::uint8_t* data, std::size_t size, CodecImage& image);
// A complete 8-bit image of at most 65535 pixels on a side.
int Encode(const CodecImage& image, std::vector<std::uint8_t>& out);
// The same a row at a time into a sink of the codecs.
int EncodeRows(CodecRowSource& image, ImageCodecs::detail::CodecSink& out);

}  // namespace PcxCodec
