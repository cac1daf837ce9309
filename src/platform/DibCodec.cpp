/*
 * Reads device-independent bitmaps and BMP files, decodes and paints their pixels, and writes the
 * headers of 24-bit ones. CheckDibHeader turns header bytes into a DibLayout with masks, palette,
 * stride and offsets, which the decoding relies on. Decoding checks no bounds, so a block must
 * pass CheckPackedDib first, which also proves that the rows are there. The BMP readers run the
 * same header check and return a block with no gap between colour table and rows. The
 * DibPixelWidth group instead reads single fields after a much lighter check.
 */
#include "platform/DibCodec.h"

#include <climits>
#include <cstring>

#include "foundation/Format.h"

namespace {

WORD Get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// Assembled byte by byte, low byte first, so neither the alignment of p nor the machine's byte
// order matters.
DWORD Get32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

std::int32_t GetSigned32(const BYTE* p) { return static_cast<std::int32_t>(Get32(p)); }

void Put16(BYTE* p, unsigned v) {
  p[0] = static_cast<BYTE>(v & 0xFF);
  p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

void Put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>((v >> (8 * i)) & 0xFF);
}

// The false result lets a check report and return in one statement; callers that return pointers
// ignore it. why may be null.
bool Fail(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return false;
}

// The longer headers begin with the fields of the 40-byte one, so all are read at the same
// offsets.
bool IsInfoHeaderSize(DWORD size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

// A mask must be one run of set bits, inside the pixel's bits.
bool DescribeMask(DWORD mask, int bitCount, int& shift, int& bits) {
  if (mask == 0) return false;
  if (bitCount < 32 && (mask >> bitCount) != 0) return false;
  shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  DWORD run = mask >> shift;
  // Adding 1 to a single run carries past it and leaves no common bit. Mask 0x07E0 gives shift 5
  // and run 0x3F, and 0x3F & 0x40 is 0; a run of 0x05 fails, as 0x05 & 0x06 is 4.
  if ((run & (run + 1)) != 0) return false;  // not one run of bits
  bits = 0;
  while (bits < 32 && ((run >> bits) & 1u) != 0) ++bits;
  return true;
}

// Widens a channel of `bits` bits to 8 bits by repeating its bit pattern, so
// that the largest value becomes 255 and 0 stays 0.
std::uint32_t Widen(std::uint32_t v, int bits) {
  if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
  std::uint32_t r = 0;
  int filled = 0;
  // Five-bit 10101 is repeated to 1010110101, ten bits, and the top eight, 10101101, give 173. The
  // loop needs bits to be at least 1, which DescribeMask ensures by refusing an empty mask.
  while (filled < 8) {
    r = (r << bits) | v;
    filled += bits;
  }
  return (r >> (filled - 8)) & 0xFF;
}

std::uint32_t FromMasks(const DibLayout& l, DWORD px) {
  std::uint32_t c[3];
  for (int i = 0; i < 3; ++i) {
    DWORD field = (px & l.masks[i]) >> l.maskShift[i];
    c[i] = Widen(field, l.maskBits[i]);
  }
  return (c[0] << 16) | (c[1] << 8) | c[2];
}

bool SetMasks(DibLayout& l, DWORD r, DWORD g, DWORD b, std::string* why) {
  l.masks[0] = r;
  l.masks[1] = g;
  l.masks[2] = b;
  for (int i = 0; i < 3; ++i) {
    if (!DescribeMask(l.masks[i], l.bitCount, l.maskShift[i], l.maskBits[i]))
      return Fail(why, StrPrintf("bit-field mask %08x is not one run of bits inside %d bits", l.masks[i], l.bitCount));
  }
  if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0) return Fail(why, "bit-field masks overlap");
  return true;
}

}  // namespace

