/*
 * Reads PCX pictures from memory and writes 8-bit ones through a sink. ParseHeader checks the
 * header and whether the file is long enough for the size it claims; Info and Decode both start
 * from it, so they refuse the same headers. Decode sets the palette, then draws each line from
 * ByteSource, unpacks its planes or bits into a RowBuilder row, and lets Finish turn the picture
 * bottom row first. EncodeRows writes a single run-length coded plane with the full palette after
 * the rows.
 */
#include "platform/PcxCodec.h"

#include <new>

#include "platform/ImageCodecInternal.h"

namespace PcxCodec {

using namespace ImageCodecs;
using ImageCodecs::detail::Le16;
using ImageCodecs::detail::RowBuilder;

namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPaletteBytes = 769;  // 0x0C and 256 entries of red, green, blue

// bytesPerLine counts one plane and may include padding past the width, so a decoded row takes
// bytesPerLine * planes bytes.
struct Header {
  int bits = 0;    // per plane
  int planes = 0;
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;
  bool rle = false;
  bool hasEndPalette = false;
  std::size_t dataEnd = 0;  // where the pixel data stops
};

int ParseHeader(const std::uint8_t* data, std::size_t size, Header& h) {
  if (data == nullptr || size < kHeaderBytes || data[0] != 0x0A) return kErrBadData;
  if (data[2] > 1) return kErrBadData;
  h.rle = data[2] == 1;
  h.bits = data[3];
  h.planes = data[65];
  int xmin = Le16(data + 4), ymin = Le16(data + 6), xmax = Le16(data + 8), ymax = Le16(data + 10);
  if (xmax < xmin || ymax < ymin) return kErrBadData;
  h.width = xmax - xmin + 1;
  h.height = ymax - ymin + 1;
  h.bytesPerLine = Le16(data + 66);
  bool known = (h.bits == 1 && (h.planes == 1 || h.planes == 4)) || (h.bits == 4 && h.planes == 1) ||
               (h.bits == 8 && (h.planes == 1 || h.planes == 3));
  if (!known) {
    // Tells a layout that is merely not handled from nonsense: 2 bits in one plane give
    // kErrUnsupported, 3 bits give kErrBadData.
    bool plausible = (h.bits == 1 || h.bits == 2 || h.bits == 4 || h.bits == 8) && h.planes >= 1 && h.planes <= 4;
    return plausible ? kErrUnsupported : kErrBadData;
  }
  if (int rc = CheckDimensions(h.width, h.height); rc != kOk) return rc;
  std::int64_t minLine = (static_cast<std::int64_t>(h.width) * h.bits + 7) / 8;
  if (h.bytesPerLine < minLine) return kErrBadData;
  // The size test keeps the index from reaching before the data, and leaves dataEnd at 128 or
  // more, so `available` below cannot wrap.
  h.hasEndPalette = h.bits == 8 && h.planes == 1 && size >= kHeaderBytes + kPaletteBytes &&
                    data[size - kPaletteBytes] == 0x0C;
  h.dataEnd = h.hasEndPalette ? size - kPaletteBytes : size;
  // The file must be long enough for its rows: a run of up to 63 bytes
  // takes 2 bytes of the file.
  std::uint64_t need = static_cast<std::uint64_t>(h.bytesPerLine) * h.planes * static_cast<std::uint64_t>(h.height);
  std::uint64_t available = h.dataEnd - kHeaderBytes;
  // An upper bound; the added 63 covers an odd last byte. A 320 by 200 picture of 8 bits with
  // 320-byte lines needs 64000 bytes: 2028 coded bytes give room for 63945 and are refused, 2030
  // give 64008 and pass.
  std::uint64_t room = h.rle ? available / 2 * 63 + 63 : available;
  if (need > room) return kErrBadData;
  return kOk;
}

class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t end, bool rle) : m_Data(data), m_End(end), m_bRle(rle) {}
  // The next decoded byte, or -1 when the data ends first.
  std::size_t Pos() const { return m_Pos; }
  // In run-length data a byte with both top bits set is a count for the byte after it: 0xC5 0x07
  // gives 7 five times. Other bytes stand for themselves. The run is kept between calls, so it may
  // cross from one plane or row into the next.
  int Next() {
    while (m_RunLeft == 0) {
      if (m_Pos >= m_End) return -1;
      std::uint8_t b = m_Data[m_Pos++];
      if (!m_bRle || (b & 0xC0) != 0xC0) return b;
      if (m_Pos >= m_End) return -1;
      m_RunLeft = b & 0x3F;  // a count of 0 gives nothing
      m_RunValue = m_Data[m_Pos++];
    }
    --m_RunLeft;
    return m_RunValue;
  }

 private:
  const std::uint8_t* m_Data;
  std::size_t m_End;
  bool m_bRle;
  std::size_t m_Pos = kHeaderBytes;
  int m_RunLeft = 0;
  std::uint8_t m_RunValue = 0;
};

}  // namespace

