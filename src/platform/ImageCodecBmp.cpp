// BMP through the packed-DIB codec of the off-screen bitmaps: every depth it
// reads, at 8 bits (palette) for pictures of up to 8 bits per pixel and 24
// bits otherwise; written as the program's own 24-bit BMP.
#include <new>
#include <unordered_map>

#include "platform/DibCodec.h"
#include "platform/ImageCodecInternal.h"

namespace ImageCodecs::detail {

namespace {

// Turns BMP bytes into the codec layer's image and back. Info and decode both start at Check,
// which leaves a packed DIB and its layout in one record, so they refuse the same files and derive
// the depth alike. Decoding then takes one row at a time as 32-bit colours and stores it as
// palette indexes or BGR. Encoding needs no DIB and puts two headers before the source's rows.
struct CheckedDib {
  PackedDibPtr dib;
  DibLayout layout;
};

int Check(ByteSpan in, CheckedDib& c) {
  c.dib = ReadBmpBytesToDib(in.data, in.size);
  if (!c.dib || !CheckPackedDib(c.dib->data(), c.dib->size(), c.layout)) return kErrBadData;
  return CheckDimensions(c.layout.width, c.layout.height);
}

}  // namespace

int BmpInfo(ByteSpan in, CodecFileInfo& info) {
  CheckedDib c;
  if (int rc = Check(in, c); rc != kOk) return rc;
  info.width = c.layout.width;
  info.height = c.layout.height;
  info.bitsPerPixel = c.layout.bitCount <= 8 ? 8 : 24;
  // A 4-bit file gives 8 bits per pixel, 4 per sample and 1 sample; a 16-bit file gives 24, 8 and
  // 3.
  info.bitsPerSample = c.layout.bitCount <= 8 ? c.layout.bitCount : 8;
  info.samplesPerPixel = c.layout.bitCount <= 8 ? 1 : 3;
  return kOk;
}

int BmpDecode(ByteSpan in, CodecImage& image) {
  CheckedDib c;
  if (int rc = Check(in, c); rc != kOk) return rc;
  const DibLayout& l = c.layout;
  bool indexed = l.bitCount <= 8;
  if (int rc = AllocImage(image, l.width, l.height, indexed ? 8 : 24); rc != kOk) return rc;
  std::vector<std::uint32_t> row;
  std::unordered_map<std::uint32_t, int> indexOf;
  try {
    row.resize(static_cast<std::size_t>(l.width));
    if (indexed) {
      // The decoder gives colours; each maps back to the first palette entry
      // of that colour, which shows the same picture.
      image.palette.assign(256 * 3, 0);
      // Counting down lets the lowest index win: if entries 3 and 7 share a colour, 3 overwrites 7
      // in the map.
      for (int i = 255; i >= 0; --i) {
        std::uint32_t rgb = l.palette[i];
        indexOf[rgb] = i;
        image.palette[i * 3 + 0] = static_cast<std::uint8_t>(rgb & 0xFF);
        image.palette[i * 3 + 1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
        image.palette[i * 3 + 2] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
      }
    }
  } catch (const std::bad_alloc&) {
    FreeImage(image);
    return kErrNoMemory;
  }
  RowBuilder rows(image, true);
  for (int y = 0; y < l.height; ++y) {
    DecodeDibPixels(l, c.dib->data(), y, 0, l.width, row.data());
    std::uint8_t* dst = rows.Row(y);
    if (dst == nullptr) {
      FreeImage(image);
      return kErrNoMemory;
    }
    for (int x = 0; x < l.width; ++x) {
      std::uint32_t rgb = row[x] & 0xFFFFFF;
      if (indexed) {
        auto it = indexOf.find(rgb);
        // A colour missing from the map becomes index 0.
        dst[x] = static_cast<std::uint8_t>(it != indexOf.end() ? it->second : 0);
      } else {
        dst[x * 3 + 0] = static_cast<std::uint8_t>(rgb & 0xFF);
        dst[x * 3 + 1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
        dst[x * 3 + 2] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
      }
    }
  }
  if (!rows.Finish()) {
    FreeImage(image);
    return kErrNoMemory;
  }
  return kOk;
}

int BmpEncode(CodecRowSource& image, CodecSink& out) {
  if (image.bitsPerPixel != 24) return kErrBadArgument;
  // Must precede the cast to DWORD below, which would drop the high bits of a larger size.
  if (!Bmp24SizesFit(image.width, image.height)) return kErrTooLarge;
  // BMP pads rows to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
  const std::size_t stride = static_cast<std::size_t>(RowBytes(image.width, 24));
  std::size_t bits = stride * static_cast<std::size_t>(image.height);
  std::uint8_t headers[kBmpHeadersSize];
  WriteBmpFileHeader(headers, Bmp24FileHeader(static_cast<DWORD>(bits)));
  WriteDibInfoHeader(headers + kBmpFileHeaderSize, Dib24InfoHeader(image.width, image.height));
  if (!out.Append(headers, kBmpHeadersSize)) return kErrFile;
  for (int y = 0; y < image.height; ++y) {
    // Row 0 of the source is the bottom row, which a BMP stores first, so the rows need no
    // reordering.
    if (!out.Append(image.Row(y), stride)) return kErrFile;
  }
  return kOk;
}

}  // namespace ImageCodecs::detail