bool CheckDibHeader(const BYTE* data, size_t size, DibLayout& l, std::string* why) {
  // Reset first, so nothing of an earlier use shows through. After a failure the layout is only
  // partly filled and must not be used.
  l = DibLayout();
  if (data == nullptr || size < 4) return Fail(why, "no DIB header");
  DWORD headerSize = Get32(data);
  if (headerSize != kCoreHeaderSize && !IsInfoHeaderSize(headerSize))
    return Fail(why, StrPrintf("unknown DIB header size %u", headerSize));
  // Once this holds, fixed offsets inside the header can be read without further tests.
  if (size < headerSize) return Fail(why, StrPrintf("DIB header of %u bytes in a block of %zu", headerSize, size));
  l.headerSize = headerSize;

  DWORD clrUsed = 0;
  DWORD sizeImage = 0;
  if (headerSize == kCoreHeaderSize) {
    l.bCore = true;
    l.width = Get16(data + 4);
    l.height = Get16(data + 6);
    if (Get16(data + 8) != 1) return Fail(why, StrPrintf("%d planes", Get16(data + 8)));
    l.bitCount = Get16(data + 10);
    if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 24)
      return Fail(why, StrPrintf("bad bit count %d for a core header", l.bitCount));
    l.compression = DibCompression::Rgb;
    l.tableEntrySize = 3;
  } else {
    l.width = GetSigned32(data + 4);
    std::int32_t height = GetSigned32(data + 8);
    // INT_MIN has no positive counterpart, so negating it below would overflow.
    if (height == INT_MIN) return Fail(why, "bad height");
    l.bTopDown = height < 0;
    l.height = height < 0 ? -height : height;
    if (Get16(data + 12) != 1) return Fail(why, StrPrintf("%d planes", Get16(data + 12)));
    l.bitCount = Get16(data + 14);
    if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 16 && l.bitCount != 24 &&
        l.bitCount != 32)
      return Fail(why, StrPrintf("bad bit count %d", l.bitCount));
    l.compression = Get32(data + 16);
    sizeImage = Get32(data + 20);
    clrUsed = Get32(data + 32);
    l.tableEntrySize = 4;
    if (l.compression == DibCompression::BitFields) {
      if (l.bitCount != 16 && l.bitCount != 32)
        return Fail(why, "bit-field masks with " + CountText(l.bitCount, "bit", "bits") + " per pixel");
    } else if (l.compression != DibCompression::Rgb) {
      return Fail(why, StrPrintf("compression %u is not read", l.compression));
    }
  }
  if (l.width < 1) return Fail(why, StrPrintf("width %d", l.width));
  if (l.height < 1) return Fail(why, StrPrintf("height %d", l.height));

  // The masks of a 40-byte header follow it; larger headers hold them at the same place.
  size_t tableOffset = headerSize;
  if (l.compression == DibCompression::BitFields) {
    if (headerSize == kInfoHeaderSize) tableOffset += 12;
    // Only a 40-byte header can fail this, since the larger ones hold all 52 bytes themselves.
    if (size < kInfoHeaderSize + 12) return Fail(why, "bit-field masks past the end of the block");
    if (!SetMasks(l, Get32(data + 40), Get32(data + 44), Get32(data + 48), why)) return false;
  } else if (l.bitCount == 16) {
    // Without masks, 16-bit pixels have five bits per channel. These constants pass the checks, so
    // the result is ignored.
    SetMasks(l, 0x7C00, 0x03E0, 0x001F, nullptr);
  } else if (l.bitCount == 32) {
    SetMasks(l, 0x00FF0000, 0x0000FF00, 0x000000FF, nullptr);
  }

  std::uint64_t maxColors = l.bitCount <= 8 ? (1u << l.bitCount) : 0;
  std::uint64_t colors = maxColors;
  if (!l.bCore && clrUsed != 0) {
    if (l.bitCount <= 8 && clrUsed > maxColors)
      return Fail(why, StrPrintf("%u colours for ", clrUsed) + CountText(l.bitCount, "bit", "bits") + " per pixel");
    // Above 8 bits a table may still be stored. It is counted so that the rows are found behind
    // it, but not loaded into the palette.
    colors = clrUsed;
  }
  std::uint64_t tableBytes = colors * static_cast<std::uint64_t>(l.tableEntrySize);
  // Comparing with the space left, after tableOffset is known to fit, avoids a sum or difference
  // that wraps. clrUsed can ask for about 16 GB of table, which is why tableBytes has 64 bits.
  if (tableOffset > size || tableBytes > size - tableOffset)
    return Fail(why, "colour table of " + CountText(colors, "entry", "entries") + " past the end of the block");
  l.colorCount = static_cast<DWORD>(colors);
  l.tableOffset = tableOffset;
  l.bitsOffset = tableOffset + static_cast<size_t>(tableBytes);
  if (l.bitCount <= 8) {
    for (DWORD i = 0; i < l.colorCount && i < 256; ++i) {
      // Both entry sizes start with blue, green and red, so only the step differs.
      const BYTE* e = data + tableOffset + static_cast<size_t>(i) * l.tableEntrySize;
      l.palette[i] = (static_cast<std::uint32_t>(e[2]) << 16) | (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
    }
  }

  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  l.stride = (static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.bitCount) + 31) / 32 * 4;
  if (__builtin_mul_overflow(l.stride, static_cast<std::uint64_t>(l.height), &l.imageBytes))
    return Fail(why, "image size overflows");
  // Zero counts as not given, and a larger value is accepted without being used.
  if (sizeImage != 0 && sizeImage < l.imageBytes)
    return Fail(why, StrPrintf("image size field %u is smaller than the %llu bytes of the rows", sizeImage,
                               static_cast<unsigned long long>(l.imageBytes)));
  return true;
}

