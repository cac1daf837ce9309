// Shared by the codecs of this folder; not part of the platform's interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ImageCodecs.h"

namespace ImageCodecs::detail {

struct ByteSpan {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Fills an allocated image row by row in the order a file stores its rows.
// Memory is committed up to the highest row asked for, growing at most to the
// picture's size. Row pointers stay valid only until the next call of Row.
class RowBuilder {
 public:
  // The image must be allocated; its pixels are cleared. topDown: the file's
  // first row is the top row of the picture.
  explicit RowBuilder(CodecImage& image, bool topDown);
  // Row i in file order (0 = the first stored), zeroed when first committed;
  // nullptr when the memory cannot be had.
  std::uint8_t* Row(int i);
  // Commits the rows never reached (zeroed) and puts the bottom row first.
  bool Finish();

 private:
  bool Commit(std::size_t bytes);
  CodecImage& m_Image;
  bool m_bTopDown;
};

// Native decoders: each fills `image` (not allocated on entry) at the depth
// its info gives, complete, bottom row first.
int PngInfo(ByteSpan in, CodecFileInfo& info);
int PngDecode(ByteSpan in, CodecImage& image);
int PngEncode(const CodecImage& image, std::vector<std::uint8_t>& out);

int JpegInfo(ByteSpan in, CodecFileInfo& info);
int JpegDecode(ByteSpan in, CodecImage& image);
int JpegEncode(const CodecImage& image, int quality, std::vector<std::uint8_t>& out);

int TiffInfo(ByteSpan in, CodecFileInfo& info);
int TiffDecode(ByteSpan in, CodecImage& image);
int TiffEncode(const CodecImage& image, std::vector<std::uint8_t>& out);

int GifInfo(ByteSpan in, CodecFileInfo& info);
int GifDecode(ByteSpan in, CodecImage& image);
int GifEncode(const CodecImage& image, std::vector<std::uint8_t>& out);

int BmpInfo(ByteSpan in, CodecFileInfo& info);
int BmpDecode(ByteSpan in, CodecImage& image);
int BmpEncode(const CodecImage& image, std::vector<std::uint8_t>& out);

}  // namespace ImageCodecs::detail
