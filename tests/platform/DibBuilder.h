// Builds DIB and BMP bytes field by field for the tests of the readers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"

class DibBytes {
 public:
  DibBytes& U8(unsigned v) {
    b.push_back(static_cast<BYTE>(v & 0xFF));
    return *this;
  }
  DibBytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
  DibBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  DibBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  DibBytes& Bytes(std::initializer_list<unsigned> vs) {
    for (unsigned v : vs) U8(v);
    return *this;
  }
  DibBytes& Zeros(size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
  // An info header of `size` bytes (40, 52, 56, 108 or 124); fields past 40 are
  // the masks (when given) and zeros.
  DibBytes& Info(int width, int height, int bits, std::uint32_t compression = 0, std::uint32_t clrUsed = 0,
                 std::uint32_t size = 40, std::uint32_t sizeImage = 0, unsigned planes = 1) {
    U32(size).I32(width).I32(height).U16(planes).U16(static_cast<unsigned>(bits)).U32(compression).U32(sizeImage);
    U32(2835).U32(2835).U32(clrUsed).U32(0);
    return *this;
  }
  DibBytes& Core(unsigned width, unsigned height, unsigned bits, unsigned planes = 1) {
    return U32(12).U16(width).U16(height).U16(planes).U16(bits);
  }
  // One colour table entry from 0x00RRGGBB: blue, green, red and, for an info header, a zero.
  DibBytes& Quad(std::uint32_t rgb) { return U8(rgb).U8(rgb >> 8).U8(rgb >> 16).U8(0); }
  DibBytes& Triple(std::uint32_t rgb) { return U8(rgb).U8(rgb >> 8).U8(rgb >> 16); }
  // Pads the current row to 4 bytes, counting from `rowStart`.
  DibBytes& PadFrom(size_t rowStart) {
    while ((b.size() - rowStart) % 4 != 0) U8(0);
    return *this;
  }
  size_t Size() const { return b.size(); }
  std::string Str() const { return std::string(b.begin(), b.end()); }

  std::vector<BYTE> b;
};

// A BMP file around a packed DIB whose rows start at `rowsAt` bytes into it.
inline std::vector<BYTE> BmpFileAround(const std::vector<BYTE>& dib, std::uint32_t rowsAt) {
  DibBytes f;
  f.U16(0x4D42).U32(static_cast<std::uint32_t>(14 + dib.size())).U16(0).U16(0).U32(14 + rowsAt);
  f.b.insert(f.b.end(), dib.begin(), dib.end());
  return f.b;
}