bool CheckPackedDib(const BYTE* data, size_t size, DibLayout& l, std::string* why) {
  if (!CheckDibHeader(data, size, l, why)) return false;
  // The subtraction cannot wrap, because CheckDibHeader has shown that the table ends inside the
  // block.
  if (l.imageBytes > size - l.bitsOffset)
    return Fail(why, CountText(l.imageBytes, "byte", "bytes") + " of rows, " +
                         CountText(size - l.bitsOffset, "byte", "bytes") + " left in the block");
  return true;
}

namespace {

// The header fields the free functions read, without the checks on the rest.
bool PeekHeader(const PackedDib* dib, DWORD& headerSize) {
  if (dib == nullptr || dib->size() < 4) return false;
  headerSize = Get32(dib->data());
  // Forty bytes are enough for every field read below, even when the header claims to be longer.
  if (IsInfoHeaderSize(headerSize)) return dib->size() >= kInfoHeaderSize;
  return headerSize == kCoreHeaderSize && dib->size() >= kCoreHeaderSize;
}

}  // namespace

int DibPixelWidth(const PackedDib* dib) {
  DWORD hs = 0;
  if (!PeekHeader(dib, hs)) return 0;
  return IsInfoHeaderSize(hs) ? GetSigned32(dib->data() + 4) : Get16(dib->data() + 4);
}

int DibPixelHeight(const PackedDib* dib) {
  DWORD hs = 0;
  if (!PeekHeader(dib, hs)) return 0;
  // The stored sign is kept, so a top-down bitmap gives a negative height here, unlike
  // DibLayout::height.
  return IsInfoHeaderSize(hs) ? GetSigned32(dib->data() + 8) : Get16(dib->data() + 6);
}

