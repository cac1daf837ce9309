// Device-independent bitmaps as bytes: the packed DIB (a header, its colour
// table and the pixel rows in one block, as the clipboard and the image codecs
// hand pictures over), the BMP file around it, and the painting of a DIB's
// pixels into 32-bit pixel memory.
//
// Everything here is plain byte code. Every field is read little-endian, one
// by one; every size is computed in 64 bits and checked against the bytes
// that really hold the data before a pixel is read, so that a hostile block
// can be refused but never read out of bounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"

// A packed DIB in memory: header, colour table (or the three bit-field masks
// of a 40-byte header followed by the table) and the pixel rows.
struct PackedDib {
  std::vector<BYTE> bytes;
  const BYTE* data() const { return bytes.data(); }
  size_t size() const { return bytes.size(); }
};
using PackedDibPtr = std::unique_ptr<PackedDib>;

// Compression values of a DIB header that the decoder knows.
namespace DibCompression {
constexpr DWORD Rgb = 0;
constexpr DWORD Rle8 = 1;
constexpr DWORD Rle4 = 2;
constexpr DWORD BitFields = 3;
}  // namespace DibCompression

constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kBmpFileHeaderSize = 14;
constexpr DWORD kBmpHeadersSize = kBmpFileHeaderSize + kInfoHeaderSize;  // 54
constexpr WORD kBmpFileType = 0x4D42;                                     // "BM"

// A DIB header checked against the block that holds it.
struct DibLayout {
  bool bCore = false;        // a 12-byte core header (else an info header of 40 bytes or more)
  DWORD headerSize = 0;
  int width = 0;             // pixels, at least 1
  int height = 0;            // rows, at least 1 (the sign of the header's value is in bTopDown)
  bool bTopDown = false;     // an info header with a negative height stores the top row first
  int bitCount = 0;          // 1, 4, 8, 16, 24 or 32
  DWORD compression = 0;     // DibCompression::Rgb or DibCompression::BitFields
  DWORD masks[3] = {};       // red, green and blue masks of a 16 or 32-bit DIB
  int maskShift[3] = {};     // lowest bit of each mask
  int maskBits[3] = {};      // width of each mask in bits
  DWORD colorCount = 0;      // entries in the colour table
  size_t tableOffset = 0;    // from the start of the block
  int tableEntrySize = 0;    // 4 for an info header, 3 for a core header
  size_t bitsOffset = 0;     // where the rows start when they follow the table directly
  std::uint64_t stride = 0;  // bytes per stored row, a multiple of 4
  std::uint64_t imageBytes = 0;
  std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB; entries past the table are black
};

// Checks a DIB header and its colour table (not the pixel rows) against the
// `size` bytes at `data`. On failure returns false with the reason in `why`.
bool CheckDibHeader(const BYTE* data, size_t size, DibLayout& layout, std::string* why = nullptr);
// Checks a whole packed DIB: the header, the table and every pixel row.
bool CheckPackedDib(const BYTE* data, size_t size, DibLayout& layout, std::string* why = nullptr);

// The free functions on a packed DIB's header. A null DIB, or one too short
// to hold the value asked for, gives 0 (a null pointer for DibPixelBits).
int DibPixelWidth(const PackedDib* dib);
int DibPixelHeight(const PackedDib* dib);
DWORD DibColorCount(const PackedDib* dib);
DWORD DibColorTableSize(const PackedDib* dib);
// The first pixel row: after the header, the masks of a 40-byte bit-field
// header and the colour table; null when that lies outside the block.
const BYTE* DibPixelBits(const PackedDib* dib);

// Decodes `count` pixels of one picture row (0 = top) starting at column x0
// into 0x00RRGGBB values. The layout must come from CheckPackedDib of `data`,
// and the pixels asked for must lie inside the DIB.
void DecodeDibPixels(const DibLayout& layout, const BYTE* data, int row, int x0, int count, std::uint32_t* out);
std::uint32_t DibPixelAt(const DibLayout& layout, const BYTE* data, int x, int row);

// 32-bit pixel memory, top row first, 0x00RRGGBB per pixel.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  size_t strideBytes = 0;
};

// Nearest-pixel mapping used by every stretch: the source index in [0, srcExtent)
// whose centre lies nearest to the centre of destination index d in [0, dstExtent).
int NearestSourceIndex(int d, int dstExtent, int srcExtent);

// Paints the part `src` of a checked DIB (picture coordinates, top row 0, right
// and bottom exclusive) into the rectangle `dest` of the target, copying when
// both have the same size and stretching to the nearest pixel otherwise.
// Pixels outside the target are skipped. Returns false (nothing painted) when a
// rectangle is empty or `src` does not lie inside the DIB.
bool PaintDibToPixels(const DibLayout& layout, const BYTE* data, const RECT& dest, const RECT& src,
                      const PixelTarget& target);

// Reads a BMP file from the stream's current position to its end and returns
// the packed DIB that follows the 14-byte file header, with the rows moved to
// follow the colour table when the file's bit offset leaves a gap. Null when
// the stream does not hold a sound BMP file.
PackedDibPtr ReadBmpFileToDib(std::FILE* file, std::string* why = nullptr);
PackedDibPtr ReadBmpBytesToDib(const BYTE* data, size_t size, std::string* why = nullptr);

// The 24-bit BMP this program writes: 54 bytes of headers, no colour table,
// rows bottom-up in blue, green, red, each padded to 4 bytes.

// The five fields of a BMP file header, held unpacked.
struct BmpFileHeader {
  WORD type = 0;
  DWORD size = 0;
  WORD reserved1 = 0;
  WORD reserved2 = 0;
  DWORD offBits = 0;
};

// The eleven fields of a 40-byte DIB info header.
struct DibInfoHeader {
  DWORD size = kInfoHeaderSize;
  std::int32_t width = 0;
  std::int32_t height = 0;
  WORD planes = 1;
  WORD bitCount = 0;
  DWORD compression = DibCompression::Rgb;
  DWORD sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  DWORD clrUsed = 0;
  DWORD clrImportant = 0;
};

// Bytes per row of a 24-bit DIB of this width.
std::uint64_t Dib24Stride(int width);
// False when the picture is empty or its BMP file would not fit the 32-bit size field.
bool Bmp24SizesFit(int width, int height);
// The header of a 24-bit bottom-up DIB: 40, width, height, 1 plane, 24 bits, every other field 0.
DibInfoHeader Dib24InfoHeader(int width, int height);
// "BM", 54 + image bytes, 0, 0, 54.
BmpFileHeader Bmp24FileHeader(DWORD imageBytes);
// Field by field, little-endian, nothing padded.
void WriteBmpFileHeader(BYTE out[kBmpFileHeaderSize], const BmpFileHeader& header);
void WriteDibInfoHeader(BYTE out[kInfoHeaderSize], const DibInfoHeader& header);