int Info(const std::uint8_t* data, std::size_t size, CodecFileInfo& info) {
  Header h;
  if (int rc = ParseHeader(data, size, h); rc != kOk) return rc;
  info.width = h.width;
  info.height = h.height;
  info.bitsPerPixel = h.planes == 3 ? 24 : 8;
  info.bitsPerSample = h.bits;
  info.samplesPerPixel = h.planes;
  return kOk;
}

int Decode(const std::uint8_t* data, std::size_t size, CodecImage& image) {
  Header h;
  if (int rc = ParseHeader(data, size, h); rc != kOk) return rc;
  bool rgb = h.planes == 3;
  if (int rc = AllocImage(image, h.width, h.height, rgb ? 24 : 8); rc != kOk) return rc;
  if (!rgb) {
    image.palette.assign(256 * 3, 0);
    std::uint8_t* pal = image.palette.data();
    if (h.bits == 1 && h.planes == 1) {
      // Index 1 is white and index 0 stays black; the header's own colours are not used for this
      // layout.
      pal[3] = pal[4] = pal[5] = 255;
    } else if (h.bits == 8) {
      if (h.hasEndPalette) {
        const std::uint8_t* src = data + size - kPaletteBytes + 1;
        for (int i = 0; i < 256; ++i) {
          pal[i * 3 + 0] = src[i * 3 + 2];
          pal[i * 3 + 1] = src[i * 3 + 1];
          pal[i * 3 + 2] = src[i * 3 + 0];
        }
      } else {
        image.palette.clear();  // grey levels
      }
    } else {
      for (int i = 0; i < 16; ++i) {
        pal[i * 3 + 0] = data[16 + i * 3 + 2];
        pal[i * 3 + 1] = data[16 + i * 3 + 1];
        pal[i * 3 + 2] = data[16 + i * 3 + 0];
      }
    }
  }
  std::size_t lineBytes = static_cast<std::size_t>(h.bytesPerLine) * h.planes;
  std::vector<std::uint8_t> line;
  try {
    line.resize(lineBytes);
  } catch (const std::bad_alloc&) {
    FreeImage(image);
    return kErrNoMemory;
  }
  ByteSource source(data, h.dataEnd, h.rle);
  RowBuilder rows(image, true);
  for (int y = 0; y < h.height; ++y) {
    // The whole line is drawn, padding included; stopping at the width would start the next row
    // inside this one's padding.
    for (std::size_t i = 0; i < lineBytes; ++i) {
      int b = source.Next();
      if (b < 0) {
        FreeImage(image);
        return kErrBadData;
      }
      line[i] = static_cast<std::uint8_t>(b);
    }
    std::uint8_t* dst = rows.Row(y);
    if (dst == nullptr) {
      FreeImage(image);
      return kErrNoMemory;
    }
    const std::uint8_t* l = line.data();
    std::size_t bpl = static_cast<std::size_t>(h.bytesPerLine);
    for (int x = 0; x < h.width; ++x) {
      if (rgb) {
        dst[x * 3 + 0] = l[2 * bpl + x];
        dst[x * 3 + 1] = l[bpl + x];
        dst[x * 3 + 2] = l[x];
      } else if (h.bits == 8) {
        dst[x] = l[x];
      } else if (h.bits == 4) {
        dst[x] = static_cast<std::uint8_t>((x & 1) ? (l[x / 2] & 0x0F) : (l[x / 2] >> 4));
      } else {
        int index = 0;
        // Plane p supplies bit p of the index, and the leftmost pixel is the top bit of a byte.
        // For x = 10 each plane gives bit 5 of its byte 1; planes reading 1, 0, 1, 0 make index 5.
        for (int p = 0; p < h.planes; ++p) index |= ((l[p * bpl + x / 8] >> (7 - (x & 7))) & 1) << p;
        dst[x] = static_cast<std::uint8_t>(index);
      }
    }
  }
  // A palette marker after the rows with less than a palette behind it: the
  // file was cut inside its palette.
  std::size_t end = source.Pos();
  if (h.bits == 8 && h.planes == 1 && !h.hasEndPalette && end < size && data[end] == 0x0C &&
      size - end < kPaletteBytes) {
    FreeImage(image);
    return kErrBadData;
  }
  if (!rows.Finish()) {
    FreeImage(image);
    return kErrNoMemory;
  }
  return kOk;
}