DWORD DibColorCount(const PackedDib* dib) {
  DWORD hs = 0;
  if (!PeekHeader(dib, hs)) return 0;
  bool info = IsInfoHeaderSize(hs);
  if (info) {
    DWORD used = Get32(dib->data() + 32);
    if (used != 0) return used;
  }
  switch (Get16(dib->data() + (info ? 14 : 10))) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

DWORD DibColorTableSize(const PackedDib* dib) {
  DWORD hs = 0;
  if (!PeekHeader(dib, hs)) return 0;
  std::uint64_t bytes = static_cast<std::uint64_t>(DibColorCount(dib)) * (IsInfoHeaderSize(hs) ? 4 : 3);
  // A count of 0xFFFFFFFF times 4 does not fit in a DWORD, so the size stops at the largest value
  // instead of wrapping.
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

// Only the header and colour table are checked: a non-null result does not mean that all rows are
// present.
const BYTE* DibPixelBits(const PackedDib* dib) {
  DibLayout l;
  if (dib == nullptr || !CheckDibHeader(dib->data(), dib->size(), l)) return nullptr;
  return dib->data() + l.bitsOffset;
}

void DecodeDibPixels(const DibLayout& l, const BYTE* data, int row, int x0, int count, std::uint32_t* out) {
  // row counts from the top of the picture. A bottom-up bitmap of height 10 keeps row 0 as its
  // last stored row, 9.
  std::uint64_t stored = l.bTopDown ? static_cast<std::uint64_t>(row) : static_cast<std::uint64_t>(l.height - 1 - row);
  const BYTE* p = data + l.bitsOffset + stored * l.stride;
  switch (l.bitCount) {
    case 1:
      for (int i = 0; i < count; ++i) {
        int x = x0 + i;
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
        out[i] = l.palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
      }
      break;
    case 4:
      for (int i = 0; i < count; ++i) {
        int x = x0 + i;
        out[i] = l.palette[(p[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0xF];
      }
      break;
    case 8:
      for (int i = 0; i < count; ++i) out[i] = l.palette[p[x0 + i]];
      break;
    case 16:
      for (int i = 0; i < count; ++i) out[i] = FromMasks(l, Get16(p + 2 * static_cast<size_t>(x0 + i)));
      break;
    case 24:
      for (int i = 0; i < count; ++i) {
        const BYTE* q = p + 3 * static_cast<size_t>(x0 + i);
        out[i] = (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
      }
      break;
    case 32:
      for (int i = 0; i < count; ++i) out[i] = FromMasks(l, Get32(p + 4 * static_cast<size_t>(x0 + i)));
      break;
    default:
      for (int i = 0; i < count; ++i) out[i] = 0;
      break;
  }
}

std::uint32_t DibPixelAt(const DibLayout& layout, const BYTE* data, int x, int row) {
  std::uint32_t c = 0;
  DecodeDibPixels(layout, data, row, x, 1, &c);
  return c;
}

int NearestSourceIndex(int d, int dstExtent, int srcExtent) {
  if (dstExtent <= 0 || srcExtent <= 0) return 0;
  // Maps the pixel centre, (d + 0.5) * srcExtent / dstExtent, doubled to stay in integers. From 5
  // source pixels to 2, d = 0 gives 5 / 4 = 1 and d = 1 gives 15 / 4 = 3.
  std::int64_t s = ((2 * static_cast<std::int64_t>(d) + 1) * srcExtent) / (2 * static_cast<std::int64_t>(dstExtent));
  if (s < 0) return 0;
  if (s >= srcExtent) return srcExtent - 1;
  return static_cast<int>(s);
}

bool PaintDibToPixels(const DibLayout& l, const BYTE* data, const RECT& dest, const RECT& src,
                      const PixelTarget& target) {
  std::int64_t dw = static_cast<std::int64_t>(dest.right) - dest.left;
  std::int64_t dh = static_cast<std::int64_t>(dest.bottom) - dest.top;
  // Mirrored and empty destinations are refused, and the INT_MAX limit keeps the later casts to
  // int exact.
  if (dw <= 0 || dh <= 0 || dw > INT_MAX || dh > INT_MAX) return false;
  if (src.left < 0 || src.top < 0 || src.right > l.width || src.bottom > l.height || src.left >= src.right ||
      src.top >= src.bottom)
    return false;
  // From here on, having nothing visible to paint counts as success; false is kept for bad
  // rectangles.
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return true;
  int sw = src.right - src.left;
  int sh = src.bottom - src.top;
  std::int64_t x0 = dest.left < 0 ? 0 : dest.left;
  std::int64_t x1 = dest.right > target.width ? target.width : dest.right;
  std::int64_t y0 = dest.top < 0 ? 0 : dest.top;
  std::int64_t y1 = dest.bottom > target.height ? target.height : dest.bottom;
  if (x0 >= x1 || y0 >= y1) return true;
  auto rowPtr = [&](std::int64_t y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(target.pixels) +
                                            static_cast<size_t>(y) * target.strideBytes);
  };
  if (dw == sw && dh == sh) {
    for (std::int64_t y = y0; y < y1; ++y) {
      int sy = src.top + static_cast<int>(y - dest.top);
      // Clipped pixels are skipped in the source as well: with dest.left = -3, x0 is 0 and reading
      // starts at src.left + 3.
      int sx = src.left + static_cast<int>(x0 - dest.left);
      DecodeDibPixels(l, data, sy, sx, static_cast<int>(x1 - x0), rowPtr(y) + x0);
    }
    return true;
  }
  std::vector<int> columns(static_cast<size_t>(x1 - x0));
  // Columns are worked out once for all rows, and from the whole destination width, so clipping
  // does not change which source pixel a target pixel takes.
  for (std::int64_t x = x0; x < x1; ++x)
    columns[static_cast<size_t>(x - x0)] = src.left + NearestSourceIndex(static_cast<int>(x - dest.left),
                                                                         static_cast<int>(dw), sw);
  for (std::int64_t y = y0; y < y1; ++y) {
    int sy = src.top + NearestSourceIndex(static_cast<int>(y - dest.top), static_cast<int>(dh), sh);
    std::uint32_t* out = rowPtr(y) + x0;
    for (size_t i = 0; i < columns.size(); ++i) out[i] = DibPixelAt(l, data, columns[i], sy);
  }
  return true;
}

namespace {

// Turns the bytes of a whole BMP file into the packed DIB after its file
// header, in place.
PackedDibPtr BmpToDib(std::vector<BYTE>&& file, std::string* why) {
  if (file.size() < kBmpFileHeaderSize) {
    Fail(why, "shorter than a BMP file header");
    return nullptr;
  }
  const BYTE* h = file.data();
  if (Get16(h) != kBmpFileType) {
    Fail(why, "no BM signature");
    return nullptr;
  }
  DWORD fileSize = Get32(h + 2);
  DWORD offBits = Get32(h + 10);
  if (fileSize > file.size()) {
    Fail(why, StrPrintf("file size field %u, but only %zu bytes", fileSize, file.size()));
    return nullptr;
  }
  if (fileSize < kBmpFileHeaderSize + kCoreHeaderSize) {
    Fail(why, StrPrintf("file size field %u", fileSize));
    return nullptr;
  }
  if (offBits < kBmpFileHeaderSize || offBits > fileSize) {
    Fail(why, StrPrintf("bit offset %u in a file of %u bytes", offBits, fileSize));
    return nullptr;
  }
  // The header and the colour table must end where the rows begin.
  DibLayout l;
  size_t dibBytes = fileSize - kBmpFileHeaderSize;
  size_t rowsAt = offBits - kBmpFileHeaderSize;
  if (!CheckDibHeader(h + kBmpFileHeaderSize, rowsAt, l, why)) return nullptr;
  if (l.imageBytes > dibBytes - rowsAt) {
    Fail(why, CountText(l.imageBytes, "byte", "bytes") + " of rows, " + CountText(dibBytes - rowsAt, "byte", "bytes") +
                  " after the bit offset");
    return nullptr;
  }
  auto dib = std::make_unique<PackedDib>();
  // h points into file and must not be used after this, since erase moves the bytes. Anything past
  // the claimed size is dropped.
  file.resize(fileSize);
  file.erase(file.begin(), file.begin() + kBmpFileHeaderSize);
  if (rowsAt != l.bitsOffset) {
    // Closes a gap after the colour table. With offBits 70 and a 40-byte header without a table,
    // the rows move from 56 to 40. They may overlap their new place, hence memmove.
    std::memmove(file.data() + l.bitsOffset, file.data() + rowsAt, static_cast<size_t>(l.imageBytes));
  }
  file.resize(l.bitsOffset + static_cast<size_t>(l.imageBytes));
  dib->bytes = std::move(file);
  return dib;
}

}  // namespace

PackedDibPtr ReadBmpBytesToDib(const BYTE* data, size_t size, std::string* why) {
  // Null then gives an empty vector, which BmpToDib refuses as too short.
  if (data == nullptr) size = 0;
  return BmpToDib(std::vector<BYTE>(data, data + size), why);
}

PackedDibPtr ReadBmpFileToDib(std::FILE* file, std::string* why) {
  if (file == nullptr) {
    Fail(why, "no file");
    return nullptr;
  }
  // The 14-byte file header tells how many bytes the file claims; no more
  // than that is ever read or allocated, and only as it arrives.
  BYTE head[kBmpFileHeaderSize];
  if (std::fread(head, 1, sizeof head, file) != sizeof head) {
    Fail(why, "shorter than a BMP file header");
    return nullptr;
  }
  if (Get16(head) != kBmpFileType) {
    Fail(why, "no BM signature");
    return nullptr;
  }
  DWORD fileSize = Get32(head + 2);
  std::vector<BYTE> bytes(head, head + sizeof head);
  constexpr size_t kChunk = 1 << 20;
  // A claim below 14 bytes skips the loop, and BmpToDib refuses it. A short read keeps only what
  // arrived, and BmpToDib then reports the mismatch.
  while (bytes.size() < fileSize) {
    size_t want = fileSize - bytes.size();
    if (want > kChunk) want = kChunk;
    size_t at = bytes.size();
    bytes.resize(at + want);
    size_t got = std::fread(bytes.data() + at, 1, want, file);
    bytes.resize(at + got);
    if (got < want) break;
  }
  return BmpToDib(std::move(bytes), why);
}

std::uint64_t Dib24Stride(int width) {
  if (width < 0) return 0;
  // Width 5 is 15 bytes, and (15 + 3) / 4 * 4 = 16. The 64-bit arithmetic holds the result for
  // every int width.
  return (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
}

bool Bmp24SizesFit(int width, int height) {
  if (width < 1 || height < 1) return false;
  std::uint64_t image = Dib24Stride(width) * static_cast<std::uint64_t>(height);
  // The file size field has 32 bits and counts the headers too. Bmp24FileHeader adds them without
  // a test, so the sizes must be asked about here first.
  return image <= 0xFFFFFFFFull - kBmpHeadersSize;
}

// A positive height means rows stored bottom row first; the fields not set here keep the defaults
// of DibInfoHeader.
DibInfoHeader Dib24InfoHeader(int width, int height) {
  DibInfoHeader h;
  h.width = width;
  h.height = height;
  h.bitCount = 24;
  return h;
}

BmpFileHeader Bmp24FileHeader(DWORD imageBytes) {
  BmpFileHeader h;
  h.type = kBmpFileType;
  h.size = imageBytes + kBmpHeadersSize;
  h.offBits = kBmpHeadersSize;
  return h;
}

// Written field by field at fixed offsets, so struct padding and machine byte order stay out of
// the file.
void WriteBmpFileHeader(BYTE out[kBmpFileHeaderSize], const BmpFileHeader& h) {
  Put16(out, h.type);
  Put32(out + 2, h.size);
  Put16(out + 6, h.reserved1);
  Put16(out + 8, h.reserved2);
  Put32(out + 10, h.offBits);
}

void WriteDibInfoHeader(BYTE out[kInfoHeaderSize], const DibInfoHeader& h) {
  Put32(out, h.size);
  // The cast keeps the bit pattern, so a negative value comes back unchanged through GetSigned32.
  Put32(out + 4, static_cast<DWORD>(h.width));
  Put32(out + 8, static_cast<DWORD>(h.height));
  Put16(out + 12, h.planes);
  Put16(out + 14, h.bitCount);
  Put32(out + 16, h.compression);
  Put32(out + 20, h.sizeImage);
  Put32(out + 24, static_cast<DWORD>(h.xPelsPerMeter));
  Put32(out + 28, static_cast<DWORD>(h.yPelsPerMeter));
  Put32(out + 32, h.clrUsed);
  Put32(out + 36, h.clrImportant);
}
