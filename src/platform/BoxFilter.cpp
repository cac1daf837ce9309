#include "platform/BoxFilter.h"

#include <cstddef>

namespace {

// The channels of a pixel 0x00RRGGBB are summed two at a time: red and blue
// in one word (16 bits apart, so a block of up to 16 sums of 255 never
// carries into the other), green in another. The sums, and so the truncated
// means, are exactly those of summing each channel on its own.
template <int L>
void FilterRows(std::uint32_t* dst, int dstStride, int width, int firstRow, int endRow, const std::uint32_t* src,
                int srcStride) {
  static_assert(L * L * 255 < 65536);
  constexpr unsigned kArea = L * L;
  for (int y = firstRow; y < endRow; ++y) {
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst) +
                                                          static_cast<std::ptrdiff_t>(y) * dstStride);
    const std::uint8_t* block =
        reinterpret_cast<const std::uint8_t*>(src) + static_cast<std::ptrdiff_t>(y) * L * srcStride;
    const std::uint32_t* rows[L];
    for (int dy = 0; dy < L; ++dy) rows[dy] = reinterpret_cast<const std::uint32_t*>(block + dy * srcStride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t redBlue = 0;
      std::uint32_t green = 0;
      for (int dy = 0; dy < L; ++dy) {
        const std::uint32_t* row = rows[dy] + x * L;
        for (int dx = 0; dx < L; ++dx) {
          redBlue += row[dx] & 0xFF00FFu;
          green += row[dx] & 0x00FF00u;
        }
      }
      out[x] = (((redBlue >> 16) / kArea) << 16) | (((green >> 8) / kArea) << 8) | ((redBlue & 0xFFFFu) / kArea);
    }
  }
}

}  // namespace

void BoxFilterRows(int level, std::uint32_t* dst, int dstStride, int width, int firstRow, int endRow,
                   const std::uint32_t* src, int srcStride) {
  switch (level) {
    case 2:
      FilterRows<2>(dst, dstStride, width, firstRow, endRow, src, srcStride);
      break;
    case 3:
      FilterRows<3>(dst, dstStride, width, firstRow, endRow, src, srcStride);
      break;
    case 4:
      FilterRows<4>(dst, dstStride, width, firstRow, endRow, src, srcStride);
      break;
    default:
      break;
  }
}