int Encode(const CodecImage& image, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!image.IsComplete() || image.bitsPerPixel != 8) return kErrBadArgument;
  CodecImageRows rows(image);
  ImageCodecs::detail::CodecSink sink(out);
  return EncodeRows(rows, sink);
}

int EncodeRows(CodecRowSource& image, ImageCodecs::detail::CodecSink& sink) {
  using ImageCodecs::detail::PutLe16;
  if (image.bitsPerPixel != 8) return kErrBadArgument;
  // Lines are padded to an even length, which must fit the header's 16 bits.
  int bytesPerLine = image.width + (image.width & 1);
  // A width of 65535 would pad to 65536 and is refused; a height of 65536 passes, as the header
  // holds height - 1.
  if (bytesPerLine > 65535 || image.height > 65536) return kErrTooLarge;
  // Palette as red, green, blue; an 8-bit image without one is grey.
  std::uint8_t palette[768] = {};
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      // Turns blue-green-red into red-green-blue: red (c = 0) comes from offset 2 of the entry.
      // Entries past a short palette are black.
      std::size_t at = static_cast<std::size_t>(i) * 3 + (2 - c);
      palette[i * 3 + c] = image.palette.empty() ? static_cast<std::uint8_t>(i)
                           : at < image.palette.size() ? image.palette[at]
                                                       : 0;
    }
  }
  std::vector<std::uint8_t>& out = sink.Pending();
  const std::size_t start = out.size();
  out.push_back(0x0A);
  out.push_back(5);
  out.push_back(1);
  out.push_back(8);
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe16(out, static_cast<unsigned>(image.width - 1));
  PutLe16(out, static_cast<unsigned>(image.height - 1));
  PutLe16(out, 72);
  PutLe16(out, 72);
  out.insert(out.end(), palette, palette + 48);
  out.push_back(0);
  out.push_back(1);
  PutLe16(out, static_cast<unsigned>(bytesPerLine));
  PutLe16(out, 1);
  out.resize(start + kHeaderBytes, 0);
  // The extra byte of an odd width stays 0, since each row overwrites just the first `width`
  // bytes.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
  for (int i = 0; i < image.height; ++i) {
    const std::uint8_t* src = image.Row(image.height - 1 - i);
    std::copy(src, src + image.width, line.begin());
    // Runs end with the line and at 63, the largest count six bits hold: a hundred equal pixels v
    // become 0xFF v 0xE5 v (63 + 37). A single byte of 0xC0 or more needs a count too, so 0xC8 is
    // written 0xC1 0xC8; alone it would read as a count.
    for (int x = 0; x < bytesPerLine;) {
      std::uint8_t v = line[x];
      int run = 1;
      while (x + run < bytesPerLine && run < 63 && line[x + run] == v) ++run;
      if (run > 1 || (v & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(v);
      x += run;
    }
    if (!sink.Spill()) return kErrFile;
  }
  out.push_back(0x0C);
  out.insert(out.end(), palette, palette + 768);
  // Bytes short of a full block may stay pending here; SaveRows flushes them afterwards.
  return sink.Spill() ? kOk : kErrFile;
}

}  // namespace PcxCodec
